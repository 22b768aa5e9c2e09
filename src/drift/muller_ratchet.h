#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"
#include "common/stepped_job.h"
#include "drift/drift_texts.h"
#include "report/data_table.h"

namespace maravel {

// Muller's ratchet: N haploid chromosomes of L loci gather deleterious
// mutations, each multiplying its carrier's fitness by 1 - s, and reproduce
// by viability selection with random family sizes. The run keeps, for every
// generation, how many chromosomes carry 0 .. 10 mutations; pct_muller shows
// one generation of it as bars on a user scale of left -1, top -0.05, width
// 13, height 1.1.

inline constexpr int kLoadClasses = 11;  // loads 0 .. 10 are counted
inline constexpr int kLargestFamily = 10;
inline constexpr double kMeanFamily = 1;

// A slice of chromosomes as bytes is capped so that a run cannot exhaust
// memory; what a run may cost in time is capped by kRatchetWorkBudget below.
inline constexpr std::int64_t kMaxRatchetCells = 4000000;

inline constexpr char kRatchetSizeMessage[] =
    "The population size must be between 1 and 32767. Please restart.";
inline constexpr char kRatchetLociMessage[] =
    "The number of loci must be between 1 and 32767. Please restart.";
inline constexpr char kRatchetSelectionMessage[] =
    "The selection coefficient cannot be over 1. Please restart.";
inline constexpr char kRatchetCellsMessage[] =
    "The population size times the number of loci cannot be over 4000000. Please restart.";

// What a run costs, counted in the operations that take its time. Units()
// weighs them by what each takes (about a tenth of a nanosecond a unit on a
// current desktop), and a run may take kRatchetWorkBudget units: about a
// second and a half, so that the window is never busy much longer.
struct RatchetWork {
  std::int64_t chromosomes = 0;  // chromosome-generations: loads, scan, copy call
  std::int64_t loci = 0;         // loci copied to offspring
  std::int64_t attempts = 0;     // placement draws (pairs of draws)
  std::int64_t keyed = 0;        // cells looked at to place mutations by keys
  std::int64_t Units() const;
};
inline constexpr std::int64_t kRatchetWorkBudget = 15000000000;

// The work every slice of N chromosomes of L loci costs whatever the draws.
RatchetWork RatchetGenerationWork(int haploids, int loci);

// The new mutations of every slice: `fixed` of them when m N is 1 or more,
// else one with the chance `chance` (a draw u <= chance), none otherwise.
struct RatchetMutationCount {
  std::int64_t fixed = 0;
  bool drawn = false;
  float chance = 0;
};
RatchetMutationCount RatchetMutationsPerSlice(int haploids, int loci, double m);

// The most work a run of G generations (G + 1 slices) counts, placing its
// mutations included, and so the most generations that fit a budget (0 ..
// 32767). The placements are bounded by their expected draws whatever the
// loci already mutated; the passes by keys, which take a cell's work each,
// by how full the chromosomes can have grown: in expectation no fuller than
// the mutations placed so far make them (selection only empties them), and
// here four standard deviations fuller. Once passes by keys become likely
// every slice is counted with one, and up to two are held in reserve for the
// unlikely ones before: more than that would take odds of a billion to one.
// So a run the check accepts is not stopped by the budget unless its
// chromosomes fill far faster than drift lets them.
std::int64_t RatchetWorkBound(int haploids, int loci, double m, int generations);
int RatchetGenerationsWithin(int haploids, int loci, double m,
                             std::int64_t budget = kRatchetWorkBudget);

// The refusal of a run longer than the budget allows: before it starts, when
// its work bound is over budget, and, should its draws take it beyond the
// bound after all, when it passes the budget at generation `reached`.
std::string RatchetTooLongMessage(int generations_within);
std::string RatchetStoppedMessage(int reached, int generations);
// A run the work budget stopped, told as a refusal of its G: the focus goes
// to txt_generation, the boxes are kept.
[[nodiscard]] Refusals RatchetStopped(int reached, int generations);

// Factorial(n) = n! from a table rebuilt on every call (0 .. 170).
double Factorial(int n);
// 2.71828183^(-lambda) lambda^x / x!.
double poisson(int x, double lambda);
// F(k) = poisson(0, mean) + ... + poisson(k, mean) for k = 0 .. largest.
std::vector<double> cumprobfamsize(double mean, int largest);

// The law of one family-size draw u' against F: `steps[k]` of the 2^24
// single-precision draws give the family size k = t' - 1, t' the first of
// 1 .. 10 with u' <= F(t'); `keep` draws find no such t' (the family size
// then stays as it was).
struct FamilySizeLaw {
  std::array<std::int64_t, kLargestFamily> steps{};
  std::int64_t keep = 0;
};
FamilySizeLaw RatchetFamilySizeLaw();
// The family size of one draw, u' given as its step k (u' = k 2^-24); -1 for
// a draw that finds no t'.
int FamilySizeOfStep(const FamilySizeLaw& law, std::int64_t step);

// round(u (n - 1) + 1) in single precision, ties to even: the individual (or
// locus) a placement draw hits.
int RatchetIndex(float u, int n);
// How many of the 2^24 draws hit each index 1 .. n (entry 0 unused).
std::vector<std::int64_t> RatchetIndexSteps(int n);
// How many of the 2^24 draws u pass "fitness, in single precision, is at least u".
std::int64_t RatchetAcceptSteps(double fitness);

// One slice of chromosomes: cell (i, j) is 1 when locus j of individual i
// carries a mutation; individuals and loci count from 1.
struct RatchetGrid {
  RatchetGrid(int individuals, int loci);
  int individuals;
  int loci;
  std::vector<std::uint8_t> cells;
  std::vector<std::int32_t> load;  // per individual, entry 0 unused
  std::int64_t mutated = 0;

  std::uint8_t& At(int i, int j) {
    return cells[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(loci) +
                 static_cast<std::size_t>(j - 1)];
  }
  std::int64_t FreeCells() const { return static_cast<std::int64_t>(individuals) * loci - mutated; }
  void Mutate(int i, int j);
};

// The hit counts of the placement draws for individuals and loci.
struct PlacementWeights {
  std::vector<std::int64_t> individual;
  std::vector<std::int64_t> locus;
};
PlacementWeights RatchetPlacementWeights(int individuals, int loci);

enum class PlacementMethod {
  kAuto,  // draws as placements are made, exponential keys once the grid is nearly full
  kKeys,  // exponential keys from the start (for tests)
};

// Places `count` new mutations the way the placement draws do: a pair of
// draws (individual, locus) is made again until it hits a free cell, so each
// mutation lands on a free cell with probability proportional to its hit
// count, one after another. Once a placement needs many attempts, the
// mutations still to place are chosen at once by Efraimidis and Spirakis's
// exponential keys, which give successive weighted choices the same law.
// Stops early when every cell carries a mutation; returns the number placed.
// The attempts and the cells looked at are added to `work`.
std::int64_t PlaceMutations(RatchetGrid& grid, std::int64_t count, const PlacementWeights& weights,
                            Random& random, PlacementMethod method = PlacementMethod::kAuto,
                            RatchetWork* work = nullptr);

// Fills offspring slots 1 .. N with parents, `parents` sized N + 1. The scan
// visits candidates first, first + 1, ... cyclically; a candidate reproduces
// when a draw passes its acceptance (accept_steps[c] of 2^24) and then fills
// the next k free slots, k from `law`. Visits that fill nothing are not
// walked: candidates are banded by acceptance within a factor of two, each
// band skips in one geometric draw to its next proposal at its largest
// acceptance, each proposal kept at the candidate's own, and the earliest
// proposal of all bands comes next. A generation so costs about as many steps
// as it has families, however rare the fit chromosomes are. Returns the
// parent of slot N. Every accept_steps[c] must be in 0 .. 2^24 with at least
// one above 0.
int RatchetReproduce(const std::vector<std::int64_t>& accept_steps, int first,
                     const FamilySizeLaw& law, Random& random, std::vector<int>& parents);

struct RatchetParameters {
  int haploids = 0;     // N
  int loci = 0;         // L
  double s = 0;         // selection coefficient per mutation
  double m = 0;         // mutation chance per chromosome and generation
  int generations = 0;  // G
};

// Every refused input in box order (txt_haploid, txt_loci, txt_s,
// txt_generation), each box emptied; the limit on N L (on txt_haploid), then
// the work budget (on txt_generation), are checked once the boxes themselves
// pass, and keep the boxes, as they concern several. Empty when the run may
// start, and then `accepted` is filled.
[[nodiscard]] Refusals CheckRatchetInputs(std::optional<std::int16_t> haploids,
                                          std::optional<std::int16_t> loci, double s, double m,
                                          std::optional<std::int16_t> generations,
                                          RatchetParameters* accepted = nullptr);

// The run's LoadHistogram, g = 0 .. G by load class 0 .. 10, row 0 the
// starting population with its first mutations, and how many mutations were
// placed in each slice t = 1 .. G + 1. A run stopped by the work budget holds
// no histogram and tells the generation it had reached.
struct RatchetResult {
  int haploids = 0;
  int generations = 0;
  std::vector<std::int32_t> histogram;
  std::vector<std::int64_t> placed;
  RatchetWork work;
  // Stopped by the work budget after this many generations.
  std::optional<int> stopped_after;

  bool HasRun() const { return haploids > 0 && !stopped_after; }
  std::int32_t LoadHistogram(int g, int k) const {
    return histogram[static_cast<std::size_t>(g) * kLoadClasses + static_cast<std::size_t>(k)];
  }
};

// Reseeds from the clock and runs G + 1 slices; `on_generation` gets the
// progress value after each reproduction (1 .. G). Once the work done passes
// `budget` the run stops.
RatchetResult RunRatchet(const RatchetParameters& parameters, Random& random,
                         const std::function<void(int)>& on_generation = {},
                         std::int64_t budget = kRatchetWorkBudget);

// RunRatchet as a job: the first step reseeds and sets up, each further step
// is one slice (placements, loads, reproduction); the result is the owner's
// once the job is finished. Its progress is the generations reproduced.
class RatchetRun : public SteppedJob {
 public:
  RatchetRun(const RatchetParameters& parameters, Random& random,
             std::int64_t budget = kRatchetWorkBudget);
  ~RatchetRun() override;

  bool Finished() const override;
  void Step() override;
  std::int64_t Progress() const override;
  RatchetResult TakeResult();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// What the chart says of a generation none of whose chromosomes falls in a
// load class drawn.
inline constexpr char kRatchetAllBeyondClasses[] =
    "Every chromosome carries more than 10 mutations";

void SetRatchetScale(PlotSurface& pct_muller);
// One generation of a run: the share of the N chromosomes in each load class
// 0 .. 10 as bars in RGB(100, 50, 100), the classes numbered under them, a
// count scale from 0 to N on the left and "Generation g" over them; when
// every chromosome carries more than 10 mutations the flat bars are
// explained by kRatchetAllBeyondClasses across the middle. A generation
// outside the run draws nothing.
void DrawLoadBars(const RatchetResult& result, int generation, PlotSurface& pct_muller);
// What those bars stand for ("Copy data"): the chromosomes carrying 0 .. 10
// mutations at that generation; no rows for a generation outside the run.
DataTable LoadClassTable(const RatchetResult& result, int generation);
// Items of earlier, longer runs stay in the pick list; the last run has no
// bars beyond its own G, which is told plainly (information, no box).
[[nodiscard]] Refusals CheckPickedGeneration(const RatchetResult& result, int generation);
// The pick-list items of a run of G generations: 0, 20, 40, ... and G.
std::vector<std::string> RatchetPickItems(int generations);

}  // namespace maravel
