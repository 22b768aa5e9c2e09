/*
 * Tests the drift plot's drawing functions against a RecordingSurface, which logs each drawing
 * call as an op with a kind, arguments, a colour and a width. SetDriftPlotScale records the plot's
 * scale and returns the x step per generation. That step is passed on to the run, so the paths it
 * draws fill the plotted width. The axes, grid, labels, per-population polylines, final-frequency
 * histogram and pointer readout are each checked op by op. States are either built by hand with
 * StateWith or made by SimulateDrift with a fixed seed, so every expected drawing can be
 * reproduced.
 */
#include "drift/drift_plot.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/recording_surface.h"
#include "common/same_drawing.h"
#include "drift/drift_engine.h"
#include "support/drift_run.h"

namespace maravel {
namespace {

// Colours the ops must carry: black for axes, ticks and paths, grey for grid lines, blue for
// histogram boxes.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{200, 200, 200};
constexpr Rgb kBlue{0, 0, 255};

// A state as a run of P populations would leave it, p given per population.
DriftState StateWith(const std::vector<std::vector<double>>& paths, float step) {
  DriftState state;
  state.run.populations = static_cast<int>(paths.size());
  // Every path must have the same length, and index 0 holds the starting p, so a path of four
  // values gives three generations.
  state.run.generations = static_cast<int>(paths.front().size()) - 1;
  state.run.step = step;
  const std::size_t cells = paths.size() * paths.front().size();
  // Only the p values are filled; the dominant and recessive arrays are sized to match but left
  // zero.
  state.DriftFrequency.resize(cells);
  state.DriftDominantFrequency.resize(cells);
  state.DriftRecessiveFrequency.resize(cells);
  for (int i = 0; i < state.run.populations; ++i) {
    for (int g = 0; g <= state.run.generations; ++g) {
      state.DriftFrequency[state.Index(i, g)] = paths[i][g];
    }
  }
  return state;
}

void ExpectOp(const PlotOp& op, PlotOpKind kind, const std::vector<double>& args, Rgb color) {
  EXPECT_EQ(op.kind, kind);
  EXPECT_EQ(op.args, args);
  EXPECT_EQ(op.color, color);
  // Every op these tests check is drawn one unit wide.
  EXPECT_EQ(op.width, 1);
}

TEST(DriftPlotTest, WidthAndStepFollowTheGenerations) {
  struct Case {
    int generations;
    double width;
    float step;
  };
  // Up to 100 generations the width stays 120 and the step is 100 / G (50 gives 2). Above that the
  // step is 1 and the width is G + 20 (3000 gives 3020). The case for 99 is cast to float so the
  // exact comparison matches a float step.
  const Case cases[] = {
      {1, 120, 100}, {50, 120, 2},  {99, 120, static_cast<float>(100.0 / 99)},
      {100, 120, 1}, {101, 121, 1}, {3000, 3020, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generations);
    RecordingSurface surface;
    EXPECT_EQ(DriftPlotWidth(c.generations), c.width);
    EXPECT_EQ(DriftGenerationStep(c.generations), c.step);
    // The scale call returns the same step and records exactly one op, whose arguments are {-10,
    // -0.05, right edge, 1.1}.
    EXPECT_EQ(SetDriftPlotScale(surface, c.generations), c.step);
    ASSERT_EQ(surface.Ops().size(), 1u);
    EXPECT_EQ(surface.Ops()[0].args, (std::vector<double>{-10, -0.05, c.width, 1.1}));
  }
  RecordingSurface aux;
  SetHistogramScale(aux);
  EXPECT_EQ(aux.Ops()[0].args, (std::vector<double>{-1.5, -1.5, 13, 13}));
}

TEST(DriftPlotTest, AxesGridAndTicksInOrder) {
  RecordingSurface pct_drift, pct_aux2;
  SetDriftPlotScale(pct_drift, 100);
  SetHistogramScale(pct_aux2);
  // Dropping the scale ops makes ops[0] the first op DrawDriftAxes emits.
  pct_drift.ForgetOps();
  pct_aux2.ForgetOps();
  DrawDriftAxes(pct_drift, pct_aux2);

  const auto& ops = pct_drift.Ops();
  // The count is one width op, two axis segments, ten grey verticals at x = 10 to 100, nine grey
  // horizontals at y = 0.1 to 0.9, and ten black ticks from x = -1 to 0.
  ASSERT_EQ(ops.size(), 1u + 2 + 10 + 9 + 10);
  EXPECT_EQ(ops[0].kind, PlotOpKind::kDrawWidth);
  EXPECT_EQ(ops[0].args, std::vector<double>{1});
  ExpectOp(ops[1], PlotOpKind::kLine, {0, 0, 0, 1}, kBlack);
  ExpectOp(ops[2], PlotOpKind::kLineTo, {0, 1, 100, 1}, kBlack);
  for (int k = 0; k < 10; ++k) {
    const double x = 10.0 * (k + 1);
    ExpectOp(ops[3 + k], PlotOpKind::kLine, {x, 0, x, 1}, kGrey);
  }
  double y = 0.1;
  for (int k = 0; k < 9; ++k, y += 0.1) {
    ExpectOp(ops[13 + k], PlotOpKind::kLine, {0, y, 100, y}, kGrey);
  }
  // The grid's y values must be built by adding 0.1 again and again, not by multiplying. Nine
  // additions give 0.8999999999999999 rather than 0.9.
  EXPECT_EQ(ops[21].args[1], 0.8999999999999999);
  y = 0;
  for (int k = 0; k < 10; ++k, y += 0.1) {
    ExpectOp(ops[22 + k], PlotOpKind::kLine, {-1, y, 0, y}, kBlack);
  }
  // The ticks start at 0 and also build up by 0.1, so the tenth one lands just under 0.9.
  EXPECT_LT(ops.back().args[1], 0.9);  // no tick at y = 1

  const auto& aux = pct_aux2.Ops();
  // The count is one leading op, a closed 10-by-10 square drawn as a line and three line-tos, then
  // nine pairs of grey grid lines.
  ASSERT_EQ(aux.size(), 1u + 4 + 18);
  ExpectOp(aux[1], PlotOpKind::kLine, {0, 0, 0, 10}, kBlack);
  ExpectOp(aux[2], PlotOpKind::kLineTo, {0, 10, 10, 10}, kBlack);
  ExpectOp(aux[3], PlotOpKind::kLineTo, {10, 10, 10, 0}, kBlack);
  ExpectOp(aux[4], PlotOpKind::kLineTo, {10, 0, 0, 0}, kBlack);
  for (int k = 1; k <= 9; ++k) {
    ExpectOp(aux[3 + 2 * k], PlotOpKind::kLine, {double(k), 0, double(k), 10}, kGrey);
    ExpectOp(aux[4 + 2 * k], PlotOpKind::kLine, {0, double(k), 10, double(k)}, kGrey);
  }
}

TEST(DriftPlotTest, GridFollowsThePlotWidth) {
  for (const int generations : {50, 3000}) {
    SCOPED_TRACE(generations);
    RecordingSurface pct_drift, pct_aux2;
    SetDriftPlotScale(pct_drift, generations);
    pct_drift.ForgetOps();
    DrawDriftAxes(pct_drift, pct_aux2);
    // The right edge is the generation count once it passes 99, otherwise 100. For 3000 this gives
    // 300 grey verticals, one every 10 units.
    const int right = generations > 99 ? generations : 100;
    const auto tick = static_cast<std::size_t>(right / 10);
    // Line-to ops are left out here, so lines[0] is the vertical axis and lines[1..tick] are the
    // grey verticals, the last at the right edge.
    const auto lines = pct_drift.OpsOf(PlotOpKind::kLine);
    ASSERT_EQ(lines.size(), 1 + tick + 9 + 10);
    EXPECT_EQ(pct_drift.Ops()[2].args, (std::vector<double>{0, 1, double(right), 1}));
    EXPECT_EQ(lines[tick].args, (std::vector<double>{double(right), 0, double(right), 1}));
    // lines[tick + 1] is the first horizontal grid line, which must reach the same right edge.
    EXPECT_EQ(lines[tick + 1].args[2], right);
  }
}

TEST(DriftPlotTest, AxisLabels) {
  RecordingSurface pct_drift;
  SetDriftPlotScale(pct_drift, 100);
  PrintDriftAxisLabels(pct_drift);
  const auto texts = pct_drift.OpsOf(PlotOpKind::kText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Generations");
  // With the 100-generation scale, "Generations" sits at (90, 1) and "p" at (-5, 0).
  EXPECT_EQ(texts[0].args, (std::vector<double>{90, 1}));
  EXPECT_EQ(texts[1].text, "p");
  EXPECT_EQ(texts[1].args, (std::vector<double>{-5, 0}));
}

// Equivalent to one black line per generation from (x, 1 - p[g-1]) to
// (x + step, 1 - p[g]), population after population.
void ExpectPaths(const DriftState& state, const RecordingSurface& surface) {
  std::vector<PlotSegment> expected;
  for (int i = 0; i < state.run.populations; ++i) {
    double x = 0;
    for (int g = 1; g <= state.run.generations; ++g) {
      expected.push_back(
          {x, 1 - state.P(i, g - 1), x + state.run.step, 1 - state.P(i, g), kBlack, 1});
      // x builds up by adding the step, as the plot itself must, so the doubles below can be
      // compared exactly.
      x = x + state.run.step;
    }
  }
  const auto segments = surface.Segments();
  ASSERT_EQ(segments.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(segments[k].x1, expected[k].x1);
    EXPECT_EQ(segments[k].y1, expected[k].y1);
    EXPECT_EQ(segments[k].x2, expected[k].x2);
    EXPECT_EQ(segments[k].y2, expected[k].y2);
    EXPECT_EQ(segments[k].color, kBlack);
  }
  // The segments must come from one polyline op per population.
  EXPECT_EQ(surface.OpsOf(PlotOpKind::kPolyline).size(),
            static_cast<std::size_t>(state.run.populations));
}

TEST(DriftPlotTest, PathsAreOnePolylinePerPopulation) {
  // Two populations over three generations. The step of 100/3 spans x from 0 to 100.
  const DriftState state = StateWith({{0.5, 0.6, 0.4, 0.45}, {0.5, 0.5, 1, 1}}, 100.0f / 3);
  RecordingSurface surface;
  PlotDriftPaths(state, surface);
  const auto& ops = surface.Ops();
  // Each population emits a move-to at its start and then one polyline, so there are four ops.
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, PlotOpKind::kMoveTo);
  // y is 1 - p, so the starting p of 0.5 is drawn at 0.5.
  EXPECT_EQ(ops[0].args, (std::vector<double>{0, 0.5}));
  EXPECT_EQ(ops[1].kind, PlotOpKind::kPolyline);
  EXPECT_EQ(ops[3].args.back(), 0.0);  // the second population ends fixed, at the top
  ExpectPaths(state, surface);
}

// The window draws a run's paths a few populations at a time.
TEST(DriftPlotTest, PathsDrawnInRangesAreThePathsDrawnWhole) {
  DriftState state;
  Random random;
  random.SetFixedSeed(4);
  DriftRunParameters parameters;
  parameters.populations = 37;
  parameters.generations = 25;
  parameters.gene_copies = 40;
  parameters.initial_frequency = 0.3;
  parameters.step = 4;
  ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
  RecordingSurface whole, in_ranges;
  PlotDriftPaths(state, whole);
  // The ranges cover populations 0 to 36 with no overlap. {22, 100} runs past the last population
  // and {40, 3} starts beyond it, so both must be cut to what exists.
  for (const auto& [first, count] : {std::pair{0, 5}, {5, 1}, {6, 16}, {22, 100}, {40, 3}}) {
    PlotDriftPaths(state, in_ranges, first, count);
  }
  EXPECT_TRUE(testing::SameDrawing(whole, in_ranges));
  // Thirty-seven polylines show that no population was drawn twice or skipped.
  EXPECT_EQ(in_ranges.OpsOf(PlotOpKind::kPolyline).size(), 37u);
}

TEST(DriftPlotTest, RunsDrawTheirPathsAcrossThePlottedRegion) {
  struct Case {
    int populations, generations;
    double p0;
  };
  // Stretched (G < 100), G = 100, many populations, and starts already lost or fixed.
  const Case cases[] = {{3, 30, 0.5}, {2, 100, 0.3}, {37, 4, 0.5}, {4, 10, 0}, {4, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.populations << " x " << c.generations << ", " << c.p0);
    DriftState state;
    Random random;
    random.SetFixedSeed(3);
    RecordingSurface pct_drift;
    DriftRunParameters parameters;
    parameters.populations = c.populations;
    parameters.generations = c.generations;
    parameters.gene_copies = 40;
    parameters.initial_frequency = c.p0;
    // Passing the scale's step into the run is what makes the last segment end at x = 100, for
    // example 25 per generation for four generations.
    parameters.step = SetDriftPlotScale(pct_drift, c.generations);
    pct_drift.ForgetOps();
    ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
    PlotDriftPaths(state, pct_drift);
    ExpectPaths(state, pct_drift);
    // Near, not equal, because a float step such as 100/30 summed thirty times drifts slightly
    // from 100.
    EXPECT_NEAR(pct_drift.Segments().back().x2, 100, 1e-4);
    if (c.p0 == 0 || c.p0 == 1) {
      // A run that starts lost or fixed never moves, so every segment ends at 1 - p0.
      for (const PlotSegment& s : pct_drift.Segments()) EXPECT_EQ(s.y2, 1 - c.p0);
    }
  }
}

TEST(DriftPlotTest, HistogramBinsFinalFrequencies) {
  const std::vector<double> finals = {0, 0.05, 0.1, 0.1000001, 0.35, 1, 1, 0.95, 0.9, 0.3};
  std::vector<std::vector<double>> paths;
  for (double p : finals) paths.push_back({0.5, p});
  const DriftState state = StateWith(paths, 100);
  RecordingSurface pct_aux2;
  DrawFinalFrequencyHistogram(state, pct_aux2);

  // Bins (k/10, (k+1)/10], with p = 0 in the first.
  const int counts[10] = {3, 1, 1, 1, 0, 0, 0, 0, 1, 3};
  const auto boxes = pct_aux2.Ops();
  ASSERT_EQ(boxes.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    ExpectOp(boxes[k], PlotOpKind::kFillBox,
             {double(k), 10, double(k + 1), 10 - 10 * (counts[k] / 10.0)}, kBlue);
  }

  RecordingSurface untouched;
  // A state with no run draws no boxes at all.
  DrawFinalFrequencyHistogram(DriftState{}, untouched);
  EXPECT_TRUE(untouched.Ops().empty());
}

// Without clearing, both runs stay on the plot and the counters add up; the
// histogram is the last run's.
TEST(DriftPlotTest, TwoRunsAccumulate) {
  DriftState state;
  Random random;
  random.SetFixedSeed(12);
  RecordingSurface pct_drift, pct_aux2;
  DriftRunParameters parameters;
  parameters.populations = 3;
  parameters.generations = 10;
  parameters.gene_copies = 20;
  parameters.initial_frequency = 1;
  // The step for ten generations is 10. Both runs below reuse the same state, generator and
  // surface.
  parameters.step = SetDriftPlotScale(pct_drift, 10);
  ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
  PlotDriftPaths(state, pct_drift);
  parameters.populations = 2;
  parameters.initial_frequency = 0;
  ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
  PlotDriftPaths(state, pct_drift);
  EXPECT_EQ(pct_drift.OpsOf(PlotOpKind::kPolyline).size(), 5u);
  EXPECT_EQ(state.FixedCount, 3);
  EXPECT_EQ(state.LostCount, 2);

  DrawFinalFrequencyHistogram(state, pct_aux2);
  const auto boxes = pct_aux2.OpsOf(PlotOpKind::kFillBox);
  ASSERT_EQ(boxes.size(), 10u);
  EXPECT_EQ(boxes[0].args[3], 0.0);  // both populations of the second run lost
  // Bin 9 is empty in the second run, so its box has zero height (top at 10).
  EXPECT_EQ(boxes[9].args[3], 10.0);
}

TEST(DriftPlotTest, PointerReadout) {
  // The readout shows 1 - y for a pointer at (x, y).
  EXPECT_EQ(DriftPointerText(5, 0.25), "0.75");
  EXPECT_EQ(DriftPointerText(0, 1), "0");
  EXPECT_EQ(DriftPointerText(50, -0.04), "1.04");
  EXPECT_EQ(DriftPointerText(12, 0.1), "0.9");  // single precision: not 0.9000000000000000
  // A negative x, or y at 1.01, is reported as outside the graph, while y at -0.04 still reads
  // 1.04.
  EXPECT_EQ(DriftPointerText(-0.5, 0.5), "Out of graph boundaries");
  EXPECT_EQ(DriftPointerText(5, 1.01), "Out of graph boundaries");
}

}  // namespace
}  // namespace maravel
