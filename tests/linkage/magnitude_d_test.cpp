/*
 * Checks the magnitude-of-D functions directly. CheckDecayInputs, TakeDecayInputs and the notice
 * functions decide what Ok accepts. RunDecay fills a DecayState's D series and picks a curve
 * colour from a Random, and the Draw functions put the axes and the curve on a RecordingSurface
 * whose operations are read back. Each generation multiplies D by 1 - r, so r = 0.1 and D0 = 0.15
 * give 0.135 and then 0.1215; the positive chart plots 0.25 - D and the negative chart the
 * magnitude of D.
 */
#include "linkage/magnitude_d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"

namespace maravel {
namespace {

// Builds a state with the four inputs Ok would take; the series and the previous generation count
// keep their defaults.
DecayState State(double r, double d0, int t, bool link) {
  DecayState s;
  s.RecombinationRate = r;
  s.InitialDisequilibrium = d0;
  s.DecayGenerations = static_cast<std::int16_t>(t);
  s.LinkPoints = link;
  return s;
}

// The colour a run must pick: the first three draws after the reseed.
Rgb ExpectedColour(std::uint64_t seed, int reseeds_before) {
  Random r;
  r.SetFixedSeed(seed);
  // The loop reseeds reseeds_before + 1 times: once for each earlier run plus once for this one.
  for (int i = 0; i <= reseeds_before; ++i) r.ReseedFromClock();
  // Each channel is a uniform draw scaled to 0..255 and rounded to the nearest integer.
  const int red = static_cast<int>(std::nearbyint(r.Uniform() * 255.0f));
  const int green = static_cast<int>(std::nearbyint(r.Uniform() * 255.0f));
  const int blue = static_cast<int>(std::nearbyint(r.Uniform() * 255.0f));
  return {red, green, blue};
}

// "Ok" after its checks: the run step, then the curve on the chart of its sign.
void Plot(RecordingSurface& surface, DecayState& state, Random& random, bool positive) {
  // The run fills the series and the colour that either Draw function then reads.
  RunDecay(state, random);
  if (positive) {
    DrawPositiveDecay(surface, state);
  } else {
    DrawNegativeDecay(surface, state);
  }
}

TEST(MagnitudeDTest, DefaultCurveIsLinkedAndLabelledInItsRandomColour) {
  Random random;
  random.SetFixedSeed(7);
  RecordingSurface surface;
  DecayState s = State(0.1, 0.15, 100, true);
  Plot(surface, s, random, true);
  // With T = 100 the series has 111 entries, and entry 102 holds 0.
  ASSERT_EQ(s.DisequilibriumSeries.size(), 111u);
  EXPECT_DOUBLE_EQ(s.DisequilibriumSeries[1], 0.135);
  EXPECT_DOUBLE_EQ(s.DisequilibriumSeries[2], 0.1215);
  EXPECT_EQ(s.DisequilibriumSeries[102], 0);
  EXPECT_EQ(s.PreviousDecayGenerations, 100);

  // Seed 7 has served no run before this one, so no earlier reseed counts.
  const Rgb colour = ExpectedColour(7, 0);
  std::vector<PlotSegment> curve;
  for (const auto& seg : surface.Segments()) {
    if (seg.color == colour) curve.push_back(seg);
  }
  // One segment per step joins 101 points from x = 0 to x = 1.
  ASSERT_EQ(curve.size(), 100u);
  // The point at x = i / T carries D after i + 1 generations.
  EXPECT_DOUBLE_EQ(curve[0].x1, 0);
  EXPECT_DOUBLE_EQ(curve[0].y1, 0.25 - 0.135);
  EXPECT_DOUBLE_EQ(curve[0].x2, 0.01);
  EXPECT_DOUBLE_EQ(curve[0].y2, 0.25 - 0.1215);
  EXPECT_DOUBLE_EQ(curve.back().x2, 1);

  const auto texts = surface.OpsOf(PlotOpKind::kText);
  const auto label = std::find_if(texts.begin(), texts.end(),
                                  [](const PlotOp& op) { return op.text == "r = 0.1"; });
  ASSERT_NE(label, texts.end());
  EXPECT_EQ(label->color, colour);
  EXPECT_DOUBLE_EQ(label->args[0], 1.01);
  EXPECT_DOUBLE_EQ(label->args[1], 0.245);  // close to the axis: lifted to the fixed height
  EXPECT_EQ(surface.ForeColor(), (Rgb{0, 0, 0}));
  // The frame is drawn again on top of the curve.
  EXPECT_EQ(texts.back().text, "0");
}

TEST(MagnitudeDTest, EachRunReseedsBeforeChoosingItsColour) {
  Random random;
  random.SetFixedSeed(11);
  RecordingSurface surface;
  DecayState s = State(0.2, 0.1, 10, true);
  Plot(surface, s, random, true);
  surface.ForgetOps();
  random.Uniform();  // draws in between do not change the next curve's colour
  Plot(surface, s, random, true);
  // The second run is the second reseed after seed 11, so its colour is ExpectedColour(11, 1).
  EXPECT_EQ(surface.OpsOf(PlotOpKind::kPolyline)[0].color, ExpectedColour(11, 1));
}

TEST(MagnitudeDTest, RatesAtTheEdges) {
  Random random;
  {
    SCOPED_TRACE("r = 0 keeps D");
    RecordingSurface surface;
    DecayState s = State(0, 0.15, 20, true);
    Plot(surface, s, random, true);
    // With r = 0 every entry from 0 to 21 stays at 0.15, so the line and its label sit at 0.25 -
    // 0.15 = 0.1.
    for (int i = 0; i <= 21; ++i) EXPECT_EQ(s.DisequilibriumSeries[i], 0.15);
    const auto line = surface.OpsOf(PlotOpKind::kPolyline)[0];
    // Polyline args alternate x and y, so the odd indices are the heights.
    for (std::size_t k = 1; k < line.args.size(); k += 2) EXPECT_DOUBLE_EQ(line.args[k], 0.1);
    const auto texts = surface.OpsOf(PlotOpKind::kText);
    const auto label = std::find_if(texts.begin(), texts.end(),
                                    [](const PlotOp& op) { return op.text == "r = 0"; });
    ASSERT_NE(label, texts.end());
    EXPECT_DOUBLE_EQ(label->args[1], 0.1);
  }
  {
    SCOPED_TRACE("r = 0.5 halves D");
    RecordingSurface surface;
    DecayState s = State(0.5, 0.2, 10, true);
    Plot(surface, s, random, true);
    // r = 0.5 multiplies D by 1 - 0.5 each step, halving it.
    for (int i = 1; i <= 11; ++i) {
      EXPECT_DOUBLE_EQ(s.DisequilibriumSeries[i], s.DisequilibriumSeries[i - 1] / 2);
    }
  }
  {
    SCOPED_TRACE("D0 = 0 lies on the bottom axis without a label");
    RecordingSurface surface;
    DecayState s = State(0.1, 0, 10, true);
    Plot(surface, s, random, true);
    const auto line = surface.OpsOf(PlotOpKind::kPolyline)[0];
    // D0 = 0 puts the line at 0.25, on the bottom axis, and no "r = " label is written.
    for (std::size_t k = 1; k < line.args.size(); k += 2) EXPECT_EQ(line.args[k], 0.25);
    for (const auto& text : surface.Texts()) EXPECT_EQ(text.rfind("r = ", 0), std::string::npos);
  }
}

TEST(MagnitudeDTest, NegativeUnlinkedCurveIsDrawnAsPointsBelowTheTopAxis) {
  Random random;
  RecordingSurface surface;
  DecayState s = State(0.1, -0.15, 10, false);
  DrawNegativeDAxes(surface, 10);
  Plot(surface, s, random, false);
  const auto points = surface.OpsOf(PlotOpKind::kPoint);
  // Unlinked, the curve is 11 single points at x = i/10 with no polyline. Point i carries the
  // magnitude after i + 1 generations, 0.15 * 0.9^(i+1).
  ASSERT_EQ(points.size(), 11u);
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(points[i].args[0], i / 10.0);
    EXPECT_DOUBLE_EQ(points[i].args[1], 0.15 * std::pow(0.9, i + 1));
  }
  EXPECT_TRUE(surface.OpsOf(PlotOpKind::kPolyline).empty());
  const auto texts = surface.OpsOf(PlotOpKind::kText);
  const auto label = std::find_if(texts.begin(), texts.end(),
                                  [](const PlotOp& op) { return op.text == "r = 0.1"; });
  ASSERT_NE(label, texts.end());
  EXPECT_NEAR(label->args[1], 0.15 * std::pow(0.9, 11), 1e-15);  // above 0.01: kept
  // The label stands at x = 1.1, at the final magnitude 0.15 * 0.9^11, about 0.047.
  EXPECT_DOUBLE_EQ(label->args[0], 1.1);

  RecordingSurface low;
  DecayState tiny = State(0.1, -0.005, 10, false);
  Plot(low, tiny, random, false);
  const auto low_texts = low.OpsOf(PlotOpKind::kText);
  EXPECT_EQ(low_texts[0].text, "r = 0.1");
  // For D0 = -0.005 the final magnitude 0.005 * 0.9^11 is about 0.0016, below 0.01, so the label
  // is placed at 0.001 instead.
  EXPECT_DOUBLE_EQ(low_texts[0].args[1], 0.001);
}

TEST(MagnitudeDTest, FramesHaveTheirTicksAndTexts) {
  RecordingSurface pos;
  DrawPositiveDAxes(pos, 100);
  // Two axes, 11 ticks on one and 6 on the other. The texts are the generation count padded with
  // spaces, the axis names and the two ends of the D range.
  EXPECT_EQ(pos.Segments().size(), 2u + 11u + 6u);
  EXPECT_EQ(pos.Texts(), (std::vector<std::string>{" 100 ", "Generations", "D", ".25", "0"}));
  RecordingSurface neg;
  DrawNegativeDAxes(neg, 20);
  EXPECT_EQ(neg.Segments().size(), 2u + 11u + 6u);
  EXPECT_EQ(neg.Texts(), (std::vector<std::string>{" 20 ", "Generations", "D", "0", "-0.25"}));
  EXPECT_EQ(neg.Segments()[1].y2, 0);
  // On the negative frame the second segment ends at 0 and the third runs down to -0.002.
  EXPECT_EQ(neg.Segments()[2].y2, -0.002);
}

TEST(MagnitudeDTest, ChecksAndMessages) {
  auto refused = [](const char* box, const char* message) {
    return Refusals{Refusal{{box}, message, Tone::kPlain, true, false}};
  };
  // D beyond ±0.25 is refused in txt_d. With r = 0.9 and D = -0.3 only the D refusal comes back,
  // so D is checked first and a single refusal is returned.
  EXPECT_EQ(CheckDecayInputs(0.1, 0.3, 100), refused("txt_d", kDecayDRange));
  EXPECT_EQ(CheckDecayInputs(0.9, -0.3, 100), refused("txt_d", kDecayDRange));
  EXPECT_EQ(CheckDecayInputs(0.51, 0.1, 100), refused("txt_r", kDecayRRange));
  // r = 0.5 and D = ±0.25 are accepted at the bounds.
  EXPECT_TRUE(CheckDecayInputs(0.5, 0.25, 100).empty());
  EXPECT_TRUE(CheckDecayInputs(-0.3, -0.25, 1).empty());
  // T of 0, T missing, or T of 32758 is refused in txt_gentorun.
  for (const std::optional<std::int16_t> t :
       {std::optional<std::int16_t>(0), std::optional<std::int16_t>(),
        std::optional<std::int16_t>(32758)}) {
    EXPECT_EQ(CheckDecayInputs(0.1, 0.1, t), refused("txt_gentorun", kDecayGenerationsRange));
  }

  auto notice = [](const char* message) {
    return Refusals{Refusal{{}, message, Tone::kPlain, false, false}};
  };
  // A notice comes only when D goes from one strict sign to the other, and a zero on either side
  // gives none. Notices name no box, unlike the refusals above.
  EXPECT_EQ(DecaySignNotice(0.15, -0.1), notice(kDecayNowNegative));
  EXPECT_EQ(DecaySignNotice(-0.1, 0.2), notice(kDecayNowPositive));
  EXPECT_TRUE(DecaySignNotice(0.15, 0.1).empty());
  EXPECT_TRUE(DecaySignNotice(0.15, 0).empty());
  EXPECT_TRUE(DecaySignNotice(0, -0.1).empty());

  DecayState s = State(0.1, 0.15, 50, true);
  EXPECT_TRUE(DecayGenerationsNotice(s).empty());  // no run before
  s.PreviousDecayGenerations = 100;
  // The notice appears when T differs from the last run's count and disappears when they match.
  EXPECT_EQ(DecayGenerationsNotice(s), notice(kDecayGenerationsChanged));
  s.PreviousDecayGenerations = 50;
  EXPECT_TRUE(DecayGenerationsNotice(s).empty());
}

// r is taken at once, D0 once it is in range, T and the link choice once all are.
TEST(MagnitudeDTest, OkTakesEachInputOnceTheChecksBeforeItPass) {
  DecayState s = State(0.2, 0.05, 20, true);
  // D = 0.4 is refused, but r = 0.3 is already stored and D keeps 0.05.
  EXPECT_FALSE(TakeDecayInputs(s, 0.3, 0.4, 10, false).empty());
  EXPECT_EQ(s.RecombinationRate, 0.3);
  EXPECT_EQ(s.InitialDisequilibrium, 0.05);
  // D = 0.1 passes and is stored before r = 0.7 is refused, and T stays 20 until every check
  // passes.
  EXPECT_FALSE(TakeDecayInputs(s, 0.7, 0.1, 10, false).empty());
  EXPECT_EQ(s.InitialDisequilibrium, 0.1);
  EXPECT_EQ(s.DecayGenerations, 20);
  EXPECT_TRUE(TakeDecayInputs(s, 0.1, 0.1, 10, false).empty());
  EXPECT_EQ(s.DecayGenerations, 10);
  EXPECT_FALSE(s.LinkPoints);
}

TEST(MagnitudeDTest, PointerShowsThePositiveChartsD) {
  EXPECT_EQ(DecayPointerText(0.5, 0.1), "0.1500");
  // An x below 0, or a height above 0.25 (which would mean a negative D), is reported as outside
  // the graph.
  EXPECT_EQ(DecayPointerText(-0.01, 0.1), "Out of graph boundaries");
  EXPECT_EQ(DecayPointerText(0.5, 0.26), "Out of graph boundaries");
}

TEST(MagnitudeDTest, ReportRowsStopAtTheStoredRun) {
  Random random;
  RecordingSurface surface;
  DecayState s = State(0.1, 0.15, 3, true);
  Plot(surface, s, random, true);
  const std::string head =
      "Linkage Disequilibrium - Magnitude of D\r\n"
      "Recombination rate :         0.1 \r\n"
      "Initial Linkage Disequilibrium :           0.15 \r\n";
  const std::string rows =
      "\r\n"
      "Gen           D\r\n"
      " 1            0.135\r\n"
      " 2            0.1215\r\n"
      " 3            0.1094\r\n"
      "\r\n";
  // The generation line writes the T passed in, but the rows come from the stored run, so 200
  // still gives three rows. D is rounded to four decimals, so 0.10935 shows as 0.1094.
  EXPECT_EQ(DecayReport(0.1, 0.15, 3, s), head + "Generations run :            3 \r\n" + rows);
  EXPECT_EQ(DecayReport(0.1, 0.15, 200, s), head + "Generations run :            200 \r\n" + rows);
  // A smaller T cuts the rows: T = 2 stops after generation 2.
  const std::string two = DecayReport(0.1, 0.15, 2, s);
  EXPECT_NE(two.find(" 2            0.1215\r\n\r\n"), std::string::npos);
  EXPECT_EQ(two.find(" 3 "), std::string::npos);
}

}  // namespace
}  // namespace maravel
