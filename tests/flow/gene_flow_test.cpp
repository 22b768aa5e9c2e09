/*
 * Tests the gene-flow model and its plotting without a presenter. RunModel prepares a series,
 * draws the axes, runs the recurrence and then draws the paths, always on a recording surface. The
 * tests check the per-generation values, the flat paths when nothing migrates, the order and
 * colours of what is drawn, the refusal messages, the captions and the report text.
 */
#include "flow/gene_flow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"
#include "flow/migration_plot.h"

namespace maravel {
namespace {

GeneFlowSeries RunModel(int g, double p1, double p2, double m1, double m2,
                        RecordingSurface* surface = nullptr) {
  GeneFlowSeries s;
  RecordingSurface scratch;
  // When no surface is given, a local scratch one receives the drawing, so the drawing calls
  // always have a target.
  RecordingSurface& target = surface ? *surface : scratch;
  PrepareGeneFlow(s, g, p1, p2, m1, m2);
  DrawGeneFlowAxes(target, s);
  RunGeneFlow(s);
  DrawGeneFlowPaths(target, s);
  return s;
}

TEST(GeneFlowTest, DefaultsConvergeOnTheWeightedMean) {
  const auto s = RunModel(100, 1, 0.05, 0.03, 0.04);
  // Population 1 loses m2 of itself to population 2 each generation: 0.96 * 1 + 0.04 * 0.05 =
  // 0.962, and likewise 0.97 * 0.05 + 0.03 * 1 = 0.0785.
  EXPECT_DOUBLE_EQ(s.Population1Frequency[1], 0.962);
  EXPECT_DOUBLE_EQ(s.Population2Frequency[1], 0.0785);
  const auto labels = ShowGeneFlowGenotypes(s);
  EXPECT_EQ(labels[0][0], "0.4575");
  EXPECT_EQ(labels[1][0], "0.4569");
  // The gap between the two frequencies shrinks by a factor of 1 - m1 - m2 = 0.93 each generation,
  // starting from 1 - 0.05 = 0.95.
  const double gap = s.Population1Frequency[100] - s.Population2Frequency[100];
  EXPECT_NEAR(gap, 0.95 * std::pow(1 - 0.07, 100), 1e-12);
  // The sum m1 * p1 + m2 * p2 stays the same every generation, so both paths tend to that sum
  // divided by m1 + m2.
  const double mean = (0.03 * 1 + 0.04 * 0.05) / 0.07;
  EXPECT_NEAR(s.Population1Frequency[100], mean, 0.001);
}

TEST(GeneFlowTest, NoMigrationKeepsBothPathsFlat) {
  const auto s = RunModel(50, 0.7, 0.2, 0, 0);
  for (int t = 0; t <= 50; ++t) {
    EXPECT_EQ(s.Population1Frequency[t], 0.7);
    EXPECT_EQ(s.Population2Frequency[t], 0.2);
  }
}

TEST(GeneFlowTest, DrawsStartingPointsWideThenBothPaths) {
  RecordingSurface surface;
  RunModel(3, 1, 0.05, 0.03, 0.04, &surface);
  const auto points = surface.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].color, kFlowRed);
  EXPECT_EQ(points[0].width, 2);
  EXPECT_EQ(points[0].args, (std::vector<double>{0, 0}));
  EXPECT_EQ(points[1].color, kFlowBlue);
  EXPECT_DOUBLE_EQ(points[1].args[1], 0.95);
  EXPECT_EQ(surface.DrawWidth(), 1);

  // The last six segments are the run: each generation population 1's in red,
  // then population 2's in blue.
  const auto segs = surface.Segments();
  // The axes may draw segments first, so only the last two per generation are taken as the run.
  ASSERT_GE(segs.size(), 6u);
  std::vector<PlotSegment> red, blue;
  for (std::size_t t = 0; t < 3; ++t) {
    red.push_back(segs[segs.size() - 6 + 2 * t]);
    blue.push_back(segs[segs.size() - 5 + 2 * t]);
    EXPECT_EQ(red.back().color, kFlowRed);
    EXPECT_EQ(blue.back().color, kFlowBlue);
  }
  const float step = 1.0f / 3.0f;
  float x = 0;
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(red[t].x1, x);
    x += step;
    EXPECT_EQ(red[t].x2, x);
    EXPECT_EQ(red[t].width, 1);
  }
  // The y value is 1 - p, so the frequency 0.962 is plotted at 0.038.
  EXPECT_DOUBLE_EQ(red[0].y2, 1 - 0.962);
  EXPECT_DOUBLE_EQ(blue[0].y2, 1 - 0.0785);
}

TEST(GeneFlowTest, EveryInvalidInputEarnsItsMessage) {
  // The inputs are ordered p1, p2, m1, m2. Only 1.2 and -0.3 fall outside 0..1, and the bounds 0
  // and 1 themselves pass.
  const auto refusals = CheckGeneFlowInputs({1.2, 0.5, 0.1, -0.3});
  const Refusals expected = {
      {{"txt_p1"}, "Gene frequency value incorrect", Tone::kInformation, true, true},
      {{"txt_m2"}, "Coefficient of replacement incorrect", Tone::kInformation, true, true}};
  EXPECT_EQ(refusals, expected);
  EXPECT_TRUE(CheckGeneFlowInputs({0, 1, 0, 1}).empty());
}

TEST(GeneFlowTest, CaptionsAfterTheRun) {
  RecordingSurface surface;
  DrawGeneFlowCaptions(surface);
  const auto texts = surface.OpsOf(PlotOpKind::kText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "p");
  EXPECT_EQ(texts[0].args, (std::vector<double>{-0.03, 0}));
  EXPECT_EQ(texts[1].text, "Generations");
  EXPECT_EQ(texts[1].args, (std::vector<double>{0.9, 1.03}));
}

TEST(GeneFlowTest, ReportHasNoTrailingBlanks) {
  // The report lists one row per generation from 0 to g, with six decimals.
  EXPECT_EQ(GeneFlowReport(RunModel(1, 1, 0.05, 0.03, 0.04)),
            "Gene flow\r\n"
            "Number of generations :  1 \r\n"
            "Immigration replacement rate (Pop 1 -> Pop 2) = 0.03 \r\n"
            "Immigration replacement rate (Pop 2 -> Pop 1) =  0.04 \r\n"
            "\r\n"
            "\r\n"
            "gen.          p(Pop 1)      p(Pop2)\r\n"
            " 0            1.000000      0.050000\r\n"
            " 1            0.962000      0.078500\r\n");
}

}  // namespace
}  // namespace maravel
