#include "drift/muller_ratchet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

#include "common/uniform_steps.h"
#include "report/number_format.h"

namespace maravel {
namespace {

constexpr Rgb kBar{100, 50, 100};
constexpr Rgb kBlack{0, 0, 0};
// Label widths in user units: a digit of the plot's 8.25-point font is about
// 6 pixels, a letter on average a little less, and a unit 35 pixels wide.
constexpr double kDigitWidth = 0.175;
constexpr double kLetterWidth = 0.16;
// Placement draws tried for one mutation before the rest are placed by keys:
// by then fewer than about one cell in ten (by weight) is free.
constexpr int kPlacementAttempts = 24;

// Work units (a tenth of a nanosecond each on a current desktop) of each
// counted operation, fitted to the runs of bench/drift_extra_bench: a
// chromosome-generation (loads, histogram, banding, its share of the scan and
// the copy call), a locus copied, a placement attempt, a cell looked at to
// place by keys.
constexpr std::int64_t kChromosomeUnits = 330;
constexpr std::int64_t kLocusUnits = 1;
constexpr std::int64_t kAttemptUnits = 150;
constexpr std::int64_t kKeyedUnits = 60;

// The first draw step k whose index is at least `index`: indices grow with k.
std::int64_t FirstStepReaching(int index, int n) {
  std::int64_t low = 0, high = kUniformSteps;
  while (low < high) {
    const std::int64_t mid = (low + high) / 2;
    const float u = static_cast<float>(mid) / static_cast<float>(kUniformSteps);
    if (RatchetIndex(u, n) >= index) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

std::int64_t PlaceByKeys(RatchetGrid& grid, std::int64_t count, const PlacementWeights& weights,
                         Random& random, RatchetWork* work) {
  if (work != nullptr) work->keyed += static_cast<std::int64_t>(grid.individuals) * grid.loci;
  struct Keyed {
    double key;
    std::int32_t cell;
  };
  if (count >= grid.FreeCells()) {
    // Every free cell gets one, whatever the order: no keys are needed.
    const std::int64_t free = grid.FreeCells();
    for (int i = 1; i <= grid.individuals; ++i) {
      for (int j = 1; j <= grid.loci; ++j) {
        if (grid.At(i, j) == 0) grid.Mutate(i, j);
      }
    }
    return free;
  }
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(grid.FreeCells()));
  for (int i = 1; i <= grid.individuals; ++i) {
    const auto wi = static_cast<double>(weights.individual[static_cast<std::size_t>(i)]);
    for (int j = 1; j <= grid.loci; ++j) {
      if (grid.At(i, j) != 0) continue;
      const double w = wi * static_cast<double>(weights.locus[static_cast<std::size_t>(j)]);
      // A cell no draw can hit is never chosen.
      if (!(w > 0)) continue;
      const double u = 1 - random.UniformDouble();  // (0, 1]
      keyed.push_back({-std::log(u) / w, (i - 1) * grid.loci + (j - 1)});
    }
  }
  const auto chosen = static_cast<std::size_t>(
      std::min<std::int64_t>(count, static_cast<std::int64_t>(keyed.size())));
  if (chosen < keyed.size()) {
    std::nth_element(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(chosen),
                     keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  }
  for (std::size_t n = 0; n < chosen; ++n) {
    grid.Mutate(keyed[n].cell / grid.loci + 1, keyed[n].cell % grid.loci + 1);
  }
  return static_cast<std::int64_t>(chosen);
}

// Candidates whose acceptances lie within a factor of two share a band: a
// band's visits are proposed at its largest acceptance and each is kept at
// the candidate's own, so at least half of the proposals are kept.
constexpr int kBands = 25;  // acceptances 1 .. 2^24

int BandOf(std::int64_t accept) {
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(accept))) - 1;
}

// What one reproduction scan keeps between generations, so that a run does
// not allocate every generation.
struct ScanBuffers {
  // Per band: where its members start in `member`, how many there are, its
  // largest acceptance, and its next proposal: the member index (from the
  // scan's start, round after round) as whole rounds and a member within the
  // round.
  struct BandClock {
    int begin = 0;
    int size = 0;
    std::int64_t largest = 0;
    double log_failure = 0;  // log(1 - chance of a proposal at a visit)
    std::int64_t rounds = 0;
    int index = 0;
  };
  std::array<BandClock, kBands> clocks;
  std::vector<int> member;                     // candidates grouped by band, in scan order
  std::vector<int> offset;                     // their steps from the scan's start within a round
  using Visit = std::pair<std::int64_t, int>;  // visit time, band
  std::vector<Visit> upcoming;                 // a min-heap on the visit time
};

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// Moves a band's next proposal `skip` members further on.
void Advance(ScanBuffers::BandClock& clock, std::int64_t skip) {
  const std::int64_t index = clock.index + skip;
  if (index < clock.size) {
    clock.index = static_cast<int>(index);
    return;
  }
  const std::int64_t wraps = index / clock.size;
  clock.rounds = clock.rounds < kNever - wraps ? clock.rounds + wraps : kNever;
  clock.index = static_cast<int>(index % clock.size);
}

std::int64_t VisitTime(const ScanBuffers& buffers, const ScanBuffers::BandClock& clock, int n) {
  if (clock.rounds > (kNever - n) / n) return kNever;
  return clock.rounds * n + buffers.offset[static_cast<std::size_t>(clock.begin + clock.index)];
}

// The heap's top replaced by `visit`, sifted down into place.
void ReplaceEarliest(std::vector<ScanBuffers::Visit>& heap, ScanBuffers::Visit visit) {
  const std::size_t size = heap.size();
  std::size_t at = 0;
  while (true) {
    std::size_t child = 2 * at + 1;
    if (child >= size) break;
    if (child + 1 < size && heap[child + 1] < heap[child]) ++child;
    if (!(heap[child] < visit)) break;
    heap[at] = heap[child];
    at = child;
  }
  heap[at] = visit;
}

int Reproduce(const std::vector<std::int64_t>& accept_steps, int first, const FamilySizeLaw& law,
              Random& random, std::vector<int>& parents, ScanBuffers& buffers) {
  const int n = static_cast<int>(accept_steps.size()) - 1;
  auto& clocks = buffers.clocks;
  clocks.fill({});
  for (int c = 1; c <= n; ++c) {
    const std::int64_t accept = accept_steps[static_cast<std::size_t>(c)];
    if (accept <= 0) continue;  // never reproduces
    ScanBuffers::BandClock& clock = clocks[static_cast<std::size_t>(BandOf(accept))];
    ++clock.size;
    clock.largest = std::max(clock.largest, accept);
  }
  std::array<int, kBands> fill{};
  int begin = 0;
  for (int b = 0; b < kBands; ++b) {
    clocks[static_cast<std::size_t>(b)].begin = begin;
    fill[static_cast<std::size_t>(b)] = begin;
    begin += clocks[static_cast<std::size_t>(b)].size;
  }
  // Each band's members in the order the scan meets them from `first`: the
  // visit of a member comes rounds n + offset steps after the scan starts.
  buffers.member.resize(static_cast<std::size_t>(begin));
  buffers.offset.resize(static_cast<std::size_t>(begin));
  for (int d = 0; d < n; ++d) {
    const int c = (first - 1 + d) % n + 1;
    const std::int64_t accept = accept_steps[static_cast<std::size_t>(c)];
    if (accept <= 0) continue;
    const auto at = static_cast<std::size_t>(fill[static_cast<std::size_t>(BandOf(accept))]++);
    buffers.member[at] = c;
    buffers.offset[at] = d;
  }

  // A visit fills slots when its draw passes and the family is not empty;
  // the family is then drawn among the non-empty sizes.
  const std::int64_t empty_family = law.steps[0];
  const std::int64_t nonempty = kUniformSteps - empty_family;
  auto& upcoming = buffers.upcoming;
  upcoming.clear();
  for (int b = 0; b < kBands; ++b) {
    ScanBuffers::BandClock& clock = clocks[static_cast<std::size_t>(b)];
    if (clock.size == 0) continue;
    // Both factors are at most 2^24: their product over 2^48 is exact.
    const double chance =
        static_cast<double>(clock.largest) * static_cast<double>(nonempty) * 0x1p-48;
    clock.log_failure = std::log1p(-chance);
    Advance(clock, GeometricFailuresFromLog(random, clock.log_failure));
    upcoming.push_back({VisitTime(buffers, clock, n), b});
  }
  std::make_heap(upcoming.begin(), upcoming.end(), std::greater<>());

  int filled = 0;
  int family = 0;
  while (filled < n && !upcoming.empty()) {
    ScanBuffers::BandClock& clock = clocks[static_cast<std::size_t>(upcoming.front().second)];
    const int c = buffers.member[static_cast<std::size_t>(clock.begin + clock.index)];
    const std::int64_t accept = accept_steps[static_cast<std::size_t>(c)];
    if (accept == clock.largest || UniformStepBelow(random, clock.largest) < accept) {
      const int k = FamilySizeOfStep(law, empty_family + UniformStepBelow(random, nonempty));
      if (k >= 0) family = k;
      for (int slot = 0; slot < family && filled < n; ++slot) {
        parents[static_cast<std::size_t>(++filled)] = c;
      }
    }
    Advance(clock, 1 + GeometricFailuresFromLog(random, clock.log_failure));
    ReplaceEarliest(upcoming, {VisitTime(buffers, clock, n), upcoming.front().second});
  }
  return parents[static_cast<std::size_t>(n)];
}

}  // namespace

double Factorial(int n) {
  double table[171];
  table[0] = 1;
  table[1] = 1;
  const int last = std::clamp(n, 0, 170);
  for (int i = 2; i <= last; ++i) table[i] = i * table[i - 1];
  return table[last];
}

double poisson(int x, double lambda) {
  return std::pow(2.71828183, -lambda) * std::pow(lambda, x) / Factorial(x);
}

std::vector<double> cumprobfamsize(double mean, int largest) {
  std::vector<double> cumulative(static_cast<std::size_t>(std::max(largest, 0)) + 1);
  double sum = 0;
  for (int k = 0; k <= largest; ++k) {
    sum += poisson(k, mean);
    cumulative[static_cast<std::size_t>(k)] = sum;
  }
  return cumulative;
}

FamilySizeLaw RatchetFamilySizeLaw() {
  const std::vector<double> cumulative = cumprobfamsize(kMeanFamily, kLargestFamily);
  FamilySizeLaw law;
  std::int64_t below = 0;
  for (int t = 1; t <= kLargestFamily; ++t) {
    const std::int64_t reached = UniformStepsAtMost(cumulative[static_cast<std::size_t>(t)]);
    law.steps[static_cast<std::size_t>(t - 1)] = std::max<std::int64_t>(reached - below, 0);
    below = std::max(below, reached);
  }
  law.keep = kUniformSteps - below;
  return law;
}

int FamilySizeOfStep(const FamilySizeLaw& law, std::int64_t step) {
  std::int64_t bound = 0;
  for (int k = 0; k < kLargestFamily; ++k) {
    bound += law.steps[static_cast<std::size_t>(k)];
    if (step < bound) return k;
  }
  return -1;
}

int RatchetIndex(float u, int n) {
  const float scaled = u * static_cast<float>(n - 1);
  const float shifted = scaled + 1.0f;
  return static_cast<int>(std::nearbyint(shifted));
}

std::vector<std::int64_t> RatchetIndexSteps(int n) {
  std::vector<std::int64_t> steps(static_cast<std::size_t>(n) + 1);
  std::int64_t start = FirstStepReaching(1, n);
  for (int i = 1; i <= n; ++i) {
    const std::int64_t next = i == n ? kUniformSteps : FirstStepReaching(i + 1, n);
    steps[static_cast<std::size_t>(i)] = next - start;
    start = next;
  }
  return steps;
}

std::int64_t RatchetAcceptSteps(double fitness) {
  return UniformStepsAtMost(static_cast<float>(fitness));
}

RatchetGrid::RatchetGrid(int individuals_, int loci_)
    : individuals(individuals_),
      loci(loci_),
      cells(static_cast<std::size_t>(individuals_) * static_cast<std::size_t>(loci_)),
      load(static_cast<std::size_t>(individuals_) + 1) {}

void RatchetGrid::Mutate(int i, int j) {
  At(i, j) = 1;
  ++load[static_cast<std::size_t>(i)];
  ++mutated;
}

PlacementWeights RatchetPlacementWeights(int individuals, int loci) {
  return {RatchetIndexSteps(individuals), RatchetIndexSteps(loci)};
}

std::int64_t PlaceMutations(RatchetGrid& grid, std::int64_t count, const PlacementWeights& weights,
                            Random& random, PlacementMethod method, RatchetWork* work) {
  std::int64_t placed = 0;
  std::int64_t attempts = 0;
  if (method == PlacementMethod::kAuto && count < grid.FreeCells()) {
    while (placed < count && grid.FreeCells() > 0) {
      bool hit = false;
      for (int attempt = 0; attempt < kPlacementAttempts && !hit; ++attempt) {
        ++attempts;
        const int i = RatchetIndex(random.Uniform(), grid.individuals);
        const int j = RatchetIndex(random.Uniform(), grid.loci);
        if (grid.At(i, j) == 0) {
          grid.Mutate(i, j);
          hit = true;
        }
      }
      if (!hit) break;
      ++placed;
    }
  }
  if (work != nullptr) work->attempts += attempts;
  if (placed < count && grid.FreeCells() > 0) {
    placed += PlaceByKeys(grid, count - placed, weights, random, work);
  }
  return placed;
}

int RatchetReproduce(const std::vector<std::int64_t>& accept_steps, int first,
                     const FamilySizeLaw& law, Random& random, std::vector<int>& parents) {
  ScanBuffers buffers;
  return Reproduce(accept_steps, first, law, random, parents, buffers);
}

std::int64_t RatchetWork::Units() const {
  return chromosomes * kChromosomeUnits + loci * kLocusUnits + attempts * kAttemptUnits +
         keyed * kKeyedUnits;
}

RatchetWork RatchetGenerationWork(int haploids, int loci) {
  RatchetWork work;
  work.chromosomes = haploids;
  work.loci = static_cast<std::int64_t>(haploids) * loci;
  return work;
}

RatchetMutationCount RatchetMutationsPerSlice(int haploids, int loci, double m) {
  const std::int64_t cells = static_cast<std::int64_t>(haploids) * loci;
  const double expected = m * haploids;
  RatchetMutationCount count;
  if (expected >= 1) {
    count.fixed = expected >= static_cast<double>(cells)
                      ? cells
                      : static_cast<std::int64_t>(std::nearbyint(expected));
  }
  // Below one (and not a number) nothing is fixed; only below one is drawn.
  count.drawn = expected < 1;
  count.chance = static_cast<float>(expected);
  return count;
}

namespace {

// The expected draws of a slice placing `count` mutations, whatever the loci
// already mutated: while a share x of the draws (by weight) hits free loci,
// a placement takes at most 1/x draws on average; once less is free, every
// draw misses with chance at least q = 1 - x, and the draws end no later
// than the first kPlacementAttempts misses in a row of such draws, expected
// after (1 - q^a) / (x q^a) of them. The best x of a grid gives the bound.
double PlacementDrawsBound(std::int64_t count) {
  const auto k = static_cast<double>(count);
  double bound = kPlacementAttempts * k;
  for (int step = 1; step < 1000; ++step) {
    const double x = step / 1000.0;
    const double misses = std::pow(1 - x, kPlacementAttempts);
    bound = std::min(bound, k / x + (1 - misses) / (x * misses));
  }
  return bound;
}

// How far the mean load of a neutral population strays from the mutations
// placed per chromosome, relative to them: sigma / sqrt(2 a) while the
// chromosomes still descend from many ancestors (a mutations a slice, sigma
// the spread of a chromosome's offspring, about 1 in runs, taken as 1.5),
// and at most a Poisson spread 1 / sqrt(load) later on. The bound allows
// kLoadDeviations of them.
constexpr double kLoadSpreadPerSlice = 1.5 / 1.4142135623730951;
constexpr double kLoadDeviations = 4;
// Passes by keys that are left uncounted may be expected this often in a
// run: two held in reserve then cover them but with odds of a billion to one
// (chance^3 / 3! < 1e-9).
constexpr double kUncountedKeyedChance = 1.8e-3;
constexpr double kKeyedOdds = 1e-9;
// A run's draws stray above their expected number by chance: a tenth more
// and a hundred draws cover that.
constexpr double kDrawsMargin = 1.1;
constexpr double kDrawsSlack = 100;

// The passes by keys to hold for uncounted ones whose chances sum to
// `chance`: more than r of them come with chance below chance^(r+1)/(r+1)!.
int KeyedReserve(double chance) {
  int reserve = 0;
  for (double tail = chance; tail > kKeyedOdds; tail *= chance / (reserve + 1)) ++reserve;
  return reserve;
}

// RatchetWorkBound slice after slice.
class WorkBoundWalk {
 public:
  WorkBoundWalk(int haploids, int loci, double m)
      : m_haploids(haploids),
        m_cells(static_cast<double>(haploids) * loci),
        m_fixed(RatchetGenerationWork(haploids, loci).Units()) {
    const RatchetMutationCount count = RatchetMutationsPerSlice(haploids, loci, m);
    if (!count.drawn) {
      m_most = count.fixed;
      m_mean = static_cast<double>(count.fixed);
    } else if (const std::int64_t steps = UniformStepsAtMost(count.chance); steps > 0) {
      m_most = 1;
      m_mean = static_cast<double>(steps) / kUniformSteps;
    }
    if (m_most == 0) return;
    m_draws_bound = PlacementDrawsBound(m_most);
    // A cell's share of the draws is at most its share of the cells times
    // this (the first and last individuals and loci come up half as often).
    const auto most_steps = [](int n) {
      const std::vector<std::int64_t> steps = RatchetIndexSteps(n);
      return static_cast<double>(*std::max_element(steps.begin() + 1, steps.end())) * n /
             kUniformSteps;
    };
    m_weight_ratio = most_steps(haploids) * most_steps(loci);
  }

  void AddSlice() {
    const double placed = static_cast<double>(m_slices) * m_mean;
    ++m_slices;
    if (m_most == 0) return;
    const double load = placed / m_haploids;
    double spread = kLoadSpreadPerSlice / std::sqrt(m_mean);
    if (load > 0) spread = std::min(spread, 1 / std::sqrt(load));
    const double mutated = std::min(1.0, placed / m_cells * (1 + kLoadDeviations * spread));
    // The share of the draws that can miss by the end of the slice.
    const double missed =
        std::min(1.0, m_weight_ratio * (mutated + static_cast<double>(m_most) / m_cells));
    m_draws += missed < 1 ? std::min(m_draws_bound, static_cast<double>(m_most) / (1 - missed))
                          : m_draws_bound;
    if (!m_counting_keyed) {
      // Each placement turns to keys after kPlacementAttempts misses.
      const double chance =
          std::min(1.0, static_cast<double>(m_most) * std::pow(missed, kPlacementAttempts));
      if (m_uncounted_keyed + chance > kUncountedKeyedChance) {
        m_counting_keyed = true;
      } else {
        m_uncounted_keyed += chance;
      }
    }
    if (m_counting_keyed) ++m_keyed_passes;
  }

  std::int64_t Units() const {
    RatchetWork placing;
    if (m_most > 0) {
      placing.attempts = static_cast<std::int64_t>(std::ceil(kDrawsMargin * m_draws + kDrawsSlack));
      placing.keyed =
          (m_keyed_passes + KeyedReserve(m_uncounted_keyed)) * static_cast<std::int64_t>(m_cells);
    }
    return m_fixed * m_slices + placing.Units();
  }

 private:
  int m_haploids;
  double m_cells;
  std::int64_t m_fixed;
  std::int64_t m_most = 0;  // mutations a slice places at most
  double m_mean = 0;        // and on average
  double m_draws_bound = 0;
  double m_weight_ratio = 1;
  int m_slices = 0;
  double m_draws = 0;
  double m_uncounted_keyed = 0;
  bool m_counting_keyed = false;
  std::int64_t m_keyed_passes = 0;
};

}  // namespace

std::int64_t RatchetWorkBound(int haploids, int loci, double m, int generations) {
  WorkBoundWalk walk(haploids, loci, m);
  for (int slice = 0; slice <= generations; ++slice) walk.AddSlice();
  return walk.Units();
}

int RatchetGenerationsWithin(int haploids, int loci, double m, std::int64_t budget) {
  WorkBoundWalk walk(haploids, loci, m);
  walk.AddSlice();
  if (walk.Units() > budget) return 0;
  // G generations run G + 1 slices of placements and loads.
  for (int generations = 1; generations <= 32767; ++generations) {
    walk.AddSlice();
    if (walk.Units() > budget) return generations - 1;
  }
  return 32767;
}

std::string RatchetTooLongMessage(int generations_within) {
  if (generations_within < 1) {
    return "With this population size and number of loci even one generation would take too "
           "long. Please lower the population size.";
  }
  return "With this population size, number of loci and mutation chance a run can have at most " +
         NumberText(generations_within) + " generations. Please lower the number of generations.";
}

std::string RatchetStoppedMessage(int reached, int generations) {
  if (reached < 1) {
    return "This run would take too long and was stopped in its first generation. Please lower "
           "the population size.";
  }
  return "This run would take too long and was stopped after " + NumberText(reached) + " of " +
         NumberText(generations) + " generations. Please lower the number of generations below " +
         NumberText(reached) + ".";
}

Refusals CheckPickedGeneration(const RatchetResult& result, int generation) {
  if (generation <= result.generations) return {};
  return {Refusal{{},
                  "The last run has only " + std::to_string(result.generations) + " generations.",
                  Tone::kInformation}};
}

Refusals RatchetStopped(int reached, int generations) {
  return {Refusal{{"txt_generation"},
                  RatchetStoppedMessage(reached, generations),
                  Tone::kWarning,
                  false,
                  true}};
}

Refusals CheckRatchetInputs(std::optional<std::int16_t> haploids, std::optional<std::int16_t> loci,
                            double s, double m, std::optional<std::int16_t> generations,
                            RatchetParameters* accepted) {
  Refusals refusals;
  if (!haploids || *haploids <= 0) {
    refusals.push_back({{"txt_haploid"}, kRatchetSizeMessage});
  }
  if (!loci || *loci <= 0) refusals.push_back({{"txt_loci"}, kRatchetLociMessage});
  // Over 1, fitnesses turn negative and a population whose every chromosome
  // has an odd load could never fill its offspring slots.
  if (!(s <= 1) || !std::isfinite(s)) {
    refusals.push_back({{"txt_s"}, kRatchetSelectionMessage});
  }
  if (!generations || *generations <= 0) {
    refusals.push_back({{"txt_generation"}, kGenerationsRangeMessage});
  }
  if (!refusals.empty()) return refusals;

  const std::int64_t cells = static_cast<std::int64_t>(*haploids) * *loci;
  if (cells > kMaxRatchetCells) {
    refusals.push_back({{"txt_haploid"}, kRatchetCellsMessage, Tone::kWarning, false});
  } else if (RatchetWorkBound(*haploids, *loci, m, *generations) > kRatchetWorkBudget) {
    refusals.push_back({{"txt_generation"},
                        RatchetTooLongMessage(RatchetGenerationsWithin(*haploids, *loci, m)),
                        Tone::kWarning,
                        false});
  }
  if (refusals.empty() && accepted != nullptr) {
    *accepted = {*haploids, *loci, s, m, *generations};
  }
  return refusals;
}

struct RatchetRun::State {
  State(const RatchetParameters& p, Random& r, std::int64_t b)
      : parameters(p),
        random(r),
        budget(b),
        slice(p.haploids, p.loci),
        offspring(p.haploids, p.loci) {}

  RatchetParameters parameters;
  Random& random;
  std::int64_t budget;
  RatchetResult result;
  FamilySizeLaw law;
  PlacementWeights weights;
  RatchetGrid slice;
  RatchetGrid offspring;
  std::vector<int> parents;
  std::vector<std::int64_t> accept;
  // Acceptance by load, filled as loads appear.
  std::vector<std::int64_t> accept_by_load;
  RatchetWork each_generation;
  ScanBuffers scan;
  RatchetMutationCount mutations;
  int first = 1;
  int next_slice = 0;  // 0: the set-up step
  int reproduced = 0;
  bool finished = false;
};

RatchetRun::RatchetRun(const RatchetParameters& parameters, Random& random, std::int64_t budget)
    : m_state(std::make_unique<State>(parameters, random, budget)) {}

RatchetRun::~RatchetRun() = default;

bool RatchetRun::Finished() const { return m_state->finished; }

std::int64_t RatchetRun::Progress() const { return m_state->reproduced; }

RatchetResult RatchetRun::TakeResult() { return std::move(m_state->result); }

void RatchetRun::Step() {
  State& s = *m_state;
  if (s.finished) return;
  const int n = s.parameters.haploids;
  const int loci = s.parameters.loci;
  const int generations = s.parameters.generations;
  RatchetResult& result = s.result;
  if (s.next_slice == 0) {
    s.random.ReseedFromClock();
    result.haploids = n;
    result.generations = generations;
    result.histogram.assign(static_cast<std::size_t>(generations + 1) * kLoadClasses, 0);
    result.placed.assign(static_cast<std::size_t>(generations) + 1, 0);
    s.law = RatchetFamilySizeLaw();
    s.weights = RatchetPlacementWeights(n, loci);
    s.parents.assign(static_cast<std::size_t>(n) + 1, 0);
    s.accept.assign(static_cast<std::size_t>(n) + 1, 0);
    s.accept_by_load.assign(static_cast<std::size_t>(loci) + 1, -1);
    s.each_generation = RatchetGenerationWork(n, loci);
    s.mutations = RatchetMutationsPerSlice(n, loci, s.parameters.m);
    s.next_slice = 1;
    return;
  }

  const int t = s.next_slice;
  std::int64_t count = s.mutations.fixed;
  if (s.mutations.drawn) count = s.random.Uniform() <= s.mutations.chance ? 1 : 0;
  result.placed[static_cast<std::size_t>(t - 1)] =
      PlaceMutations(s.slice, count, s.weights, s.random, PlacementMethod::kAuto, &result.work);

  // Loads recorded at generation t - 1: row 0 holds the starting population.
  std::int32_t* row = &result.histogram[static_cast<std::size_t>(t - 1) * kLoadClasses];
  for (int i = 1; i <= n; ++i) {
    const std::int32_t load = s.slice.load[static_cast<std::size_t>(i)];
    if (load < kLoadClasses) ++row[load];
  }
  result.work.chromosomes += s.each_generation.chromosomes;
  result.work.loci += s.each_generation.loci;
  if (result.work.Units() > s.budget) {
    result.stopped_after = t - 1;
    result.histogram.clear();
    s.finished = true;
    return;
  }
  // The last slice's offspring would be discarded: it only records loads.
  if (t > generations) {
    s.finished = true;
    return;
  }

  for (int i = 1; i <= n; ++i) {
    const auto load = static_cast<std::size_t>(s.slice.load[static_cast<std::size_t>(i)]);
    if (s.accept_by_load[load] < 0) {
      s.accept_by_load[load] =
          RatchetAcceptSteps(std::pow(1 - s.parameters.s, static_cast<double>(load)));
    }
    s.accept[static_cast<std::size_t>(i)] = s.accept_by_load[load];
  }
  s.first = Reproduce(s.accept, s.first, s.law, s.random, s.parents, s.scan);

  s.offspring.mutated = 0;
  for (int i = 1; i <= n; ++i) {
    const int parent = s.parents[static_cast<std::size_t>(i)];
    std::memcpy(&s.offspring.At(i, 1), &s.slice.At(parent, 1), static_cast<std::size_t>(loci));
    s.offspring.load[static_cast<std::size_t>(i)] = s.slice.load[static_cast<std::size_t>(parent)];
    s.offspring.mutated += s.offspring.load[static_cast<std::size_t>(i)];
  }
  std::swap(s.slice, s.offspring);
  s.reproduced = t;
  s.next_slice = t + 1;
}

RatchetResult RunRatchet(const RatchetParameters& parameters, Random& random,
                         const std::function<void(int)>& on_generation, std::int64_t budget) {
  RatchetRun run(parameters, random, budget);
  std::int64_t shown = 0;
  while (!run.Finished()) {
    run.Step();
    if (on_generation && run.Progress() > shown) {
      shown = run.Progress();
      on_generation(static_cast<int>(shown));
    }
  }
  return run.TakeResult();
}

void SetRatchetScale(PlotSurface& pct_muller) { pct_muller.SetUserScale(-1, -0.05, 13, 1.1); }

void DrawLoadBars(const RatchetResult& result, int generation, PlotSurface& pct_muller) {
  if (!result.HasRun() || generation < 0 || generation > result.generations) return;
  pct_muller.SetDrawWidth(1);
  const auto n = static_cast<double>(result.haploids);
  for (int k = 0; k < kLoadClasses; ++k) {
    pct_muller.FillBox(k, 1 - result.LoadHistogram(generation, k) / n, k + 1, 1, kBar);
  }
  pct_muller.SetForeColor(kBlack);
  // The count scale fits left of the bars: an axis, a tick at 0 and at N,
  // each number ending just before its tick and centred on it.
  pct_muller.DrawLine(-0.03, 0, -0.03, 1, kBlack);
  for (const auto& [y, count] : {std::pair{1.0, 0}, std::pair{0.0, result.haploids}}) {
    pct_muller.DrawLine(-0.09, y, -0.03, y, kBlack);
    const std::string text = NumberText(count);
    pct_muller.MoveTo(-0.1 - kDigitWidth * static_cast<double>(text.size()), y - 0.02);
    pct_muller.PrintText(text);
  }
  for (int k = 0; k < kLoadClasses; ++k) {
    const std::string text = NumberText(k);
    pct_muller.MoveTo(k + 0.5 - kDigitWidth * static_cast<double>(text.size()) / 2, 1.004);
    pct_muller.PrintText(text);
  }
  const auto print_centred = [&](const std::string& text, double y) {
    pct_muller.MoveTo(kLoadClasses / 2.0 - kLetterWidth * static_cast<double>(text.size()) / 2, y);
    pct_muller.PrintText(text);
  };
  print_centred("Generation " + NumberText(generation), -0.049);
  std::int32_t shown = 0;
  for (int k = 0; k < kLoadClasses; ++k) shown += result.LoadHistogram(generation, k);
  if (shown == 0) print_centred(kRatchetAllBeyondClasses, 0.45);
}

DataTable LoadClassTable(const RatchetResult& result, int generation) {
  if (!result.HasRun() || generation < 0 || generation > result.generations) return {};
  DataTable table({"gen.", "mutations", "chromosomes"});
  for (int k = 0; k < kLoadClasses; ++k) {
    table.AddRow({std::int64_t{generation}, std::int64_t{k},
                  std::int64_t{result.LoadHistogram(generation, k)}});
  }
  return table;
}

std::vector<std::string> RatchetPickItems(int generations) {
  std::vector<std::string> items;
  for (int g = 0; g <= generations; g += 20) items.push_back(NumberText(g));
  if (generations % 20 != 0) items.push_back(NumberText(generations));
  return items;
}

}  // namespace maravel
