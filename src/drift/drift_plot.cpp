/*
 * Draws a drift run on two plot surfaces and turns it into tables: pct_drift gets one path of y =
 * 1 - p per population against generation, and pct_aux2 gets a ten-bar histogram of final
 * frequencies. The width of pct_drift follows G, and the step per generation it yields is stored
 * in the run and read back when the paths are plotted. Every function reads only DriftState's
 * tables and run parameters, and returns at once or empty when the state has no run.
 * FinalFrequencyCounts is shared by the histogram and its table, so both show the same classes.
 */
#include "drift/drift_plot.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "report/number_format.h"

namespace maravel {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrid{200, 200, 200};
constexpr Rgb kBar{0, 0, 255};

}  // namespace

// For example, G = 50 gives width 120 and a step of (120 - 20) / 50 = 2 units; G = 200 gives width
// 220 and a step of 1.
double DriftPlotWidth(int generations) { return generations > 99 ? generations + 20.0 : 120.0; }

float DriftGenerationStep(int generations) {
  return static_cast<float>((DriftPlotWidth(generations) - 20) / generations);
}

float SetDriftPlotScale(PlotSurface& pct_drift, int generations) {
  pct_drift.SetUserScale(-10, -0.05, DriftPlotWidth(generations), 1.1);
  return DriftGenerationStep(generations);
}

void SetHistogramScale(PlotSurface& pct_aux2) { pct_aux2.SetUserScale(-1.5, -1.5, 13, 13); }

void DrawDriftAxes(PlotSurface& pct_drift, PlotSurface& pct_aux2) {
  // The last 20 units of the width are a right margin, so right is where the last generation
  // falls: 100 for both G = 50 and G = 100.
  const double right = pct_drift.ScaleWidth() - 20;
  pct_drift.SetDrawWidth(1);
  // The left axis runs from y = 0 (p = 1) to y = 1 (p = 0), and the next line continues it along
  // the bottom at p = 0.
  pct_drift.DrawLine(0, 0, 0, 1, kBlack);
  pct_drift.DrawLineTo(right, 1, kBlack);
  for (double x = 10; x <= right; x += 10) pct_drift.DrawLine(x, 0, x, 1, kGrid);
  // Accumulated in double: the ninth line falls at 0.8999999999999999.
  for (double y = 0.1; y <= 0.9; y += 0.1) pct_drift.DrawLine(0, y, right, y, kGrid);
  // Ten ticks stand left of the axis, from y = 0 up to about 0.9; there is none at y = 1, where
  // the bottom axis starts.
  for (double y = 0; y <= 0.9; y += 0.1) pct_drift.DrawLine(-1, y, 0, y, kBlack);

  pct_aux2.SetDrawWidth(1);
  // A 10 by 10 frame with a grid line at each unit inside it, one column per frequency class.
  pct_aux2.DrawLine(0, 0, 0, 10, kBlack);
  pct_aux2.DrawLineTo(10, 10, kBlack);
  pct_aux2.DrawLineTo(10, 0, kBlack);
  pct_aux2.DrawLineTo(0, 0, kBlack);
  for (int k = 1; k <= 9; ++k) {
    pct_aux2.DrawLine(k, 0, k, 10, kGrid);
    pct_aux2.DrawLine(0, k, 10, k, kGrid);
  }
}

void PrintDriftAxisLabels(PlotSurface& pct_drift) {
  pct_drift.MoveTo(90, 1);
  pct_drift.PrintText("Generations");
  pct_drift.MoveTo(-5, 0);
  pct_drift.PrintText("p");
}

void PlotDriftPaths(const DriftState& state, PlotSurface& pct_drift) {
  PlotDriftPaths(state, pct_drift, 0, state.run.populations);
}

void PlotDriftPaths(const DriftState& state, PlotSurface& pct_drift, int first_population,
                    int count) {
  if (!state.HasRun()) return;
  // end is clamped to the population count, so a negative count draws nothing, and a first
  // population below 0 starts at 0.
  const int end = std::min(state.run.populations, first_population + std::max(0, count));
  const int generations = state.run.generations;
  const auto length = static_cast<std::size_t>(generations);

  // x[0] = 0 and each x[g] is summed from the stored step, the same spacing the axis was laid out
  // with.
  std::vector<double> x(length + 1);
  for (std::size_t g = 1; g <= length; ++g) x[g] = x[g - 1] + state.run.step;

  // The tables are generation-major; gathering a few paths per pass reads
  // each generation's row once per block instead of once per population.
  constexpr int kBlock = 16;
  // A block's points are stored population by population, length points each, so each path is one
  // contiguous span of generations 1 .. G.
  std::vector<PlotPoint> points(kBlock * length);
  for (int first = std::max(0, first_population); first < end; first += kBlock) {
    const int block = std::min(kBlock, end - first);
    for (int g = 1; g <= generations; ++g) {
      const double* row = state.FrequenciesAt(g).data() + first;
      for (int b = 0; b < block; ++b) {
        points[static_cast<std::size_t>(b) * length + static_cast<std::size_t>(g - 1)] = {
            x[static_cast<std::size_t>(g)], 1 - row[b]};
      }
    }
    for (int b = 0; b < block; ++b) {
      // Each path starts at its generation 0 value with MoveTo, and the polyline joins generations
      // 1 .. G; 40 populations are drawn in blocks of 16, 16 and 8.
      pct_drift.MoveTo(0, 1 - state.P(first + b, 0));
      pct_drift.DrawPolyline(
          std::span<const PlotPoint>(points).subspan(static_cast<std::size_t>(b) * length, length),
          kBlack);
    }
  }
}

std::array<int, 10> FinalFrequencyCounts(const DriftState& state) {
  std::array<int, 10> counts{};
  if (!state.HasRun()) return counts;
  for (double p : state.FrequenciesAt(state.run.generations)) {
    // p = 0 belongs to no class of the form (k/10, (k+1)/10], so it is counted in the first; p =
    // 0.1 also falls in class 0, p = 0.15 in class 1 and p = 1 in class 9.
    if (p == 0) {
      ++counts[0];
      continue;
    }
    for (std::size_t k = 0; k < counts.size(); ++k) {
      if (static_cast<double>(k) / 10 < p && p <= static_cast<double>(k + 1) / 10) {
        ++counts[k];
        break;
      }
    }
  }
  return counts;
}

void DrawFinalFrequencyHistogram(const DriftState& state, PlotSurface& pct_aux2) {
  if (!state.HasRun()) return;
  const std::array<int, 10> counts = FinalFrequencyCounts(state);
  for (int k = 0; k < 10; ++k) {
    const double fraction =
        counts[static_cast<std::size_t>(k)] / static_cast<double>(state.run.populations);
    // Bars rise from the frame's bottom at y = 10: 25 of 100 populations in a class give a bar
    // from 10 up to 7.5.
    pct_aux2.FillBox(k, 10, k + 1, 10 - 10 * fraction, kBar);
  }
}

DataTable DriftPathsTable(const DriftState& state) {
  if (!state.HasRun()) return {};
  const std::int64_t length = std::int64_t{state.run.generations} + 1;
  // There is one row per population and generation, G + 1 rows per population; with G = 100, row
  // 205 is population index 2 (shown as 3) at generation 3.
  return DataTable({"pop.", "gen.", "p"}, state.run.populations * length,
                   [&state, length](std::int64_t row) {
                     const auto i = static_cast<int>(row / length);
                     const auto g = static_cast<int>(row % length);
                     return TableRow{std::int64_t{i + 1}, std::int64_t{g}, state.P(i, g)};
                   });
}

DataTable FinalFrequencyTable(const DriftState& state) {
  if (!state.HasRun()) return {};
  DataTable table({"p from", "p to", "populations", "share"});
  const std::array<int, 10> counts = FinalFrequencyCounts(state);
  for (std::size_t k = 0; k < counts.size(); ++k) {
    // Each row gives the class bounds, the count and that count's share of all populations.
    table.AddRow({static_cast<double>(k) / 10, static_cast<double>(k + 1) / 10,
                  std::int64_t{counts[k]}, counts[k] / static_cast<double>(state.run.populations)});
  }
  return table;
}

std::string DriftPointerText(double x, double y) {
  const double p = 1 - y;
  // The p under the pointer is shown in single precision through NumberText.
  if (p >= 0 && x >= 0) return NumberText(static_cast<float>(p));
  return "Out of graph boundaries";
}

}  // namespace maravel
