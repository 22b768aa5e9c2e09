/*
 * Turns the typed Ne, T and G into FreqMutSettings, builds a (K + 1) x (G + 2) table of mutation
 * frequencies, seeds mutation k at generation kT, drifts every row forward, then draws or
 * tabulates the paths. SimulateNeutralMutations fixes the order: NewMutationPaths sizes and zeroes
 * the table, mutPoints writes each later mutation's start, and driftMut reads those starts, so it
 * must come last. Paths are plotted at y = 1 - p, matching the axis labels 1 near y = 0 and 0 at y
 * = 1.
 */
#include "drift/neutral_mutation.h"

#include <cmath>
#include <cstddef>

#include "common/colors.h"
#include "common/numeric_input.h"
#include "common/uniform_steps.h"

namespace maravel {
namespace {

constexpr Rgb kBlack{0, 0, 0};

// Ne and T: a positive entry replaces the kept value, anything else leaves it.
std::optional<int> SettleCount(double typed, int kept) {
  // NaN fails this test too, so a typed 0, -3 or NaN leaves the kept value in force.
  if (!(typed > 0)) return kept;
  const std::optional<std::int16_t> rounded = RoundToInt16(typed);
  // A value RoundToInt16 cannot give, such as one beyond 16 bits, comes back empty and is refused
  // by the caller.
  if (!rounded) return std::nullopt;
  // A positive entry that rounds to 0, such as 0.4, also keeps the old value.
  return *rounded > 0 ? *rounded : kept;
}

}  // namespace

FreqMutCheck SettleFreqMutInputs(double typed_ne, double typed_interval, double typed_generations,
                                 int kept_ne, int kept_interval) {
  FreqMutCheck check;
  const std::optional<int> ne = SettleCount(typed_ne, kept_ne);
  const std::optional<int> interval = SettleCount(typed_interval, kept_interval);
  const std::optional<std::int16_t> generations = RoundToInt16(typed_generations);
  // A kept value of 0, from no valid earlier entry, passes through SettleCount unchanged and is
  // refused here.
  if (!ne || *ne <= 0) check.refusals.push_back({{"txt_ne"}, kFreqMutNeMessage});
  if (!interval || *interval <= 0) {
    check.refusals.push_back({{"txt_int"}, kFreqMutIntervalMessage});
  }
  if (!generations || *generations <= 0) {
    check.refusals.push_back({{"txt_gen"}, kGenerationsRangeMessage});
  }
  // Returning here leaves settings all zero, so nothing below reads an empty optional.
  if (!check.refusals.empty()) return check;

  check.settings = {*ne, *interval, *generations};
  // Example: G = 100, T = 7 gives K = 14, so 15 paths of 102 cells, 1530 in all; G = 32767, T = 1
  // gives 32768 x 32769 cells and is refused. Settings stay filled even when this refusal is
  // added.
  const std::int64_t paths = *generations / *interval + 1;
  if (paths * (*generations + 2) > kMaxMutationPathCells) {
    check.refusals.push_back({{"txt_gen"}, kFreqMutTooManyPathsMessage});
  }
  return check;
}

NeutralMutationRun NewMutationPaths(const FreqMutSettings& settings) {
  NeutralMutationRun run;
  run.effective_size = settings.effective_size;
  run.interval = settings.interval;
  run.generations = settings.generations;
  // Row 0 is the mutation present at generation 0, hence K + 1 rows; column G + 1 of the width G +
  // 2 is never written by mutPoints or driftMut.
  run.last_mutation = settings.generations / settings.interval;
  run.paths.assign(static_cast<std::size_t>(run.last_mutation + 1) * run.Width(), 0.0);
  return run;
}

NeutralMutationRun SimulateNeutralMutations(const FreqMutSettings& settings, Random& random) {
  NeutralMutationRun run = NewMutationPaths(settings);
  mutPoints(run);
  driftMut(run, random);
  return run;
}

void mutPoints(NeutralMutationRun& run) {
  // Example: Ne = 50, T = 10, G = 35 puts 0.01 at (1, 10), (2, 20) and (3, 30); row 0 is started
  // by driftMut.
  const double start = 1.0 / (2.0 * run.effective_size);
  int k = 0;
  for (int g = 1; g <= run.generations; ++g) {
    if (g % run.interval == 0) run.F(++k, g) = start;
  }
}

void driftMut(NeutralMutationRun& run, Random& random) {
  random.ReseedFromClock();
  const std::int64_t copies = 2 * static_cast<std::int64_t>(run.effective_size);
  run.F(0, 0) = 1.0 / static_cast<double>(copies);
  // Row k starts from its value at generation kT and reads only its own previous column, so rows
  // are independent and cells before kT stay 0.
  for (int k = 0; k <= run.last_mutation; ++k) {
    for (int g = k * run.interval + 1; g <= run.generations; ++g) {
      const double q = run.F(k, g - 1);
      // 2Ne draws, each counted when below q in single precision: one
      // binomial draw of the same law. Lost and fixed mutations stay put.
      std::int64_t count = 0;
      if (q >= 1) {
        count = copies;
      } else if (q > 0) {
        count = random.Binomial(copies, ProbabilityDrawBelow(q));
      }
      run.F(k, g) = static_cast<double>(count) / static_cast<double>(copies);
    }
  }
}

void SetFreqMutScale(PlotSurface& pct_freqmut) { pct_freqmut.SetUserScale(-0.1, -0.05, 1.2, 1.13); }

void cartesian_freqmut(PlotSurface& pct_freqmut) {
  pct_freqmut.SetDrawWidth(1);
  pct_freqmut.DrawLine(0, 0, 0, 1, kBlack);
  // The x axis runs along y = 1, where p = 0.
  pct_freqmut.DrawLineTo(1.001, 1, kBlack);
  // Accumulated in double: the eleventh value is 0.9999999999999999.
  for (double v = 0; v <= 1; v += 0.1) {
    pct_freqmut.DrawLine(-0.01, v, 0, v, kBlack);
    pct_freqmut.DrawLine(v, 1.01, v, 1, kBlack);
  }
  pct_freqmut.DrawLine(1, 1, 1, 1.02, kBlack);
  pct_freqmut.SetForeColor(kBlack);
  pct_freqmut.MoveTo(-0.05, 0.1);
  pct_freqmut.PrintText("p");
  pct_freqmut.MoveTo(0.9, 1.02);
  pct_freqmut.PrintText("Generations");
  pct_freqmut.MoveTo(-0.03, -0.03);
  pct_freqmut.PrintText("1");
  pct_freqmut.MoveTo(-0.03, 1);
  pct_freqmut.PrintText("0");
}

void cartesian_plot_freqmut(const NeutralMutationRun& run, PlotSurface& pct_freqmut) {
  const int generations = run.generations;
  if (generations <= 0) return;
  const auto length = static_cast<std::size_t>(generations);
  // x[g] is summed step by step from x[0] = 0, so x[G] may differ from 1 by rounding.
  std::vector<double> x(length + 1);
  const double step = 1.0 / generations;
  for (std::size_t g = 1; g <= length; ++g) x[g] = x[g - 1] + step;

  std::vector<PlotPoint> points(length);
  for (int k = 0; k <= run.last_mutation; ++k) {
    for (std::size_t g = 1; g <= length; ++g) {
      points[g - 1] = {x[g], 1 - run.F(k, static_cast<int>(g))};
    }
    // A mutation that has not yet arisen sits at p = 0 on the bottom line until generation kT.
    pct_freqmut.MoveTo(0, 1 - run.F(k, 0));
    pct_freqmut.DrawPolyline(points, ConsoleColor(k));
  }
}

DataTable MutationPathsTable(const NeutralMutationRun& run) {
  if (run.generations <= 0) return {};
  const std::int64_t length = std::int64_t{run.generations} + 1;
  // The rows read run through a reference, so run must outlive the table; column G + 1 is left
  // out.
  return DataTable({"mutation", "gen.", "p"}, (std::int64_t{run.last_mutation} + 1) * length,
                   [&run, length](std::int64_t row) {
                     // Example: G = 35 makes length 36, so row 37 is mutation 1 at generation 1.
                     const auto k = static_cast<int>(row / length);
                     const auto g = static_cast<int>(row % length);
                     return TableRow{std::int64_t{k}, std::int64_t{g}, run.F(k, g)};
                   });
}

}  // namespace maravel
