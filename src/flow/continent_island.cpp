/*
 * Computes, draws and reports the continent-island model for one series. Once the three inputs
 * pass CheckContinentIslandInputs, RunContinentIsland fills both frequency vectors for generations
 * 0 to GenerationCount. The drawing, genotype, table and report functions then only read that
 * series, so they need it filled first. The continent frequency stays at pC, while the island's
 * frequency closes on it by a factor of 1 - m each generation.
 */
#include "flow/continent_island.h"

#include <cmath>
#include <cstdint>

#include "flow/migration_plot.h"
#include "report/report_writer.h"

namespace maravel {

UnitInputCheck CheckContinentIslandInputs(const ContinentIslandInputs& inputs) {
  // The order of this list is the order of checking, which the presenter relies on, through
  // accepted, to keep the inputs that passed.
  const UnitInput checked[] = {
      {inputs.pC, "txt_continent",
       "Value of continent allele frequency is invalid. Please restart"},
      {inputs.pI, "txt_island", "Value of island allele frequency is invalid. Please restart"},
      {inputs.m, "txt_m", "Value of migration rate is invalid. Please restart"}};
  return CheckFirstUnitInput(checked);
}

void DrawContinentIslandAxes(PlotSurface& surface, const ContinentIslandSeries& series) {
  DrawMigrationFrame(surface, MigrationFrameKind::kIsland, series.GenerationCount);
}

void RunContinentIsland(ContinentIslandSeries& series, double pC, double pI, double m) {
  // A negative count is run as 0, giving vectors of one entry.
  const int g = series.GenerationCount < 0 ? 0 : series.GenerationCount;
  const auto size = static_cast<std::size_t>(g) + 1;
  series.ContinentFrequency.assign(size, pC);
  series.IslandFrequency.assign(size, 0.0);
  series.IslandFrequency[0] = pI;
  for (int t = 1; t <= g; ++t) {
    // The closed form with the power keeps every generation exact to rounding,
    // whereas iterating would accumulate error over long runs.
    const double keep = std::pow(1 - m, t);
    // Island frequency is keep * pI + (1 - keep) * pC: pI 0.2, pC 0.8, m 0.1 and t 2 give keep
    // 0.81 and 0.162 + 0.152 = 0.314.
    series.IslandFrequency[static_cast<std::size_t>(t)] =
        keep * pI + (1 - keep) * series.ContinentFrequency[static_cast<std::size_t>(t)];
  }
}

void DrawContinentIslandPaths(PlotSurface& surface, const ContinentIslandSeries& series) {
  const int g = series.GenerationCount < 0 ? 0 : series.GenerationCount;
  DrawFrequencyPaths(surface, g, series.IslandFrequency, kFlowBlue, series.ContinentFrequency,
                     kFlowRed);
}

std::array<std::array<std::string, 4>, 2> ShowContinentIslandGenotypes(
    const ContinentIslandSeries& series, char decimal) {
  // There is no clamp here: at() throws std::out_of_range if the vectors do not reach generation
  // G.
  const auto g = static_cast<std::size_t>(series.GenerationCount);
  return {MigrationGenotypeTexts(series.ContinentFrequency.at(g), decimal),
          MigrationGenotypeTexts(series.IslandFrequency.at(g), decimal)};
}

DataTable ContinentIslandTable(const ContinentIslandSeries& series) {
  return FrequencyPathsTable("p Cont.", series.ContinentFrequency, "p Island",
                             series.IslandFrequency, series.GenerationCount);
}

std::string ContinentIslandReport(const ContinentIslandInputs& stored,
                                  const ContinentIslandSeries& series, char decimal) {
  ReportWriter w(decimal);
  w.Write("Continent-island model of migration", Sep::kEndLine);
  w.Write("Initial continent allele frequency p : ", Sep::kDirect);
  w.Write(FormatNumber(stored.pC, "0.0000", decimal), Sep::kEndLine);
  w.Write("Initial island allele frequency p : ", Sep::kDirect);
  w.Write(FormatNumber(stored.pI, "0.0000", decimal), Sep::kEndLine);
  w.Write("Migration rate : ", Sep::kDirect);
  w.Write(FormatNumber(stored.m, "0.0000", decimal), Sep::kEndLine);
  w.Write("Number of generations : ", Sep::kDirect);
  // Counts go through the writer's 16-bit overload, as do the generation numbers below.
  w.Write(static_cast<std::int16_t>(series.GenerationCount), Sep::kEndLine);
  w.EndLine();
  w.Write("gen.", Sep::kNextZone);
  w.Write("p Cont.", Sep::kNextZone);
  w.Write("p Island", Sep::kEndLine);
  w.EndLine();
  // One row per generation from 0, each value to four decimals; a negative count writes no rows.
  for (int t = 0; t <= series.GenerationCount; ++t) {
    const auto i = static_cast<std::size_t>(t);
    w.Write(static_cast<std::int16_t>(t), Sep::kNextZone);
    w.Write(FormatNumber(series.ContinentFrequency[i], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(series.IslandFrequency[i], "0.0000", decimal), Sep::kNextZone);
    w.EndLine();
  }
  return w.Bytes();
}

}  // namespace maravel
