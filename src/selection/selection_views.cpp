#include "selection/selection_views.h"

#include <algorithm>
#include <cmath>
#include <span>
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

DataTable SelectionCartesianTable(const SelectionRun& run) {
  const int last = run.LastGeneration();
  if (last < 1 || run.SelectionGenerationCount < 1) return {};
  DataTable table({"Gen", "p", "P(AA)", "P(Aa)", "P(aa)"});
  for (int g = 0; g <= last; ++g) {
    const double d = run.PostSelectionAA[g];
    const double h = run.PostSelectionAa[g];
    table.AddRow({std::int64_t{g}, h / 2 + d, d, h, 1 - d - h});
  }
  return table;
}

std::string CartesianToolTip(double x, double y, char decimal) {
  if (x >= 0 && 1 - y >= 0) return NumberText(static_cast<float>(1 - y), decimal);
  return kOutOfGraphText;
}

void SetDeltaQScale(PlotSurface& surface) { surface.SetUserScale(-0.1, 0, 1.211, 0.7); }

namespace {

// A text printed on the delta q plot, and roughly the room it takes: the
// plot's 8-point text is about 0.0125 user units a character wide and 0.035
// a line high on this scale.
struct Caption {
  double x = 0;
  double y = 0;
  std::string text;
  double Width() const { return 0.0125 * static_cast<double>(text.size()); }
  static constexpr double kHeight = 0.035;
  bool Overlaps(const Caption& other) const {
    return x < other.x + other.Width() && other.x < x + Width() && y < other.y + kHeight &&
           other.y < y + kHeight;
  }
};

void Print(PlotSurface& surface, const Caption& caption) {
  surface.MoveTo(caption.x, caption.y);
  surface.PrintText(caption.text);
}

// The unstable point's q, written beside its mark. Delta q is negative below
// the point and positive above it, so the curve runs under the zero line on
// the left and over it on the right: the caption takes one of the two free
// corners, the one on the roomier side unless it would cover another caption
// or leave the plot.
Caption UnstableCaption(const PlotSurface& surface, double q, double y0,
                        std::span<const Caption> others, char decimal) {
  constexpr double kGap = 0.015;
  Caption below_right{q + kGap, y0 + 0.01, "q = " + FormatNumber(q, "#0.####", decimal)};
  Caption above_left = below_right;
  above_left.x = q - kGap - above_left.Width();
  above_left.y = y0 - 0.01 - Caption::kHeight;
  const bool right_first = q <= 0.5;
  const Caption& first = right_first ? below_right : above_left;
  const Caption& second = right_first ? above_left : below_right;
  auto fits = [&](const Caption& c) {
    if (c.x < surface.ScaleLeft() || c.x + c.Width() > surface.ScaleLeft() + surface.ScaleWidth())
      return false;
    return std::none_of(others.begin(), others.end(),
                        [&](const Caption& other) { return c.Overlaps(other); });
  };
  return fits(first) || !fits(second) ? first : second;
}

}  // namespace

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
  // Both kinds of dominance have their interior equilibrium at the same q,
  // stable when the heterozygote is fittest, unstable when it is least fit.
  const auto interior = [&] { return 1 - (w3 - w2) / (w3 + (w1 - 2 * w2)); };
  const bool disadvantage = w2 < w1 && w2 < w3;
  if (w2 > w1 && w2 > w3) {
    surface.DrawCircle(0, y0, kRadius, kUnstableColor);
    surface.DrawCircle(1, y0, kRadius, kUnstableColor);
    surface.DrawCircle(interior(), y0, kRadius, kStableColor);
  } else if (disadvantage) {
    surface.DrawCircle(0, y0, kRadius, kStableColor);
    surface.DrawCircle(1, y0, kRadius, kStableColor);
    surface.DrawCircle(interior(), y0, kRadius, kUnstableColor);
  }

  surface.DrawLine(0, y0, 1, y0);
  for (int i = 0; i <= 10000; ++i) {
    const double q = i / 10000.0;
    surface.DrawPoint(q, y0 - DeltaQ(w, q));
  }
  const Caption captions[] = {{1.05, y0 - 0.01, "q"},
                              {0.3, y0 - e.max - 0.01, FormatNumber(e.max, "#0.####", decimal)},
                              {0.6, y0 - e.min - 0.01, FormatNumber(e.min, "#0.####", decimal)}};
  for (const Caption& caption : captions) Print(surface, caption);
  if (disadvantage) Print(surface, UnstableCaption(surface, interior(), y0, captions, decimal));
}

DataTable DeltaQTable(const std::array<float, 3>& w) {
  if (!DeltaQDrawable(w)) return {};
  DataTable table({"q", "delta q"});
  for (int i = 0; i <= 10000; ++i) {
    const double q = i / 10000.0;
    table.AddRow({q, DeltaQ(w, q)});
  }
  return table;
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
