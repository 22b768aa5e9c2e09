#include "selection/selection_views.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"
#include "selection/selection.h"

namespace maravel {
namespace {

SelectionRun RunOf(const char* w1, const char* w2, const char* w3, const char* n) {
  SelectionState state;
  RecordingSurface s;
  SelectionOkInputs in;
  in.w1 = w1;
  in.w2 = w2;
  in.w3 = w3;
  in.d = "0.2";
  in.h = "0.3";
  in.generations = n;
  EXPECT_TRUE(SelectionOk(state, in, s, '.').completed);
  return state.run;
}

TEST(SelectionCartesianTest, HundredGenerationsEndAtTheRightOfTheTimeAxis) {
  const SelectionRun run = RunOf("1", "0.8", "0.6", "100");
  RecordingSurface s;
  SetCartesianScale(s);
  DrawSelectionCartesian(run, s);

  const auto lines = s.OpsOf(PlotOpKind::kPolyline);
  ASSERT_EQ(lines.size(), 4u);
  const Rgb colors[] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& a = lines[k].args;
    ASSERT_EQ(a.size(), 2u * 101);
    EXPECT_EQ(lines[k].color, colors[k]);
    EXPECT_DOUBLE_EQ(a[0], 0);
    EXPECT_NEAR(a[a.size() - 2], 1, 1e-5);
  }
  // Values: p in black, then P(AA), P(Aa), P(aa), each drawn at 1 - v.
  const int n = 100;
  const double p = run.PostSelectionAa[n] / 2 + run.PostSelectionAA[n];
  EXPECT_DOUBLE_EQ(lines[0].args.back(), 1 - p);
  EXPECT_DOUBLE_EQ(lines[1].args.back(), 1 - run.PostSelectionAA[n]);
  EXPECT_DOUBLE_EQ(lines[2].args.back(), 1 - run.PostSelectionAa[n]);
  EXPECT_DOUBLE_EQ(lines[3].args[1], run.PostSelectionAA[0] + run.PostSelectionAa[0]);

  EXPECT_EQ(s.Texts(), (std::vector<std::string>{" 100 ", "0", "1"}));
  const auto texts = s.OpsOf(PlotOpKind::kText);
  EXPECT_EQ(texts[0].args, (std::vector<double>{0.95, 1.01}));
  // Axes: 2 pieces, then 11 ticks on each axis.
  EXPECT_EQ(s.Segments().size(), 4u * 100 + 2 + 22);
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].args, (std::vector<double>{1, 1}));
}

TEST(SelectionCartesianTest, NoRunDrawsAnEmptyFrame) {
  RecordingSurface s;
  DrawSelectionCartesian(SelectionRun{}, s);
  EXPECT_TRUE(s.Ops().empty());
}

TEST(SelectionCartesianTest, PointerReadOut) {
  EXPECT_EQ(CartesianToolTip(0.5, 0.25, '.'), "0.75");
  EXPECT_EQ(CartesianToolTip(0, 1, '.'), "0");
  EXPECT_EQ(CartesianToolTip(-0.01, 0.5, '.'), "Out of graph boundaries");
  EXPECT_EQ(CartesianToolTip(0.5, 1.05, '.'), "Out of graph boundaries");
  EXPECT_EQ(CartesianToolTip(0.5, 0.5, ','), "0,5");
}

struct DeltaQCase {
  const char* name;
  std::array<float, 3> w;
  std::vector<std::pair<double, Rgb>> circles;  // centre q and colour
  int max_sign;                                 // sign of the largest delta q
  int min_sign;
  const char* caption = nullptr;  // beside the unstable interior point
};

void PrintTo(const DeltaQCase& c, std::ostream* os) { *os << c.name; }

class DeltaQTest : public ::testing::TestWithParam<DeltaQCase> {};

TEST_P(DeltaQTest, CirclesAndExtremes) {
  const DeltaQCase& c = GetParam();
  RecordingSurface s;
  SetDeltaQScale(s);
  ASSERT_TRUE(CheckDeltaQ(c.w).empty());
  DrawDeltaQ(c.w, s, '.');
  const double y0 = 0.35;

  const auto circles = s.OpsOf(PlotOpKind::kCircle);
  ASSERT_EQ(circles.size(), c.circles.size());
  for (std::size_t i = 0; i < circles.size(); ++i) {
    EXPECT_NEAR(circles[i].args[0], c.circles[i].first, 1e-6);
    EXPECT_DOUBLE_EQ(circles[i].args[1], y0);
    EXPECT_DOUBLE_EQ(circles[i].args[2], 0.01);
    EXPECT_EQ(circles[i].color, c.circles[i].second);
  }

  const DeltaQExtremes e = DeltaQExtremesOf(c.w);
  EXPECT_EQ((e.max > 1e-12) - (e.max < -1e-12), c.max_sign);
  EXPECT_EQ((e.min > 1e-12) - (e.min < -1e-12), c.min_sign);

  const auto points = s.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 10001u);
  EXPECT_EQ(points.front().args[0], 0);
  EXPECT_EQ(points.back().args[0], 1);
  for (const PlotOp& p : points) EXPECT_NEAR(p.args[1], y0 - DeltaQ(c.w, p.args[0]), 1e-15);

  // The zero line, then "q" and the two extremes as "#0.####".
  const auto segs = s.Segments();
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].y1, y0);
  EXPECT_EQ(segs[0].x2, 1);
  const auto texts = s.OpsOf(PlotOpKind::kText);
  ASSERT_EQ(texts.size(), c.caption ? 4u : 3u);
  EXPECT_EQ(texts[0].text, "q");
  EXPECT_EQ(texts[1].text, FormatNumber(e.max, "#0.####"));
  EXPECT_NEAR(texts[1].args[1], y0 - e.max - 0.01, 1e-12);
  EXPECT_EQ(texts[2].text, FormatNumber(e.min, "#0.####"));
  EXPECT_NEAR(texts[2].args[0], 0.6, 1e-12);
  if (c.caption == nullptr) return;
  // Beside its mark, across the zero line from the curve: delta q has the
  // sign of the caption's offset below the line wherever the caption stands.
  const PlotOp& caption = texts[3];
  EXPECT_EQ(caption.text, c.caption);
  const double q = circles.back().args[0];
  EXPECT_LT(std::abs(caption.args[0] - q), 0.2);
  EXPECT_LT(std::abs(caption.args[1] - y0), 0.06);
  EXPECT_GT((caption.args[1] - y0) * DeltaQ(c.w, caption.args[0]), 0);
}

const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

INSTANTIATE_TEST_SUITE_P(Fitnesses, DeltaQTest,
                         ::testing::Values(
                             // Heterozygote advantage: unstable ends, stable interior point at 1/3.
                             DeltaQCase{"HeterozygoteAdvantage",
                                        {0.8f, 1, 0.6f},
                                        {{0, kRed}, {1, kRed}, {1.0 / 3, kBlue}},
                                        1,
                                        -1},
                             // Heterozygote disadvantage: both ends stable, the interior point
                             // unstable and captioned, wherever it lies.
                             DeltaQCase{"HeterozygoteDisadvantage",
                                        {1, 0.5f, 1},
                                        {{0, kBlue}, {1, kBlue}, {0.5, kRed}},
                                        1,
                                        -1,
                                        "q = 0.5"},
                             DeltaQCase{"HeterozygoteDisadvantageLowQ",
                                        {0.6f, 0.5f, 1},
                                        {{0, kBlue}, {1, kBlue}, {1.0 / 6, kRed}},
                                        1,
                                        -1,
                                        "q = 0.1667"},
                             DeltaQCase{"WeakHeterozygoteDisadvantage",
                                        {1, 0.9f, 1},
                                        {{0, kBlue}, {1, kBlue}, {0.5, kRed}},
                                        1,
                                        -1,
                                        "q = 0.5"},
                             DeltaQCase{"HeterozygoteDisadvantageHighQ",
                                        {1, 0.5f, 0.6f},
                                        {{0, kBlue}, {1, kBlue}, {5.0 / 6, kRed}},
                                        1,
                                        -1,
                                        "q = 0.8333"},
                             // Directional: a falls throughout, no mark.
                             DeltaQCase{"Directional", {1, 0.9f, 0.8f}, {}, 0, -1},
                             DeltaQCase{"EqualFitnesses", {0.7f, 0.7f, 0.7f}, {}, 0, 0}),
                         [](const ::testing::TestParamInfo<DeltaQCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(DeltaQTest, SignChangesAtTheInteriorEquilibria) {
  // Heterozygote advantage: q rises below the point and falls above it.
  const std::array<float, 3> advantage{0.8f, 1, 0.6f};
  EXPECT_GT(DeltaQ(advantage, 0.2), 0);
  EXPECT_LT(DeltaQ(advantage, 0.5), 0);
  EXPECT_NEAR(DeltaQ(advantage, 1.0 / 3), 0, 1e-7);
  // Heterozygote disadvantage: q moves away from the point on either side.
  const std::array<float, 3> disadvantage{1, 0.5f, 0.6f};
  EXPECT_LT(DeltaQ(disadvantage, 5.0 / 6 - 0.05), 0);
  EXPECT_GT(DeltaQ(disadvantage, 5.0 / 6 + 0.05), 0);
  EXPECT_NEAR(DeltaQ(disadvantage, 5.0 / 6), 0, 1e-7);
}

TEST(DeltaQTest, TheUnstablePointsCaptionStepsAsideFromTheSmallestValue) {
  // Strong disadvantage: the smallest value is printed well below the line,
  // so the caption stays below it, right of the point; when delta q is small
  // that corner holds the smallest value's own caption, and it goes above,
  // left of the point.
  const std::pair<std::array<float, 3>, bool> cases[] = {{{1, 0.5f, 1}, true},
                                                         {{1, 0.9f, 1}, false}};
  for (const auto& [w, below] : cases) {
    SCOPED_TRACE(testing::PrintToString(w));
    RecordingSurface s;
    SetDeltaQScale(s);
    DrawDeltaQ(w, s, '.');
    const auto texts = s.OpsOf(PlotOpKind::kText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].args[1] > 0.35, below);
    EXPECT_EQ(texts[3].args[0] > 0.5, below);
  }
}

TEST(DeltaQTest, EqualFitnessesPrintZeroExtremes) {
  RecordingSurface s;
  SetDeltaQScale(s);
  ASSERT_TRUE(CheckDeltaQ({0.5f, 0.5f, 0.5f}).empty());
  DrawDeltaQ({0.5f, 0.5f, 0.5f}, s, '.');
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"q", "0.", "0."}));
}

TEST(DeltaQTest, MeanFitnessAtOrBelowZeroAnywhereIsRefused) {
  const std::array<float, 3> refused[] = {
      {0, 1, 1},     // W = 0 at q = 0
      {1, 1, 0},     // W = 0 at q = 1
      {1, -3, 1},    // dips below zero inside
      {-1, -1, -1},  // negative throughout
      {0, 0, 0},     // before any run
  };
  for (const auto& w : refused) {
    SCOPED_TRACE(testing::PrintToString(w));
    RecordingSurface s;
    SetDeltaQScale(s);
    s.ForgetOps();
    EXPECT_EQ(CheckDeltaQ(w),
              (Refusals{Refusal{{}, kDeltaQMeanFitnessMessage, Tone::kWarning, false, false}}));
    // Drawing never reaches a mean fitness of zero, even when asked.
    DrawDeltaQ(w, s, '.');
    EXPECT_TRUE(s.Ops().empty());
  }
  EXPECT_TRUE(DeltaQDrawable({0.1f, 0.01f, 0.1f}));
  EXPECT_TRUE(DeltaQDrawable({1, 0, 1}));
}

TEST(DeltaQTest, PointerReadOut) {
  EXPECT_EQ(DeltaQToolTip(0.5, 0.25, 0.7, '.'), "Delta q = 0.1  q = 0.5");
  EXPECT_EQ(DeltaQToolTip(-0.05, 0.25, 0.7, '.'), "Out of graph boundaries");
}

}  // namespace
}  // namespace maravel
