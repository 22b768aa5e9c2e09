#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"

namespace maravel {

// The coalescent seen in a Wright–Fisher population: n gene copies sampled
// today from Ne diploids are followed back generation by generation; every
// lineage picks its parent among the 2Ne copies of the generation before, and
// lineages that pick the same parent merge into one. The genealogy ends at
// the most recent common ancestor (MRCA) or after G generations.

inline constexpr int kCoalescenceMinLineages = 2;
inline constexpr int kCoalescenceMaxLineages = 50;
inline constexpr int kCoalescenceMaxNe = 10000;
// Ticks closer than 1/kCoalescenceMaxTicks of the time axis would run
// together: only every so many of them is drawn then.
inline constexpr int kCoalescenceMaxTicks = 100;

inline constexpr char kCoalescenceLineagesMessage[] =
    "The number of lineages must be a whole number from 2 to 50. Please restart.";
inline constexpr char kCoalescenceNeMessage[] =
    "The effective population size must be a whole number from 1 to 10000. Please restart.";
inline constexpr char kCoalescenceNotReached[] = "not reached";

// The four boxes as typed. The generations box only ever holds what its
// spinner put there; a count that does not fit 16 bits reads as 0.
struct CoalescenceParameters {
  std::int16_t generations = 0;
  double lineages = 0;
  double time_increment = 0;
  double effective_size = 0;
  friend bool operator==(const CoalescenceParameters&, const CoalescenceParameters&) = default;
};
CoalescenceParameters ReadCoalescenceParameters(std::string_view generations,
                                                std::string_view lineages,
                                                std::string_view increments,
                                                std::string_view effective_size);

// What "Ok" runs with: n, Ne, G and the tick spacing (0 for none).
struct CoalescenceSettings {
  int lineages = 0;
  int effective_size = 0;
  int generations = 0;
  double increments = 0;
  friend bool operator==(const CoalescenceSettings&, const CoalescenceSettings&) = default;
};

// Every refused box in box order (txt_lineages, txt_ne), each emptied;
// `settings` is filled when there is none. A negative increment draws no
// ticks, as 0 does.
[[nodiscard]] Refusals CheckCoalescenceParameters(const CoalescenceParameters& parameters,
                                                  CoalescenceSettings* settings = nullptr);

// One genealogy. Nodes 0 .. n - 1 are the sampled copies (at generation 0);
// merger m is node n + m, at the generation it happened, with the nodes it
// joins (two or more). Mergers are in time order; several may share a
// generation, and one may join more than two lineages.
struct CoalescentMerger {
  std::int64_t generation = 0;
  std::vector<int> children;
  friend bool operator==(const CoalescentMerger&, const CoalescentMerger&) = default;
};
struct Genealogy {
  int sample_size = 0;
  int effective_size = 0;
  std::int64_t generation_limit = 0;
  std::vector<CoalescentMerger> mergers;
  // The generation of the MRCA, when it came within the limit.
  std::optional<std::int64_t> tmrca;
  // The lineages at the end: the MRCA alone, or those left at the limit.
  std::vector<int> remaining;
};

// Reseeds from the clock, then follows the n copies back for at most `limit`
// generations. Generations in which every lineage picks a parent of its own
// change nothing, so they are passed over at once: with k lineages among 2Ne
// copies a generation brings a merger with chance
// p_k = 1 - (1 - 1/2Ne)(1 - 2/2Ne) ... (1 - (k-1)/2Ne), the wait for it is
// geometric, and in that generation the parents are drawn one lineage after
// another given that two of them share one.
Genealogy SimulateGenealogy(Random& random, int lineages, int effective_size, std::int64_t limit);

// The coalescent's expected time to the MRCA, 4Ne (1 - 1/n) generations.
double ExpectedTmrca(int lineages, int effective_size);

// Every run since the window opened or was cleared.
struct CoalescenceRecord {
  CoalescenceSettings settings;
  std::vector<std::int64_t> merger_generations;
  std::optional<std::int64_t> tmrca;
};
struct CoalescenceTally {
  std::vector<CoalescenceRecord> runs;

  void Add(const CoalescenceSettings& settings, const Genealogy& genealogy);
  std::vector<std::int64_t> ReachedTimes() const;
  // The mean time over the runs that reached the MRCA; none when none did.
  std::optional<double> MeanTmrca() const;
};

// The label texts: this run's time (or "not reached"), the runs, their mean
// time (empty until one reaches the MRCA) and the expectation.
std::string TmrcaText(const Genealogy& genealogy);
std::string RemainingText(const Genealogy& genealogy);
std::string MeanTmrcaText(const CoalescenceTally& tally, char decimal = '.');
std::string ExpectedTmrcaText(int lineages, int effective_size, char decimal = '.');

// pct_tree: the tips along the bottom, time going up to the MRCA (or to G),
// each merger a node at its generation, branches as lines, and a tick on the
// time axis every `increments` generations (none for 0; every second, fifth
// ... when more than kCoalescenceMaxTicks would crowd the axis).
void DrawGenealogy(const Genealogy& genealogy, double increments, PlotSurface& pct_tree);

// pct_hist: the times of the runs that reached the MRCA in twenty bins, the
// expectation 4Ne (1 - 1/n) of `settings` marked in red and their mean in blue.
void DrawTmrcaHistogram(const CoalescenceTally& tally, const CoalescenceSettings& settings,
                        PlotSurface& pct_hist);

// "Save File": the inputs of the last run, the expectation, the runs and
// their mean, then one line per run with n, Ne, its time to the MRCA and the
// generation of each merger.
std::string CoalescenceReport(const CoalescenceTally& tally, char decimal);

}  // namespace maravel
