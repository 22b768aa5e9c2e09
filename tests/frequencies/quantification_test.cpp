/*
 * Checks the two-allele quantification functions without any window. Quanti2FromGenotypes turns
 * the typed P(AA) and P(Aa) texts into the texts of P(aa) and p, and Quanti2Complement gives q.
 * Quanti2Ok checks the five box texts and stores accepted values in a Quanti2State.
 * PlotQuanti2Point and plot_freqs draw on a RecordingSurface, whose recorded operations the tests
 * read back. The expected values follow r = 1 - D - H and p = D + H/2, and the chart draws each
 * value v at height 1 - v.
 */
#include "frequencies/quantification.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"

namespace maravel {
namespace {

TEST(QuantificationTest, TypingFillsPAndAaAndTheExchangeSettles) {
  struct Case {
    const char* d;
    const char* h;
    const char* r;
    const char* p;
    const char* q;
  };
  // Row two: r = 1 - 0.49 - 0.42 = 0.09 and p = 0.49 + 0.42/2 = 0.7. Empty boxes read as 0, so r
  // is 1. A sum above 1 still gives texts here (r = -0.1) because refusal waits for Ok. "abc"
  // reads as 0 and "0.2x" as 0.2, giving p = 0.1, and "1/3" reads as 1.
  const Case cases[] = {
      {"0.25", "0.5", "0.25", "0.5", "0.5"},
      {"0.49", "0.42", "0.09", "0.7", "0.3"},
      {"", "", "1", "0", "1"},
      {"0.6", "0.5", "-0.1", "0.85", "0.15"},
      {"abc", "0.2x", "0.8", "0.1", "0.9"},
      {"1/3", "", "0", "1", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << ", " << c.h);
    const Quanti2Typed typed = Quanti2FromGenotypes(c.d, c.h);
    EXPECT_EQ(typed.recessive, c.r);
    EXPECT_EQ(typed.p, c.p);
    const std::string q = Quanti2Complement(typed.p);
    EXPECT_EQ(q, c.q);
    // Taking the complement twice must give back the same p text, so the two boxes round-trip
    // without drift.
    EXPECT_EQ(Quanti2Complement(q), typed.p);
  }
}

TEST(QuantificationTest, OkRefusesFrequenciesAboveOneInOrder) {
  struct Case {
    const char* d;
    const char* h;
    const char* message;
  };
  // Each row breaks exactly one rule, so exactly one refusal comes back, and its text shows which
  // rule fired.
  const Case cases[] = {
      {"1.2", "0.5", "P(AA) cannot be greater than 1. Please restart"},
      {"0.2", "1.5", "P(Aa) cannot be greater than 1. Please restart"},
      {"0.6", "0.5", "P(AA) + P(Aa) cannot be greater than 1. Please restart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Quanti2State state;
    const Refusals refusals = Quanti2Ok(state, {c.d, c.h, "", "", ""});
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].message, c.message);
  }
  // Negative values are not refused.
  Quanti2State state;
  EXPECT_TRUE(Quanti2Ok(state, {"-0.2", "0.5", "0.7", "0.05", "0.95"}).empty());
}

TEST(QuantificationTest, EmptyBoxesKeepTheStoredValues) {
  Quanti2State state;
  RecordingSurface chart;
  // From a default state, empty boxes give p = 0 and h = 0, so the first dot stands at (1 - 0, 1 -
  // 0) = (1, 1).
  ASSERT_TRUE(Quanti2Ok(state, {"", "", "", "", ""}).empty());
  PlotQuanti2Point(chart, state);
  ASSERT_TRUE(Quanti2Ok(state, {"0.49", "0.42", "0.09", "0.7", "0.3"}).empty());
  PlotQuanti2Point(chart, state);
  ASSERT_TRUE(Quanti2Ok(state, {"", "", "", "", ""}).empty());
  PlotQuanti2Point(chart, state);

  const auto points = chart.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 3u);
  // p = 0 stands at the right end of the top scale.
  EXPECT_EQ(points[0].args, (std::vector<double>{1, 1}));
  // p = 0.7 puts x at 1 - 0.7 = 0.3, and h = 0.42 puts y at 1 - 0.42 = 0.58.
  EXPECT_DOUBLE_EQ(points[1].args[0], 1 - 0.7);
  EXPECT_DOUBLE_EQ(points[1].args[1], 0.58);
  // Empty boxes again leave the stored 0.49/0.42 population in place, so the third dot repeats the
  // second, and r and q keep 0.09 and 0.3.
  EXPECT_EQ(points[2].args, points[1].args);
  for (const auto& p : points) {
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.color, (Rgb{0, 0, 0}));
  }
  // The width set for the dot is left on the surface afterwards.
  EXPECT_EQ(chart.DrawWidth(), 3);
  EXPECT_DOUBLE_EQ(state.r, 0.09);
  EXPECT_DOUBLE_EQ(state.q, 0.3);
}

// What the window's boxes hold once d and h are typed.
Quanti2Boxes Typed(const char* d, const char* h) {
  const Quanti2Typed typed = Quanti2FromGenotypes(d, h);
  return {d, h, typed.recessive, typed.p, Quanti2Complement(typed.p)};
}

TEST(QuantificationTest, TheDotStandsWhereTheTopScaleReadsPAndOnItsOwnCurves) {
  struct Case {
    const char* d;
    const char* h;
    double p;
    bool hardy_weinberg;
  };
  // The first four rows have H = 2pq (0.81, 0.18 gives p = 0.9 and 2 * 0.9 * 0.1 = 0.18). For 0.6,
  // 0.2, p = 0.7 but 2pq = 0.42, so only the dot's position is checked.
  const Case cases[] = {
      {"0.81", "0.18", 0.9, true}, {"0.04", "0.32", 0.2, true}, {"0.49", "0.42", 0.7, true},
      {"0.25", "0.5", 0.5, true},  {"0.6", "0.2", 0.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << ", " << c.h);
    RecordingSurface chart;
    plot_freqs(chart);
    Quanti2State state;
    ASSERT_TRUE(Quanti2Ok(state, Typed(c.d, c.h)).empty());
    PlotQuanti2Point(chart, state);

    const auto points = chart.OpsOf(PlotOpKind::kPoint);
    const PlotOp& dot = points.back();
    ASSERT_EQ(dot.width, 3);
    // The top scale runs from 1 at x = 0 to 0 at x = 1.
    EXPECT_NEAR(1 - dot.args[0], c.p, 1e-12);
    EXPECT_NEAR(1 - dot.args[1], state.h, 1e-12);
    if (!c.hardy_weinberg) continue;
    // The curves' points in the dot's column: red, green, blue in turn.
    const auto column = static_cast<std::size_t>(std::lround(dot.args[0] * 10000));
    const PlotOp& red = points[3 * column];
    const PlotOp& green = points[3 * column + 1];
    const PlotOp& blue = points[3 * column + 2];
    ASSERT_NEAR(blue.args[0], dot.args[0], 1e-9);
    EXPECT_EQ(blue.color, (Rgb{0, 0, 255}));
    EXPECT_NEAR(1 - blue.args[1], state.d, 1e-9);  // P(AA) = p^2 is blue
    EXPECT_NEAR(1 - red.args[1], state.r, 1e-9);   // P(aa) = q^2 is red
    // When H = 2pq, the green curve passes through the dot at height 1 - H.
    EXPECT_NEAR(green.args[1], dot.args[1], 1e-9);
  }
}

TEST(QuantificationTest, NumbersBeyondADoubleShowNothingAndAreRefused) {
  struct Case {
    const char* d;
    const char* h;
    const char* message;
  };
  // 1e309 is beyond a double, so the box reads as an infinity. Both greater-than-1 checks come
  // before the finiteness checks: +inf in either box gives its "greater than 1" text even when the
  // other box holds -inf. -inf is named as not finite only when the other box passes.
  const Case cases[] = {
      {"-1e309", "0.2", kQuanti2DominantNotFinite},
      {"0.2", "-1e309", kQuanti2HeterozygousNotFinite},
      {"1e309", "-1e309", "P(AA) cannot be greater than 1. Please restart"},
      {"-1e309", "1e309", "P(Aa) cannot be greater than 1. Please restart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << ", " << c.h);
    const Quanti2Boxes boxes = Typed(c.d, c.h);
    // An infinite input leaves all three computed boxes empty.
    EXPECT_EQ(boxes.r, "");
    EXPECT_EQ(boxes.p, "");
    EXPECT_EQ(boxes.q, "");
    Quanti2State state;
    // The refusal names both input boxes, with plain tone and no focus.
    EXPECT_EQ(Quanti2Ok(state, boxes), (Refusals{{.boxes = {"txt_d", "txt_h"},
                                                  .message = c.message,
                                                  .tone = Tone::kPlain,
                                                  .focus = false}}));
  }
  // Finite on their own, but their sum is not: 1 - D - H cannot be shown.
  const Quanti2Boxes boxes = Typed("-1e308", "-1e308");
  EXPECT_EQ(boxes.r, "");
  // p = -1e308 + (-1e308)/2 = -1.5e308 stays finite and is shown, while r overflows and is left
  // empty.
  EXPECT_EQ(boxes.p, "-1.5E+308");
  Quanti2State state;
  const Refusals refusals = Quanti2Ok(state, boxes);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].message, kQuanti2SumNotFinite);
}

TEST(QuantificationTest, ChartCurvesFrameAndTicks) {
  RecordingSurface chart;
  SetQuanti2Scale(chart);
  // The scale runs x from -0.1 to 1.047 and puts the bottom at 1.135, leaving margins around the
  // unit square the curves use.
  EXPECT_DOUBLE_EQ(chart.ScaleLeft(), -0.1);
  EXPECT_DOUBLE_EQ(chart.ScaleLeft() + chart.ScaleWidth(), 1.047);
  EXPECT_DOUBLE_EQ(chart.ScaleTop() + chart.ScaleHeight(), 1.135);
  plot_freqs(chart);

  const auto points = chart.OpsOf(PlotOpKind::kPoint);
  // There are 10001 columns, from x = 0 to 1 in steps of 0.0001, each with three points coloured
  // red, green and blue in that order.
  ASSERT_EQ(points.size(), 3u * 10001u);
  const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    ASSERT_EQ(points[i].color, colours[i % 3]);
    ASSERT_EQ(points[i].width, 1);
  }
  // p = 0.5 (the 5001st abscissa): p2 = q2 = 0.25, 2pq = 0.5 at its top.
  EXPECT_NEAR(points[15000].args[0], 0.5, 1e-9);
  EXPECT_NEAR(points[15000].args[1], 0.75, 1e-9);
  EXPECT_NEAR(points[15001].args[1], 0.5, 1e-9);
  EXPECT_NEAR(points[15002].args[1], 0.75, 1e-9);
  EXPECT_NEAR(points.back().args[0], 1, 1e-9);

  const auto lines = chart.Segments();
  // The chart has four lines plus three sets of eleven, and the last of them ends at x = 1 with
  // its end at y = 0.015.
  ASSERT_EQ(lines.size(), 4u + 3u * 11u);
  EXPECT_NEAR(lines.back().x1, 1, 1e-9);
  EXPECT_EQ(lines.back().y2, 0.015);
}

}  // namespace
}  // namespace maravel
