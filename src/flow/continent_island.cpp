#include "flow/continent_island.h"

#include <cmath>
#include <cstdint>

#include "flow/migration_plot.h"
#include "report/report_writer.h"

namespace maravel {

std::optional<FlowRefusal> CheckContinentIslandInputs(const ContinentIslandInputs& inputs) {
  const double values[] = {inputs.pC, inputs.pI, inputs.m};
  const char* messages[] = {"Value of continent allele frequency is invalid. Please restart",
                            "Value of island allele frequency is invalid. Please restart",
                            "Value of migration rate is invalid. Please restart"};
  for (int i = 0; i < 3; ++i) {
    if (!(values[i] >= 0 && values[i] <= 1)) return FlowRefusal{i, messages[i]};
  }
  return std::nullopt;
}

void DrawContinentIslandAxes(PlotSurface& surface, const ContinentIslandSeries& series) {
  DrawMigrationFrame(surface, MigrationFrameKind::kIsland, series.GenerationCount);
}

void RunContinentIsland(ContinentIslandSeries& series, double pC, double pI, double m,
                        PlotSurface& surface) {
  const int g = series.GenerationCount < 0 ? 0 : series.GenerationCount;
  const auto size = static_cast<std::size_t>(g) + 1;
  series.ContinentFrequency.assign(size, pC);
  series.IslandFrequency.assign(size, 0.0);
  series.IslandFrequency[0] = pI;
  for (int t = 1; t <= g; ++t) {
    // The closed form with the power keeps every generation exact to rounding,
    // whereas iterating would accumulate error over long runs.
    const double keep = std::pow(1 - m, t);
    series.IslandFrequency[static_cast<std::size_t>(t)] =
        keep * pI + (1 - keep) * series.ContinentFrequency[static_cast<std::size_t>(t)];
  }
  DrawFrequencyPath(surface, series.IslandFrequency, g, kFlowBlue);
  DrawFrequencyPath(surface, series.ContinentFrequency, g, kFlowRed);
}

std::array<std::array<std::string, 4>, 2> ShowContinentIslandGenotypes(
    const ContinentIslandSeries& series, char decimal) {
  const auto g = static_cast<std::size_t>(series.GenerationCount);
  return {MigrationGenotypeTexts(series.ContinentFrequency.at(g), decimal),
          MigrationGenotypeTexts(series.IslandFrequency.at(g), decimal)};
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
  w.Write(static_cast<std::int16_t>(series.GenerationCount), Sep::kEndLine);
  w.EndLine();
  w.Write("gen.", Sep::kNextZone);
  w.Write("p Cont.", Sep::kNextZone);
  w.Write("p Island", Sep::kEndLine);
  w.EndLine();
  for (int t = 0; t <= series.GenerationCount; ++t) {
    const auto i = static_cast<std::size_t>(t);
    w.Write(static_cast<std::int16_t>(t), Sep::kNextZone);
    w.Write(FormatNumber(series.ContinentFrequency[i], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(series.IslandFrequency[i], "0.0000", decimal), Sep::kNextZone);
    w.EndLine();
  }
  return w.bytes();
}

}  // namespace maravel
