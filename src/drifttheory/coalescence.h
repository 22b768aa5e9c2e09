#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"
#include "report/data_table.h"

namespace maravel {

// The coalescent seen in a Wright–Fisher population: n gene copies sampled
// today from Ne diploids are followed back generation by generation; every
// lineage picks its parent among the 2Ne copies of the generation before, and
// lineages that pick the same parent merge into one. A genealogy always runs
// to the most recent common ancestor (MRCA); the generations to run, G, only
// bound how far back its tree is drawn.

inline constexpr int kCoalescenceMinLineages = 2;
inline constexpr int kCoalescenceMaxLineages = 50;
inline constexpr int kCoalescenceMaxNe = 10000;
inline constexpr int kCoalescenceMinGenerations = 1;
inline constexpr int kCoalescenceMaxGenerations = 32767;
// Ticks closer than 1/kCoalescenceMaxTicks of the time axis would run
// together: only every so many of them is drawn then.
inline constexpr int kCoalescenceMaxTicks = 100;

inline constexpr char kCoalescenceLineagesMessage[] =
    "The number of lineages must be a whole number from 2 to 50. Please restart.";
inline constexpr char kCoalescenceNeMessage[] =
    "The effective population size must be a whole number from 1 to 10000. Please restart.";
inline constexpr char kCoalescenceIncrementsMessage[] =
    "The time increment must be a finite number of generations. Please restart.";
inline constexpr char kCoalescenceGenerationsMessage[] =
    "The number of generations to run must be from 1 to 32767. Please restart.";
inline constexpr char kCoalescenceNewTally[] = "New tally: n or Ne changed";

// The four boxes as typed.
struct CoalescenceParameters {
  double generations = 0;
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

// Every refused box in box order (txt_lineages, txt_ne, txt_increments,
// txt_gen), each emptied; `settings` is filled when there is none. G is
// rounded to a whole number (ties to even). A negative increment draws no
// ticks, as 0 does.
[[nodiscard]] Refusals CheckCoalescenceParameters(const CoalescenceParameters& parameters,
                                                  CoalescenceSettings* settings = nullptr);

// One genealogy. Nodes 0 .. n - 1 are the sampled copies (at generation 0);
// merger m is node n + m, at the generation it happened, with the nodes it
// joins (two or more). Mergers are in time order; several may share a
// generation, and one may join more than two lineages. The last merger is the
// MRCA.
struct CoalescentMerger {
  std::int64_t generation = 0;
  std::vector<int> children;
  friend bool operator==(const CoalescentMerger&, const CoalescentMerger&) = default;
};
struct Genealogy {
  int sample_size = 0;
  int effective_size = 0;
  std::vector<CoalescentMerger> mergers;
  std::int64_t tmrca = 0;
};

// Reseeds from the clock, then follows the n copies back to their MRCA.
// Generations in which every lineage picks a parent of its own change
// nothing, so they are passed over at once: with k lineages among 2Ne copies
// a generation brings a merger with chance
// p_k = 1 - (1 - 1/2Ne)(1 - 2/2Ne) ... (1 - (k-1)/2Ne), the wait for it is
// geometric, and in that generation the parents are drawn one lineage after
// another given that two of them share one.
Genealogy SimulateGenealogy(Random& random, int lineages, int effective_size);

// The lineages `generation` generations back, after that generation's
// mergers: the MRCA alone once it is reached.
std::vector<int> LineagesAt(const Genealogy& genealogy, std::int64_t generation);

// The chance that k lineages find exactly j distinct parents among `copies`
// gene copies, for j = 0 .. k: copies!/(copies - j)! S(k, j) / copies^k.
std::vector<double> ParentCountLaw(int lineages, std::int64_t copies);

// The expected time to the MRCA in the model simulated here, from the chain
// on the number of lineages that ParentCountLaw drives.
double ExactExpectedTmrca(int lineages, int effective_size);
// Kingman's coalescent, the large-population limit: 4Ne (1 - 1/n).
double KingmanExpectedTmrca(int lineages, int effective_size);

// The runs of one n and Ne.
struct CoalescenceRecord {
  CoalescenceSettings settings;
  std::vector<CoalescentMerger> mergers;
  std::int64_t tmrca = 0;
};
struct CoalescenceTally {
  int lineages = 0;
  int effective_size = 0;
  std::vector<CoalescenceRecord> runs;

  std::vector<std::int64_t> Times() const;
  // None before the first run.
  std::optional<double> MeanTmrca() const;
};

// Every run since the window opened or was cleared, in tallies: a change of
// n or Ne starts a new one, so that no mean mixes two settings.
struct CoalescenceHistory {
  std::vector<CoalescenceTally> tallies;

  // True when the run starts a new tally after one of other settings.
  bool Add(const CoalescenceSettings& settings, const Genealogy& genealogy);
  bool Empty() const { return tallies.empty(); }
  // The tally the last run went to; an empty one before the first run.
  const CoalescenceTally& Current() const;
};

// The label texts: this run's time, the lineages left at G when G falls
// short of the MRCA (else nothing), the tally's mean time (empty before the
// first run) and the two expectations.
std::string TmrcaText(const Genealogy& genealogy);
std::string RemainingText(const Genealogy& genealogy, std::int64_t generations);
std::string MeanTmrcaText(const CoalescenceTally& tally, char decimal = '.');
std::string ExactTmrcaText(int lineages, int effective_size, char decimal = '.');
std::string KingmanTmrcaText(int lineages, int effective_size, char decimal = '.');

// pct_tree: the tips along the bottom, time going up to the MRCA or to G,
// whichever comes first, each merger a node at its generation, branches as
// lines, and a tick on the time axis every `increments` generations (none
// for 0; every second, fifth ... when more than kCoalescenceMaxTicks would
// crowd the axis). When G falls short, the lineages left run up to it and the
// text over the tree says how many there are and when the MRCA came.
void DrawGenealogy(const Genealogy& genealogy, std::int64_t generations, double increments,
                   PlotSurface& pct_tree);

// The tally's times in twenty bins of `width` generations over 0 .. span, a
// round number that holds every time and twice either expectation.
struct TmrcaBins {
  double span = 0;
  double width = 0;
  std::vector<int> counts;
};
TmrcaBins BinTmrca(const CoalescenceTally& tally);

// pct_hist: the tally's times in twenty bins, Kingman's expectation marked in
// red, the exact one in green and the tally's mean in blue.
void DrawTmrcaHistogram(const CoalescenceTally& tally, PlotSurface& pct_hist);

// What the two plots show ("Copy data"): each merger drawn (up to generation
// G) as its node, generation and the nodes it joins, tips numbered 1 .. n and
// merger m n + m; the tally's bins. Empty before a run.
DataTable GenealogyTable(const Genealogy& genealogy, std::int64_t generations);
DataTable TmrcaHistogramTable(const CoalescenceTally& tally);

// "Save File": for each tally its n and Ne, runs, mean and both
// expectations, then one line per run with n, Ne, G, its time to the MRCA
// and each merger's generation and the number of lineages it joins.
std::string CoalescenceReport(const CoalescenceHistory& history, char decimal);
// The report's runs as one table, a row per merger: the run's number, n, Ne, G
// and time to the MRCA, then the merger's number, generation and the number of
// lineages it joins.
DataTable CoalescenceTable(const CoalescenceHistory& history);

}  // namespace maravel
