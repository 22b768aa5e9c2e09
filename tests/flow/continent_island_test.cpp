/*
 * Checks the continent-island model through its free functions. RunModel sets a series' generation
 * count, lets RunContinentIsland fill the island and continent frequencies from pC, pI and m, and
 * draws the paths on a recording surface only when one is given. The tests cover the closed form
 * of the island's approach to the continent, the rates 0 and 1, the order in which segments are
 * drawn, a run of zero generations, the order in which the input checks refuse, and the text of
 * the saved report.
 */
#include "flow/continent_island.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"
#include "flow/migration_plot.h"

namespace maravel {
namespace {

// GenerationCount has to be set before RunContinentIsland. The run then keeps GenerationCount + 1
// values per population, counting generation 0, so 100 generations give the 101 entries checked
// below.
ContinentIslandSeries RunModel(double pC, double pI, double m, int g,
                               RecordingSurface* surface = nullptr) {
  ContinentIslandSeries series;
  series.GenerationCount = g;
  RunContinentIsland(series, pC, pI, m);
  if (surface) DrawContinentIslandPaths(*surface, series);
  return series;
}

TEST(ContinentIslandTest, DefaultsApproachTheContinentByTheClosedForm) {
  const auto s = RunModel(0.9, 0.1, 0.1, 100);
  ASSERT_EQ(s.IslandFrequency.size(), 101u);
  // One step of p' = (1 - m) pI + m pC gives 0.9 × 0.1 + 0.1 × 0.9 = 0.18.
  EXPECT_DOUBLE_EQ(s.IslandFrequency[1], 0.18);
  // After t steps the island keeps (1 - m)^t of its start and takes the rest from the continent.
  // With m = 0.1 and t = 37 that is 0.9^37 × 0.1 + (1 - 0.9^37) × 0.9.
  EXPECT_DOUBLE_EQ(s.IslandFrequency[37], std::pow(0.9, 37) * 0.1 + (1 - std::pow(0.9, 37)) * 0.9);
  // The gap to the continent shrinks as (pC - pI)(1 - m)^t = 0.8 × 0.9^100. The 1e-15 allows for
  // rounding.
  EXPECT_LT(0.9 - s.IslandFrequency[100], 0.8 * std::pow(0.9, 100) + 1e-15);
  // The continent receives no migrants, so it stays at pC in every generation.
  for (double c : s.ContinentFrequency) EXPECT_EQ(c, 0.9);
  // Each label row holds p, p², 2pq and q² to four decimals: row 0 for the continent, row 1 for
  // the island's last generation. After 100 generations the island is within about 2e-5 of 0.9, so
  // both rows read the same.
  const auto labels = ShowContinentIslandGenotypes(s);
  const std::array<std::string, 4> expected{"0.9000", "0.8100", "0.1800", "0.0100"};
  EXPECT_EQ(labels[0], expected);
  EXPECT_EQ(labels[1], expected);
}

TEST(ContinentIslandTest, EdgeRates) {
  // With m = 0 the island never moves. With m = 1 it becomes the continent from generation 1 on,
  // while generation 0 keeps its start.
  const auto still = RunModel(0.9, 0.3, 0, 50);
  for (double p : still.IslandFrequency) EXPECT_EQ(p, 0.3);
  const auto replaced = RunModel(0.9, 0.3, 1, 50);
  EXPECT_EQ(replaced.IslandFrequency[0], 0.3);
  for (int t = 1; t <= 50; ++t) EXPECT_EQ(replaced.IslandFrequency[t], 0.9);
}

TEST(ContinentIslandTest, EqualFrequenciesDrawOneHorizontalLineInBothColours) {
  RecordingSurface surface;
  // Equal frequencies stay put. Each point is plotted at y = 1 - p = 0.6, and 10 generations give
  // 20 segments, one for the island and one for the continent.
  RunModel(0.4, 0.4, 0.2, 10, &surface);
  const auto segs = surface.Segments();
  ASSERT_EQ(segs.size(), 20u);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    EXPECT_NEAR(segs[i].y1, 0.6, 1e-15);
    EXPECT_NEAR(segs[i].y2, 0.6, 1e-15);
    // Each generation's island segment, then the continent's over it.
    EXPECT_EQ(segs[i].color, i % 2 == 0 ? kFlowBlue : kFlowRed);
  }
}

TEST(ContinentIslandTest, ZeroGenerationsDrawOnlyTheFrameAndKeepOneRow) {
  RecordingSurface surface;
  ContinentIslandSeries s;
  s.GenerationCount = 0;
  // The frame is drawn first and counted on its own, so the assertion after the run shows that the
  // paths added no segment. Its third text is the generation label " 0 ".
  DrawContinentIslandAxes(surface, s);
  const std::size_t frame_segments = surface.Segments().size();
  // Even with no generations the run stores generation 0, so the labels and the report still show
  // the starting frequencies.
  RunContinentIsland(s, 0.9, 0.1, 0.1);
  DrawContinentIslandPaths(surface, s);
  EXPECT_EQ(surface.Segments().size(), frame_segments);
  EXPECT_EQ(surface.Texts()[2], " 0 ");
  const auto labels = ShowContinentIslandGenotypes(s);
  EXPECT_EQ(labels[0][0], "0.9000");
  // The island's p = 0.1 gives p² = 0.01, 2pq = 0.18 and q² = 0.81.
  EXPECT_EQ(labels[1], (std::array<std::string, 4>{"0.1000", "0.0100", "0.1800", "0.8100"}));
  // find stops at the blank line before the column heads, and + 4 skips its two line ends, so the
  // compared text starts at "gen.".
  const std::string report = ContinentIslandReport({0.9, 0.1, 0.1}, s);
  EXPECT_EQ(report.substr(report.find("\r\n\r\ngen.") + 4),
            "gen.          p Cont.       p Island\r\n"
            "\r\n"
            " 0            0.9000        0.1000        \r\n");
}

// The checks go in box order and stop at the first refusal, and accepted counts the inputs that
// passed. The second case also holds a migration rate of 7, yet only the island box is refused.
TEST(ContinentIslandTest, ChecksStopAtTheFirstInputOutOfRange) {
  const struct {
    ContinentIslandInputs in;
    int field;  // how many passed before the refused one
    const char* message;
  } cases[] = {
      {{1.5, 0.1, 0.1}, 0, "Value of continent allele frequency is invalid. Please restart"},
      {{0.9, -0.1, 7}, 1, "Value of island allele frequency is invalid. Please restart"},
      {{0.9, 0.1, 1.5}, 2, "Value of migration rate is invalid. Please restart"},
  };
  const char* boxes[] = {"txt_continent", "txt_island", "txt_m"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const UnitInputCheck check = CheckContinentIslandInputs(c.in);
    EXPECT_EQ(check.accepted, c.field);
    // The two trues mark the refused box to be emptied and to take the focus.
    const Refusal expected{{boxes[c.field]}, c.message, Tone::kPlain, true, true};
    EXPECT_EQ(check.refusals, Refusals{expected});
  }
  // The bounds 0 and 1 are accepted for each of the three inputs.
  EXPECT_TRUE(CheckContinentIslandInputs({0, 1, 0}).refusals.empty());
  EXPECT_TRUE(CheckContinentIslandInputs({1, 0, 1}).refusals.empty());
}

TEST(ContinentIslandTest, ReportPrintsStoredInputsAndEveryGeneration) {
  const auto s = RunModel(0.9, 0.1, 0.1, 2);
  // Generation 2 is 0.9 × 0.18 + 0.1 × 0.9 = 0.252. Counts are padded with spaces, and every line
  // ends in CR LF.
  EXPECT_EQ(ContinentIslandReport({0.9, 0.1, 0.1}, s),
            "Continent-island model of migration\r\n"
            "Initial continent allele frequency p : 0.9000\r\n"
            "Initial island allele frequency p : 0.1000\r\n"
            "Migration rate : 0.1000\r\n"
            "Number of generations :  2 \r\n"
            "\r\n"
            "gen.          p Cont.       p Island\r\n"
            "\r\n"
            " 0            0.9000        0.1000        \r\n"
            " 1            0.9000        0.1800        \r\n"
            " 2            0.9000        0.2520        \r\n");
}

}  // namespace
}  // namespace maravel
