#include "selection/selection_views.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/number_format.h"

namespace maravel {

void SetCartesianScale(PlotSurface& surface) { surface.SetUserScale(-0.16, -0.05, 1.314, 1.15); }

void DrawSelectionCartesian(const SelectionRun& run, PlotSurface& surface) {
  const int last = run.LastGeneration();
  if (last < 1 || run.SelectionGenerationCount < 1) return;
  const float step = 1.0f / run.SelectionGenerationCount;

  // One polyline per frequency; generation g sits at x = g * step, summed in
  // single precision as the time axis is.
  std::vector<float> xs(static_cast<std::size_t>(last) + 1);
  float x = step;
  xs[0] = x - step;
  for (int g = 1; g <= last; ++g) {
    xs[g] = x;
    x += step;
  }
  auto draw = [&](auto value, PlotSurface::Color color) {
    std::vector<PlotPoint> points;
    points.reserve(static_cast<std::size_t>(last));
    for (int g = 1; g <= last; ++g) points.push_back({xs[g], 1 - value(g)});
    surface.MoveTo(xs[0], 1 - value(0));
    surface.DrawPolyline(points, color);
  };
  draw([&](int g) { return run.PostSelectionAa[g] / 2 + run.PostSelectionAA[g]; }, {});
  draw([&](int g) { return run.PostSelectionAA[g]; }, kCartesianAAColor);
  draw([&](int g) { return run.PostSelectionAa[g]; }, kCartesianAaColor);
  draw([&](int g) { return 1 - run.PostSelectionAA[g] - run.PostSelectionAa[g]; },
       kCartesianaaColor);

  surface.DrawLine(0, 0, 0, 1);
  surface.DrawLineTo(1, 1);
  for (int i = 0; i <= 10; ++i) {
    const double v = i * 0.1;
    surface.DrawLine(-0.01, v, 0, v);
    surface.DrawLine(v, 1.01, v, 1);
  }
  surface.MoveTo(0.95, 1.01);
  surface.PrintNumber(run.SelectionGenerationCount);
  surface.MoveTo(-0.04, 1.01);
  surface.PrintText("0");
  surface.MoveTo(-0.04, -0.03);
  surface.PrintText("1");
  surface.DrawPoint(1, 1);
}

std::string CartesianToolTip(double x, double y, char decimal) {
  if (x >= 0 && 1 - y >= 0) return NumberText(static_cast<float>(1 - y), decimal);
  return kOutOfGraphText;
}

void SetDeltaQScale(PlotSurface& surface) { surface.SetUserScale(-0.1, 0, 1.211, 0.7); }

double DeltaQ(const std::array<float, 3>& w, double q) {
  const float curvature = w[0] - 2 * w[1] + w[2];
  const float slope = w[0] - w[1];
  const double mean = w[2] * q * q + 2.0 * w[1] * q * (1 - q) + w[0] * (1 - q) * (1 - q);
  return (curvature * q - slope) * (1 - q) * q / mean;
}

bool DeltaQDrawable(const std::array<float, 3>& w) {
  for (float v : w) {
    if (!std::isfinite(v)) return false;
  }
  // The mean fitness as a quadratic in q: w1 + 2 (w2 - w1) q + (w1 - 2 w2 + w3) q^2.
  const double a = static_cast<double>(w[0]) - 2.0 * w[1] + w[2];
  const double b = 2.0 * (static_cast<double>(w[1]) - w[0]);
  const double c = w[0];
  auto mean = [&](double q) { return (a * q + b) * q + c; };
  double lowest = std::min(mean(0), mean(1));
  if (a > 0) {
    const double vertex = -b / (2 * a);
    if (vertex > 0 && vertex < 1) lowest = std::min(lowest, mean(vertex));
  }
  return lowest > 0;
}

DeltaQExtremes DeltaQExtremesOf(const std::array<float, 3>& w) {
  DeltaQExtremes e;
  for (int i = 0; i <= 2000; ++i) {
    const double d = DeltaQ(w, i / 2000.0);
    if (d > e.max) e.max = d;
    if (d < e.min) e.min = d;
  }
  return e;
}

Refusals CheckDeltaQ(const std::array<float, 3>& w) {
  if (DeltaQDrawable(w)) return {};
  return {Refusal{{}, kDeltaQMeanFitnessMessage, Tone::kWarning, false, false}};
}

void DrawDeltaQ(const std::array<float, 3>& w, PlotSurface& surface, char decimal) {
  if (!DeltaQDrawable(w)) return;
  const double y0 = surface.ScaleHeight() / 2;
  const DeltaQExtremes e = DeltaQExtremesOf(w);

  const double w1 = w[0], w2 = w[1], w3 = w[2];
  constexpr double kRadius = 0.01;
  if (w2 > w1 && w2 > w3) {
    surface.DrawCircle(0, y0, kRadius, kUnstableColor);
    surface.DrawCircle(1, y0, kRadius, kUnstableColor);
    const double q = 1 - (w3 - w2) / (w3 + (w1 - 2 * w2));
    surface.DrawCircle(q, y0, kRadius, kStableColor);
  } else if (w2 < w1 && w2 < w3) {
    surface.DrawCircle(0, y0, kRadius, kStableColor);
    surface.DrawCircle(1, y0, kRadius, kStableColor);
  }

  surface.DrawLine(0, y0, 1, y0);
  for (int i = 0; i <= 10000; ++i) {
    const double q = i / 10000.0;
    surface.DrawPoint(q, y0 - DeltaQ(w, q));
  }
  surface.MoveTo(1.05, y0 - 0.01);
  surface.PrintText("q");
  surface.MoveTo(0.3, y0 - e.max - 0.01);
  surface.PrintText(FormatNumber(e.max, "#0.####", decimal));
  surface.MoveTo(0.6, y0 - e.min - 0.01);
  surface.PrintText(FormatNumber(e.min, "#0.####", decimal));
}

std::string DeltaQToolTip(double x, double y, double scale_height, char decimal) {
  if (x >= 0 && 1 - y >= 0) {
    std::string text = "Delta q = ";
    text.append(NumberText(static_cast<float>(scale_height / 2 - y), decimal));
    text.append("  q = ");
    text.append(NumberText(static_cast<float>(x), decimal));
    return text;
  }
  return kOutOfGraphText;
}

}  // namespace maravel
