#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"
#include "drift/drift_texts.h"
#include "report/data_table.h"

namespace maravel {

// The fate of new neutral mutations: one arises every T generations at
// frequency 1 / (2 Ne) and drifts until generation G. pct_freqmut shows every
// mutation's path over x = g / G on a user scale of left -0.1, top -0.05,
// width 1.2, height 1.13.

// MutationPaths never takes more cells than this: (K + 1) (G + 2) doubles
// (32 MB) and as many segments to draw.
inline constexpr std::int64_t kMaxMutationPathCells = 4000000;

inline constexpr char kFreqMutGraphClearedMessage[] =
    "Number of generations different from previous run. Graph will be cleared.";
inline constexpr char kFreqMutNeMessage[] =
    "The effective population size must be between 1 and 32767. Please restart.";
inline constexpr char kFreqMutIntervalMessage[] =
    "The interval between mutations must be between 1 and 32767 generations. Please restart.";
inline constexpr char kFreqMutTooManyPathsMessage[] =
    "Too many mutations over too many generations: (generations / interval + 1) x "
    "(generations + 2) cannot be over 4000000. Please restart.";

// What "Ok" settles from the three boxes before a run.
struct FreqMutSettings {
  int effective_size = 0;  // EffectiveSize, Ne
  int interval = 0;        // MutationInterval, T
  int generations = 0;     // G
  friend bool operator==(const FreqMutSettings&, const FreqMutSettings&) = default;
};

struct FreqMutCheck {
  FreqMutSettings settings;
  // Every refused box in order (txt_ne, txt_int, txt_gen, then the size of
  // the table on txt_gen), each emptied; when there is any, the run does not
  // start and the kept values stay as they were.
  Refusals refusals;
};

// A typed Ne or T of 0 or less, or one that rounds to 0, is ignored and the
// value kept from before is used; one that does not fit 16 bits is refused, as
// is a value still 0 because nothing valid was ever typed. G is rounded and
// must be at least 1.
[[nodiscard]] FreqMutCheck SettleFreqMutInputs(double typed_ne, double typed_interval,
                                               double typed_generations, int kept_ne,
                                               int kept_interval);

// One run's table f[k][g], mutation k = 0 .. K, generation g = 0 .. G + 1.
struct NeutralMutationRun {
  int effective_size = 0;
  int interval = 0;
  int generations = 0;
  int last_mutation = 0;  // K = G / T rounded down
  std::vector<double> paths;

  double F(int k, int g) const {
    return paths[static_cast<std::size_t>(k) * Width() + static_cast<std::size_t>(g)];
  }
  double& F(int k, int g) {
    return paths[static_cast<std::size_t>(k) * Width() + static_cast<std::size_t>(g)];
  }
  std::size_t Width() const { return static_cast<std::size_t>(generations) + 2; }
};

// A new all-zero MutationPaths for accepted settings.
NeutralMutationRun NewMutationPaths(const FreqMutSettings& settings);

// Mutation k = 1 .. K arises at generation k T with frequency 1 / (2 Ne).
void mutPoints(NeutralMutationRun& run);

// Reseeds from the clock; mutation 0 arises at generation 0; then every
// mutation drifts from the generation after its arising. Each generation
// draws the 2Ne gene copies of Ne diploids against the previous frequency in
// single precision, the frequency a mutation starts from; their count is
// drawn at once from its binomial law.
void driftMut(NeutralMutationRun& run, Random& random);

// The run step of "Ok": a new table, the mutations placed, then drifted.
NeutralMutationRun SimulateNeutralMutations(const FreqMutSettings& settings, Random& random);

// The axes, ticks and labels of pct_freqmut, in black.
void cartesian_freqmut(PlotSurface& pct_freqmut);

// Every mutation's path over all G generations, mutation k in console colour k.
void cartesian_plot_freqmut(const NeutralMutationRun& run, PlotSurface& pct_freqmut);

// The user scale of pct_freqmut.
void SetFreqMutScale(PlotSurface& pct_freqmut);

// What pct_freqmut shows of a run ("Copy data"): every mutation's frequency at
// generations 0 .. G, a row each, made from `run` as the table is written.
DataTable MutationPathsTable(const NeutralMutationRun& run);

}  // namespace maravel
