/*
 * Shared drawing and formatting for the migration windows. The scale and frame set up a plot in
 * which generation t of G sits at x = t / G and frequency p at y = 1 - p. The path drawer and the
 * table read two frequency series, and the text helpers format the pointer read-out and the
 * genotype labels.
 */
#include "flow/migration_plot.h"

#include <algorithm>

#include "report/number_format.h"

namespace maravel {

void SetMigrationScale(PlotSurface& surface, MigrationFrameKind kind) {
  // The last two arguments are extents from the corner: a width of 1.1 starting at -0.05 reaches
  // 1.05, and a height of bottom + 0.05 starting at -0.05 reaches bottom.
  const double bottom = kind == MigrationFrameKind::kIsland ? 1.102 : 1.08;
  surface.SetUserScale(-0.05, -0.05, 1.1, bottom + 0.05);
}

void DrawMigrationFrame(PlotSurface& surface, MigrationFrameKind kind, int generations) {
  surface.SetDrawWidth(1);
  surface.DrawLine(0, 0, 0, 1);
  surface.DrawLineTo(1, 1);
  // Accumulating 0.1 in double leaves the eleventh value just below 1, so it is drawn.
  const double shift = kind == MigrationFrameKind::kGeneFlow ? 0.1 : 0.0;
  for (double v = 0; v <= 1; v += 0.1) {
    surface.DrawLine(-0.01, v, 0, v);
    // Ticks go on both axes every 0.1, and the generation ticks hang just outside y = 1. With the
    // gene-flow shift, the generation ticks run from x = 0.1 to about 1.1.
    surface.DrawLine(v + shift, 1.01, v + shift, 1);
  }
  // Gene flow writes its captions after the run through DrawGeneFlowCaptions, so the frame ends
  // here.
  if (kind == MigrationFrameKind::kGeneFlow) return;
  surface.MoveTo(0.8, 1.02);
  surface.PrintText("Generations");
  surface.MoveTo(-0.025, 0.05);
  surface.PrintText("p");
  surface.MoveTo(0.97, 1.02);
  surface.PrintNumber(static_cast<std::int16_t>(generations));
  surface.MoveTo(-0.025, 1.02);
  surface.PrintText("0");
}

void DrawFrequencyPaths(PlotSurface& surface, int generations, std::span<const double> first,
                        Rgb first_color, std::span<const double> second, Rgb second_color) {
  const auto needed = static_cast<std::size_t>(generations) + 1;
  // Nothing is drawn for G <= 0 or when either series is shorter than G + 1, which keeps the
  // indexing below in range.
  if (generations <= 0 || first.size() < needed || second.size() < needed) return;
  for (int t = 1; t <= generations; ++t) {
    const auto i = static_cast<std::size_t>(t);
    // The surface receives x in single precision.
    const float x = static_cast<float>(static_cast<double>(t) / generations);
    // x is computed in double and then narrowed; with G = 4, t = 1 gives x = 0.25 and previous_x =
    // 0.
    const float previous_x = static_cast<float>(static_cast<double>(t - 1) / generations);
    surface.DrawLine(x, 1 - first[i], previous_x, 1 - first[i - 1], first_color);
    surface.DrawLine(x, 1 - second[i], previous_x, 1 - second[i - 1], second_color);
  }
}

std::string MigrationPointerText(double x, double y) {
  const double value = 1 - y;
  // Example: y = 0.3 reads 0.7; a position below the top of the frame (y above 1) or left of x = 0
  // gets the out-of-bounds text.
  if (x >= 0 && value >= 0) return NumberText(static_cast<float>(value));
  return "Out of graph boundaries";
}

std::array<std::string, 4> MigrationGenotypeTexts(double p, char decimal) {
  // These are Hardy-Weinberg proportions from p; p = 0.3 gives 0.3000, 0.0900, 0.4200 and 0.4900.
  const double q = 1 - p;
  return {FormatNumber(p, "0.0000", decimal), FormatNumber(p * p, "0.0000", decimal),
          FormatNumber(2 * p * q, "0.0000", decimal), FormatNumber(q * q, "0.0000", decimal)};
}

DataTable FrequencyPathsTable(std::string first_name, std::span<const double> first,
                              std::string second_name, std::span<const double> second,
                              int generations) {
  DataTable table({"gen.", std::move(first_name), std::move(second_name)});
  // A negative G gives the single row 0. Rows also stop at the shorter series: G = 3 with a
  // two-entry series gives rows 0 and 1.
  for (std::size_t t = 0; t <= static_cast<std::size_t>(std::max(generations, 0)) &&
                          t < first.size() && t < second.size();
       ++t) {
    table.AddRow({static_cast<std::int64_t>(t), first[t], second[t]});
  }
  return table;
}

}  // namespace maravel
