#include "drift/muller_ratchet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "drift/uniform_steps.h"
#include "report/number_format.h"

namespace maravel {
namespace {

constexpr Rgb kBar{100, 50, 100};
// Placement draws tried for one mutation before the rest are placed by keys:
// by then fewer than about one cell in ten (by weight) is free.
constexpr int kPlacementAttempts = 24;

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
                         Random& random) {
  struct Keyed {
    double key;
    std::int32_t cell;
  };
  if (count >= grid.FreeCells()) {
    // Every free cell gets one, whatever the order: no keys are needed.
    const std::int64_t free = grid.FreeCells();
    for (int i = 1; i <= grid.individuals; ++i) {
      for (int j = 1; j <= grid.loci; ++j) {
        if (grid.at(i, j) == 0) grid.Mutate(i, j);
      }
    }
    return free;
  }
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(grid.FreeCells()));
  for (int i = 1; i <= grid.individuals; ++i) {
    const auto wi = static_cast<double>(weights.individual[static_cast<std::size_t>(i)]);
    for (int j = 1; j <= grid.loci; ++j) {
      if (grid.at(i, j) != 0) continue;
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
  at(i, j) = 1;
  ++load[static_cast<std::size_t>(i)];
  ++mutated;
}

PlacementWeights RatchetPlacementWeights(int individuals, int loci) {
  return {RatchetIndexSteps(individuals), RatchetIndexSteps(loci)};
}

std::int64_t PlaceMutations(RatchetGrid& grid, std::int64_t count, const PlacementWeights& weights,
                            Random& random, PlacementMethod method) {
  std::int64_t placed = 0;
  if (method == PlacementMethod::kAuto && count < grid.FreeCells()) {
    while (placed < count && grid.FreeCells() > 0) {
      bool hit = false;
      for (int attempt = 0; attempt < kPlacementAttempts && !hit; ++attempt) {
        const int i = RatchetIndex(random.Uniform(), grid.individuals);
        const int j = RatchetIndex(random.Uniform(), grid.loci);
        if (grid.at(i, j) == 0) {
          grid.Mutate(i, j);
          hit = true;
        }
      }
      if (!hit) break;
      ++placed;
    }
  }
  if (placed < count && grid.FreeCells() > 0) {
    placed += PlaceByKeys(grid, count - placed, weights, random);
  }
  return placed;
}

int RatchetReproduce(const std::vector<std::int64_t>& accept_steps, int first,
                     const FamilySizeLaw& law, Random& random, std::vector<int>& parents) {
  const int n = static_cast<int>(accept_steps.size()) - 1;
  const std::int64_t largest = *std::max_element(accept_steps.begin() + 1, accept_steps.end());
  // A visit fills slots when its draw passes and the family is not empty;
  // proposals come with the largest acceptance, each kept at its own.
  const std::int64_t empty_family = law.steps[0];
  const std::int64_t nonempty = kUniformSteps - empty_family;
  const double proposal = static_cast<double>(largest) / static_cast<double>(kUniformSteps) *
                          static_cast<double>(nonempty) / static_cast<double>(kUniformSteps);
  int filled = 0;
  int family = 0;
  std::int64_t c = first - 1;  // from 0 here
  while (filled < n) {
    c = (c + GeometricFailures(random, proposal) % n) % n;
    const std::int64_t accept = accept_steps[static_cast<std::size_t>(c) + 1];
    if (UniformStepBelow(random, largest) < accept) {
      const std::int64_t step = empty_family + UniformStepBelow(random, nonempty);
      const int k = FamilySizeOfStep(law, step);
      if (k >= 0) family = k;
      for (int slot = 0; slot < family && filled < n; ++slot) {
        parents[static_cast<std::size_t>(++filled)] = static_cast<int>(c) + 1;
      }
    }
    c = (c + 1) % n;
  }
  return parents[static_cast<std::size_t>(n)];
}

std::vector<RatchetRefusal> CheckRatchetInputs(std::optional<std::int16_t> haploids,
                                               std::optional<std::int16_t> loci, double s, double m,
                                               std::optional<std::int16_t> generations,
                                               RatchetParameters* accepted) {
  std::vector<RatchetRefusal> refusals;
  if (!haploids || *haploids <= 0) {
    refusals.push_back({RatchetInput::kHaploid, kRatchetSizeMessage});
  }
  if (!loci || *loci <= 0) refusals.push_back({RatchetInput::kLoci, kRatchetLociMessage});
  // Over 1, fitnesses turn negative and a population whose every chromosome
  // has an odd load could never fill its offspring slots.
  if (!(s <= 1) || !std::isfinite(s)) {
    refusals.push_back({RatchetInput::kSelection, kRatchetSelectionMessage});
  }
  if (!generations || *generations <= 0) {
    refusals.push_back({RatchetInput::kGenerations, kRatchetGenerationsMessage});
  }
  if (!refusals.empty()) return refusals;

  const std::int64_t cells = static_cast<std::int64_t>(*haploids) * *loci;
  if (cells > kMaxRatchetCells) {
    refusals.push_back({RatchetInput::kHaploid, kRatchetCellsMessage, false});
  } else if (static_cast<std::int64_t>(*haploids) * *generations >
             kMaxRatchetChromosomeGenerations) {
    refusals.push_back({RatchetInput::kGenerations, kRatchetLengthMessage, false});
  } else if (cells * (*generations + 1) > kMaxRatchetWork) {
    refusals.push_back({RatchetInput::kGenerations, kRatchetWorkMessage, false});
  }
  if (refusals.empty() && accepted != nullptr) {
    *accepted = {*haploids, *loci, s, m, *generations};
  }
  return refusals;
}

RatchetResult RunRatchet(const RatchetParameters& parameters, Random& random,
                         const std::function<void(int)>& on_generation) {
  random.ReseedFromClock();
  const int n = parameters.haploids;
  const int loci = parameters.loci;
  const int generations = parameters.generations;
  const std::int64_t cells = static_cast<std::int64_t>(n) * loci;

  RatchetResult result;
  result.haploids = n;
  result.generations = generations;
  result.histogram.assign(static_cast<std::size_t>(generations + 1) * kLoadClasses, 0);
  result.placed.assign(static_cast<std::size_t>(generations) + 1, 0);

  const FamilySizeLaw law = RatchetFamilySizeLaw();
  const PlacementWeights weights = RatchetPlacementWeights(n, loci);
  RatchetGrid slice(n, loci);
  RatchetGrid offspring(n, loci);
  std::vector<int> parents(static_cast<std::size_t>(n) + 1);
  std::vector<std::int64_t> accept(static_cast<std::size_t>(n) + 1);
  // Acceptance by load, filled as loads appear.
  std::vector<std::int64_t> accept_by_load(static_cast<std::size_t>(loci) + 1, -1);

  const double expected = parameters.m * n;
  std::int64_t fixed_count = 0;
  if (expected >= 1) {
    fixed_count = expected >= static_cast<double>(cells)
                      ? cells
                      : static_cast<std::int64_t>(std::nearbyint(expected));
  }
  const auto chance = static_cast<float>(expected);

  int first = 1;
  for (int t = 1; t <= generations + 1; ++t) {
    std::int64_t count = fixed_count;
    if (expected < 1) count = random.Uniform() <= chance ? 1 : 0;
    result.placed[static_cast<std::size_t>(t - 1)] = PlaceMutations(slice, count, weights, random);

    // Loads recorded at generation t - 1; row 0 of the histogram stays empty.
    if (t >= 2) {
      std::int32_t* row = &result.histogram[static_cast<std::size_t>(t - 1) * kLoadClasses];
      for (int i = 1; i <= n; ++i) {
        const std::int32_t load = slice.load[static_cast<std::size_t>(i)];
        if (load < kLoadClasses) ++row[load];
      }
    }
    // The last slice's offspring would be discarded: it only records loads.
    if (t > generations) break;

    for (int i = 1; i <= n; ++i) {
      const auto load = static_cast<std::size_t>(slice.load[static_cast<std::size_t>(i)]);
      if (accept_by_load[load] < 0) {
        accept_by_load[load] =
            RatchetAcceptSteps(std::pow(1 - parameters.s, static_cast<double>(load)));
      }
      accept[static_cast<std::size_t>(i)] = accept_by_load[load];
    }
    first = RatchetReproduce(accept, first, law, random, parents);

    offspring.mutated = 0;
    for (int i = 1; i <= n; ++i) {
      const int parent = parents[static_cast<std::size_t>(i)];
      std::memcpy(&offspring.at(i, 1), &slice.at(parent, 1), static_cast<std::size_t>(loci));
      offspring.load[static_cast<std::size_t>(i)] = slice.load[static_cast<std::size_t>(parent)];
      offspring.mutated += offspring.load[static_cast<std::size_t>(i)];
    }
    std::swap(slice, offspring);
    if (on_generation) on_generation(t);
  }
  return result;
}

void SetRatchetScale(PlotSurface& pct_muller) { pct_muller.SetUserScale(-1, -0.05, 13, 1.1); }

void DrawLoadBars(const RatchetResult& result, int generation, PlotSurface& pct_muller) {
  if (!result.HasRun() || generation < 0 || generation > result.generations) return;
  pct_muller.SetDrawWidth(1);
  const auto n = static_cast<double>(result.haploids);
  for (int k = 0; k < kLoadClasses; ++k) {
    pct_muller.FillBox(k, 1 - result.LoadHistogram(generation, k) / n, k + 1, 1, kBar);
  }
}

std::vector<std::string> RatchetPickItems(int generations) {
  std::vector<std::string> items;
  for (int g = 0; g <= generations; g += 20) items.push_back(NumberText(g));
  return items;
}

}  // namespace maravel
