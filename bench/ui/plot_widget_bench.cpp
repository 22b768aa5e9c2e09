// Drawing cost of the plot widget: the drift window draws one polyline per
// population, thousands of generations long, onto a 453 × 345 surface. Then
// what saving the largest such plot costs where it is drawn again from its
// display list: its memory, and the time of a 4× PNG, an SVG and a PDF.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "plot/ui/plot_picture.h"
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

// The largest drift plot: 1000 populations of 3000 generations.
void DrawLargestDrift(PlotWidget& surface) {
  constexpr int kCount = 1000;
  constexpr int kLength = 3000;
  static const auto paths = Paths(kCount, kLength);
  surface.resize(kSurfaceWidth, kSurfaceHeight);
  surface.SetUserScale(0, 0, kLength, 1);
  surface.ClearSurface();
  for (const auto& path : paths) {
    surface.MoveTo(0, 0.5);
    surface.DrawPolyline(path);
  }
}

// Arg 0: PNG at 4×, 1: SVG, 2: PDF.
void BM_SaveLargestDrift(benchmark::State& state) {
  static const char* const kNames[] = {"maravel_drift_bench@4x.png", "maravel_drift_bench.svg",
                                       "maravel_drift_bench.pdf"};
  PlotWidget surface("pct_bench");
  DrawLargestDrift(surface);
  const QString path = QDir::temp().filePath(QString::fromLatin1(kNames[state.range(0)]));
  bool written = true;
  for (auto _ : state) written = surface.SavePicture(path) && written;
  if (!written) state.SkipWithError("the picture was not written");
  state.counters["display_list_MiB"] =
      static_cast<double>(surface.Drawing().Bytes()) / (1024.0 * 1024.0);
  state.counters["points"] = static_cast<double>(surface.Drawing().PointCount());
  // The process's peak, drawing and saving included.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["file_MiB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
  QFile::remove(path);
}
BENCHMARK(BM_SaveLargestDrift)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
