/*
 * Draws the Cartesian view of the assortative history onto a PlotSurface and turns pointer
 * positions into read-outs. PlotAssortCartesian draws p without a colour argument and d, h and r
 * in red, green and blue, then always calls DrawAssortCartesianAxes, so the axes lie over the
 * curves; with an empty history only the axes are drawn.
 */
#include "assortative/assort_cartesian.h"

#include "report/number_format.h"

namespace maravel {

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

}  // namespace

void PlotAssortCartesian(PlotSurface& surface, const AssortativeState& state) {
  const auto& aa = state.AssortHistoryAA;
  const auto& het = state.AssortHistoryAa;
  const double generations = state.AssortGenerationCount;
  surface.SetDrawWidth(1);
  if (!aa.empty() && generations < 1) {
    const double d = aa[0];
    const double h = het[0];
    surface.SetDrawWidth(3);
    surface.DrawPoint(0, 1 - (d + h / 2));
    surface.DrawPoint(0, 1 - d, kRed);
    surface.DrawPoint(0, 1 - h, kGreen);
    surface.DrawPoint(0, 1 - (1 - d - h), kBlue);
    surface.SetDrawWidth(1);
  } else if (!aa.empty()) {
    // Segment i joins entry i - 1 at x - delta to entry i at x, and the last entry is never drawn.
    // Example: with G = 4 and six entries, i runs 1..4 and x runs 0.25, 0.5, 0.75, 1.
    const double delta = 1 / generations;
    double x = delta;
    for (std::size_t i = 1; i + 1 < aa.size(); ++i) {
      const double p0 = het[i - 1] / 2 + aa[i - 1];
      const double p1 = het[i] / 2 + aa[i];
      surface.DrawLine(x, 1 - p1, x - delta, 1 - p0);
      surface.DrawLine(x, 1 - aa[i], x - delta, 1 - aa[i - 1], kRed);
      surface.DrawLine(x, 1 - het[i], x - delta, 1 - het[i - 1], kGreen);
      const double r0 = 1 - aa[i - 1] - het[i - 1];
      const double r1 = 1 - aa[i] - het[i];
      surface.DrawLine(x, 1 - r1, x - delta, 1 - r0, kBlue);
      x += delta;
    }
  }
  DrawAssortCartesianAxes(surface, generations);
}

void DrawAssortCartesianAxes(PlotSurface& surface, double generations) {
  surface.DrawLine(0, 0, 0, 1);
  surface.DrawLineTo(1, 1);
  // A running sum: its rounding decides that the eleventh tick is still drawn.
  for (double t = 0; t <= 1; t += 0.1) {
    surface.DrawLine(-0.01, t, 0, t);
    surface.DrawLine(t, 1.01, t, 1);
  }
  surface.MoveTo(0.95, 1.01);
  surface.PrintNumber(generations);
  surface.MoveTo(-0.04, 1.01);
  surface.PrintText("0");
  surface.MoveTo(-0.04, -0.03);
  surface.PrintText("1");
}

std::string AssortCartesianPointerText(double x, double y, char decimal) {
  const double value = 1 - y;
  // Only the lower and left bounds are checked, so a y above the top still gives a value over 1.
  // The value is narrowed to float before it is formatted.
  if (value >= 0 && x >= 0) return NumberText(static_cast<float>(value), decimal);
  return "Out of graph boundaries";
}

}  // namespace maravel
