// Drawing cost of the plot widget: the drift window draws one polyline per
// population, thousands of generations long, onto a 453 × 345 surface.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "plot/ui/plot_widget.h"

namespace maravel {
namespace {

constexpr int kSurfaceWidth = 453;
constexpr int kSurfaceHeight = 345;

// Random walks in pixel-sized steps, the shape of drifting frequencies: x is
// the generation, y a frequency in [0, 1] drawn as 1 − p.
std::vector<std::vector<PlotPoint>> Paths(int count, int length) {
  std::uint64_t state = 12345;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  const double step = 1.0 / kSurfaceHeight;
  std::vector<std::vector<PlotPoint>> paths(count);
  for (auto& path : paths) {
    double p = 0.5;
    path.reserve(length);
    for (int g = 1; g <= length; ++g) {
      p = std::clamp(p + (next() < 0.5 ? -step : step), 0.0, 1.0);
      path.push_back(PlotPoint{static_cast<double>(g), 1 - p});
    }
  }
  return paths;
}

void BM_DriftPolylines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  const int width = static_cast<int>(state.range(2));
  const auto paths = Paths(count, length);
  PlotWidget surface("pct_bench");
  surface.resize(kSurfaceWidth, kSurfaceHeight);
  surface.SetUserScale(0, 0, length, 1);
  surface.SetDrawWidth(width);
  for (auto _ : state) {
    surface.ClearSurface();
    for (const auto& path : paths) {
      surface.MoveTo(0, 0.5);
      surface.DrawPolyline(path);
    }
  }
  state.SetItemsProcessed(state.iterations() * count * length);
  state.counters["device_pixel_ratio"] = surface.devicePixelRatioF();
}
// 3,000,000 segments in 1000 polylines; then wider lines: up to 4 device pixels
// they are written into the image in one-pixel passes, beyond that drawn by
// Qt's stroker. QT_SCALE_FACTOR=2 shows the cost on a scaled screen.
BENCHMARK(BM_DriftPolylines)
    ->Args({1000, 3000, 1})
    ->Args({100, 3000, 2})
    ->Args({100, 3000, 3})
    ->Args({100, 3000, 5})
    ->Unit(benchmark::kMillisecond);

// What a routine pays for drawing segment by segment instead.
void BM_LineToCalls(benchmark::State& state) {
  const auto paths = Paths(10, 10000);
  PlotWidget surface("pct_bench");
  surface.resize(kSurfaceWidth, kSurfaceHeight);
  surface.SetUserScale(0, 0, 10000, 1);
  for (auto _ : state) {
    surface.ClearSurface();
    for (const auto& path : paths) {
      surface.MoveTo(0, 0.5);
      for (const PlotPoint& p : path) surface.DrawLineTo(p.x, p.y);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10 * 10000);
}
BENCHMARK(BM_LineToCalls)->Unit(benchmark::kMillisecond);

void BM_SaveAsBitmap(benchmark::State& state) {
  PlotWidget surface("pct_bench");
  surface.resize(kSurfaceWidth, 421);
  surface.ClearSurface();
  const QString path = QDir::temp().filePath("maravel_plot_widget_bench.bmp");
  for (auto _ : state) benchmark::DoNotOptimize(surface.SavePicture(path));
  QFile::remove(path);
}
BENCHMARK(BM_SaveAsBitmap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maravel

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
