#include "flow/migration_plot.h"

#include <vector>

#include "report/number_format.h"

namespace maravel {

void SetMigrationScale(PlotSurface& surface, MigrationFrameKind kind) {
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
    surface.DrawLine(v + shift, 1.01, v + shift, 1);
  }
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

void DrawFrequencyPath(PlotSurface& surface, std::span<const double> frequency, int generations,
                       Rgb color) {
  if (generations <= 0 || frequency.size() < static_cast<std::size_t>(generations) + 1) return;
  std::vector<PlotPoint> points;
  points.reserve(static_cast<std::size_t>(generations));
  for (int t = 1; t <= generations; ++t) {
    // The surface receives x in single precision.
    const float x = static_cast<float>(static_cast<double>(t) / generations);
    points.push_back({x, 1 - frequency[static_cast<std::size_t>(t)]});
  }
  surface.MoveTo(0, 1 - frequency[0]);
  surface.DrawPolyline(points, color);
}

std::string MigrationPointerText(double x, double y) {
  const double value = 1 - y;
  if (x >= 0 && value >= 0) return NumberText(static_cast<float>(value));
  return "Out of graph boundaries";
}

std::array<std::string, 4> MigrationGenotypeTexts(double p, char decimal) {
  const double q = 1 - p;
  return {FormatNumber(p, "0.0000", decimal), FormatNumber(p * p, "0.0000", decimal),
          FormatNumber(2 * p * q, "0.0000", decimal), FormatNumber(q * q, "0.0000", decimal)};
}

}  // namespace maravel
