/*
 * Tests the island-island migration model directly, without a window. RunModel fills a
 * TwoIslandSeries from the four inputs and can draw the two paths. The tests then check the first
 * generations, edge migration rates, drawing, genotype labels, the first-refusal input check and
 * the text report. Inputs are given as floats, so every expected number comes from the widened
 * single-precision values.
 */
#include "flow/two_island.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"
#include "flow/migration_plot.h"

namespace maravel {
namespace {

// Index 0 of each series holds the starting frequency, so g generations give g + 1 entries.
// Drawing is optional and happens after the whole run.
TwoIslandSeries RunModel(const TwoIslandInputs& in, int g, RecordingSurface* surface = nullptr) {
  TwoIslandSeries series;
  RunTwoIsland(series, in.p1, in.p2, in.m1, in.m2, g);
  if (surface) DrawTwoIslandPaths(*surface, series);
  return series;
}

TEST(TwoIslandTest, DefaultsFromSinglePrecisionInputs) {
  const TwoIslandInputs in{0.9f, 0.1f, 0.05f, 0.05f};
  // 0.9f, 0.1f and 0.05f widen to doubles that are not exact, so the equilibrium misses 0.5 itself
  // but lies within 1e-7 of it.
  EXPECT_NE(*TwoIslandEquilibrium(in.p1, in.p2, in.m1, in.m2), 0.5);  // widened floats
  EXPECT_NEAR(*TwoIslandEquilibrium(in.p1, in.p2, in.m1, in.m2), 0.5, 1e-7);
  const auto s = RunModel(in, 100);
  // With equal rates the two islands move symmetrically: after one generation they are at 0.88 and
  // 0.12.
  EXPECT_EQ(FormatNumber(s.Island1Frequency[1], "0.0000"), "0.8800");
  EXPECT_EQ(FormatNumber(s.Island2Frequency[1], "0.0000"), "0.1200");
  const auto labels = ShowTwoIslandGenotypes(s);
  // Each island's labels are p, p², 2pq and q² of its last generation. For example, 0.5024 gives
  // p² ≈ 0.2524 and q² ≈ 0.2476.
  EXPECT_EQ(labels[0], (std::array<std::string, 4>{"0.5024", "0.2524", "0.5000", "0.2476"}));
  EXPECT_EQ(labels[1], (std::array<std::string, 4>{"0.4976", "0.2476", "0.5000", "0.2524"}));
}

TEST(TwoIslandTest, EdgeRates) {
  {
    SCOPED_TRACE("m1 = 0: island 2 approaches island 1");
    const auto s = RunModel({0.8f, 0.2f, 0, 0.1f}, 30);
    for (double p : s.Island1Frequency) EXPECT_DOUBLE_EQ(p, 0.8f);
    const double p1 = 0.8f, p2 = 0.2f, m2 = 0.1f;
    // With m1 = 0, island 1 never moves, and island 2's distance from it shrinks by (1 - m2) each
    // generation. After 30 generations: 0.8 - 0.6 × 0.9^30 ≈ 0.8 - 0.6 × 0.0424 ≈ 0.7746.
    EXPECT_NEAR(s.Island2Frequency[30], p1 + (p2 - p1) * std::pow(1 - m2, 30), 1e-15);
  }
  {
    SCOPED_TRACE("m1 = m2 = 1: both at the equilibrium from generation 1");
    const auto s = RunModel({0.9f, 0.3f, 1, 1}, 5);
    for (int t = 1; t <= 5; ++t) {
      // With both rates at 1, each island jumps in one generation to the mean of the widened
      // starts, (0.9f + 0.3f) / 2 ≈ 0.6, and then stays there.
      EXPECT_DOUBLE_EQ(s.Island1Frequency[t], (double{0.3f} + double{0.9f}) / 2);
      EXPECT_DOUBLE_EQ(s.Island2Frequency[t], s.Island1Frequency[t]);
    }
  }
  {
    SCOPED_TRACE("m1 = m2 = 0: no exchange, each island stays put");
    // With no exchange there is no shared equilibrium, so the result is empty rather than a
    // number.
    EXPECT_FALSE(TwoIslandEquilibrium(0.9, 0.1, 0, 0));
    const auto s = RunModel({0.9f, 0.1f, 0, 0}, 20);
    for (int t = 0; t <= 20; ++t) {
      // Comparing against 0.9f promotes it to double, so the series must hold the widened float
      // exactly, unchanged over the 20 generations.
      EXPECT_EQ(s.Island1Frequency[t], 0.9f);
      EXPECT_EQ(s.Island2Frequency[t], 0.1f);
    }
  }
}

TEST(TwoIslandTest, EqualStartsGiveOneHorizontalLine) {
  RecordingSurface surface;
  RunModel({0.3f, 0.3f, 0.2f, 0.6f}, 8, &surface);
  const auto segs = surface.Segments();
  // 8 generations times two islands gives 16 segments. Drawing alternates island 1 (red) and
  // island 2 (blue) within each generation, and equal starts keep every y at 1 - 0.3.
  ASSERT_EQ(segs.size(), 16u);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    EXPECT_NEAR(segs[i].y2, 1 - 0.3f, 1e-15);
    EXPECT_EQ(segs[i].color, i % 2 == 0 ? kFlowRed : kFlowBlue);
  }
}

TEST(TwoIslandTest, ZeroGenerationsKeepTheStartingFrequencies) {
  RecordingSurface surface;
  // The frame's segment count is taken first, so the run with zero generations can be shown to add
  // no path segment.
  DrawTwoIslandAxes(surface, 0);
  const auto frame = surface.Segments().size();
  const auto s = RunModel({0.7f, 0.2f, 0.1f, 0.1f}, 0, &surface);
  EXPECT_EQ(surface.Segments().size(), frame);
  EXPECT_EQ(ShowTwoIslandGenotypes(s)[0][0], "0.7000");
  EXPECT_EQ(ShowTwoIslandGenotypes(s)[1][0], "0.2000");
}

TEST(TwoIslandTest, ChecksStopAtTheFirstInputOutOfRange) {
  const struct {
    std::array<double, 4> in;
    int field;  // how many passed before the refused one
    const char* message;
  } cases[] = {
      {{-0.1, 2, 2, 2}, 0, "p1 should be between 0 and 1. Please restart"},
      {{0.5, 1.01, 0, 0}, 1, "p2 should be between 0 and 1. Please restart"},
      {{0.5, 0.5, 1.5, -1}, 2, "m1 should be between 0 and 1. Please restart"},
      {{0.5, 0.5, 0.5, -0.5}, 3, "m2 should be between 0 and 1. Please restart"},
  };
  const char* boxes[] = {"txt_island1", "txt_island2", "txt_m1", "txt_m2"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // accepted counts the inputs that passed before the first refusal. Inputs after it are not
    // checked: in the first case every other value is 2, yet only p1 is refused.
    const UnitInputCheck check = CheckTwoIslandInputs(c.in);
    EXPECT_EQ(check.accepted, c.field);
    const Refusal expected{{boxes[c.field]}, c.message, Tone::kPlain, true, true};
    EXPECT_EQ(check.refusals, Refusals{expected});
  }
  // Both bounds are inclusive: 0 and 1 are accepted for every input.
  EXPECT_TRUE(CheckTwoIslandInputs({0, 1, 0, 1}).refusals.empty());
}

TEST(TwoIslandTest, Report) {
  const TwoIslandInputs in{0.9f, 0.1f, 0.05f, 0.05f};
  // Each line ends in CRLF. The generation count is padded with a space on each side, and table
  // rows use fixed-width columns starting at generation 0.
  EXPECT_EQ(TwoIslandReport(in, RunModel(in, 1)),
            "Island-island model of migration\r\n"
            "Initial island 1 allele frequency p : 0.9000\r\n"
            "Initial island 2 allele frequency p : 0.1000\r\n"
            "Migration rate island 1 -> island 2: 0.0500\r\n"
            "Migration rate island 2 -> island 1: 0.0500\r\n"
            "Number of generations :  1 \r\n"
            "\r\n"
            "gen.          p island 1.   p island 2\r\n"
            "\r\n"
            " 0            0.9000        0.1000        \r\n"
            " 1            0.8800        0.1200        \r\n");
}

}  // namespace
}  // namespace maravel
