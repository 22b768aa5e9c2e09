/*
 * Island-island migration model. CheckTwoIslandInputs stops at the first out-of-range input, and
 * RunTwoIsland fills both series from a closed form rather than step by step. The drawing, label,
 * table and report functions read the series' Generations and frequencies. RunTwoIsland must fill
 * the series before those readers run, since they index up to Generations.
 */
#include "flow/two_island.h"

#include <cmath>
#include <cstdint>

#include "flow/migration_plot.h"
#include "report/report_writer.h"

namespace maravel {

UnitInputCheck CheckTwoIslandInputs(const std::array<double, 4>& typed) {
  const UnitInput checked[] = {
      {typed[0], "txt_island1", "p1 should be between 0 and 1. Please restart"},
      {typed[1], "txt_island2", "p2 should be between 0 and 1. Please restart"},
      {typed[2], "txt_m1", "m1 should be between 0 and 1. Please restart"},
      {typed[3], "txt_m2", "m2 should be between 0 and 1. Please restart"}};
  // Unlike the gene-flow check, this reports only the first refusal, together with the number of
  // inputs accepted before it.
  return CheckFirstUnitInput(checked);
}

void DrawTwoIslandAxes(PlotSurface& surface, int generations) {
  DrawMigrationFrame(surface, MigrationFrameKind::kIsland, generations);
}

std::optional<double> TwoIslandEquilibrium(double p1, double p2, double m1, double m2) {
  // Only an exact total of zero has no equilibrium; any positive total rate has one.
  if (m1 + m2 == 0) return std::nullopt;
  // Each starting frequency is weighted by the other island's rate. Example p1 = 0.2, p2 = 0.8, m1
  // = 0.1, m2 = 0.3 gives (0.08 + 0.06) / 0.4 = 0.35.
  return (p2 * m1 + p1 * m2) / (m1 + m2);
}

void RunTwoIsland(TwoIslandSeries& series, double p1, double p2, double m1, double m2,
                  int generations) {
  const int g = generations < 0 ? 0 : generations;
  const auto size = static_cast<std::size_t>(g) + 1;
  series.Generations = g;
  // Every entry starts at the island's own frequency, which is also what remains when there is no
  // equilibrium.
  series.Island1Frequency.assign(size, p1);
  series.Island2Frequency.assign(size, p2);
  if (const auto equilibrium = TwoIslandEquilibrium(p1, p2, m1, m2)) {
    const double pbar = *equilibrium;
    for (int t = 1; t <= g; ++t) {
      const auto i = static_cast<std::size_t>(t);
      // Each island's distance from the equilibrium shrinks by its own factor per generation. With
      // the example above, island 1 at t = 1 is 0.35 - 0.15 × 0.9 = 0.215.
      series.Island1Frequency[i] = pbar + (p1 - pbar) * std::pow(1 - m1, t);
      series.Island2Frequency[i] = pbar + (p2 - pbar) * std::pow(1 - m2, t);
    }
  }
}

void DrawTwoIslandPaths(PlotSurface& surface, const TwoIslandSeries& series) {
  DrawFrequencyPaths(surface, series.Generations, series.Island1Frequency, kFlowRed,
                     series.Island2Frequency, kFlowBlue);
}

std::array<std::array<std::string, 4>, 2> ShowTwoIslandGenotypes(const TwoIslandSeries& series,
                                                                 char decimal) {
  // at() throws std::out_of_range if either series holds fewer than Generations + 1 entries.
  const auto g = static_cast<std::size_t>(series.Generations);
  return {MigrationGenotypeTexts(series.Island1Frequency.at(g), decimal),
          MigrationGenotypeTexts(series.Island2Frequency.at(g), decimal)};
}

DataTable TwoIslandTable(const TwoIslandSeries& series) {
  return FrequencyPathsTable("p island 1.", series.Island1Frequency, "p island 2",
                             series.Island2Frequency, series.Generations);
}

std::string TwoIslandReport(const TwoIslandInputs& stored, const TwoIslandSeries& series,
                            char decimal) {
  ReportWriter w(decimal);
  // Each parameter line is a label followed by the stored float to four decimals.
  auto line = [&](const char* label, float value) {
    w.Write(label, Sep::kDirect);
    w.Write(FormatNumber(value, "0.0000", decimal), Sep::kEndLine);
  };
  w.Write("Island-island model of migration", Sep::kEndLine);
  line("Initial island 1 allele frequency p : ", stored.p1);
  line("Initial island 2 allele frequency p : ", stored.p2);
  line("Migration rate island 1 -> island 2: ", stored.m1);
  line("Migration rate island 2 -> island 1: ", stored.m2);
  w.Write("Number of generations : ", Sep::kDirect);
  w.Write(static_cast<std::int16_t>(series.Generations), Sep::kEndLine);
  w.EndLine();
  w.Write("gen.", Sep::kNextZone);
  w.Write("p island 1.", Sep::kNextZone);
  w.Write("p island 2", Sep::kEndLine);
  w.EndLine();
  // Indexes with [] up to Generations, relying on RunTwoIsland having sized both series to
  // Generations + 1.
  for (int t = 0; t <= series.Generations; ++t) {
    const auto i = static_cast<std::size_t>(t);
    w.Write(static_cast<std::int16_t>(t), Sep::kNextZone);
    w.Write(FormatNumber(series.Island1Frequency[i], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(series.Island2Frequency[i], "0.0000", decimal), Sep::kNextZone);
    w.EndLine();
  }
  return w.Bytes();
}

}  // namespace maravel
