#include "drift/muller_ratchet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/chi_square.h"
#include "common/recording_surface.h"
#include "common/uniform_steps.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::FitCell;

float Draw(std::int64_t k) { return static_cast<float>(k) * 0x1p-24f; }

TEST(RatchetFamilyTest, PoissonTableWithTheTruncatedBase) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(5), 120);
  EXPECT_EQ(Factorial(10), 3628800);
  EXPECT_EQ(poisson(0, 1), 1 / 2.71828183);
  EXPECT_DOUBLE_EQ(poisson(3, 2), std::pow(2.71828183, -2) * 8 / 6);
  const std::vector<double> f = cumprobfamsize(1, 10);
  ASSERT_EQ(f.size(), 11u);
  double sum = 0;
  for (int k = 0; k <= 10; ++k) {
    sum += poisson(k, 1);
    EXPECT_EQ(f[static_cast<std::size_t>(k)], sum);
  }
  // The base is a little above e: the table stops short of 1.
  EXPECT_LT(f[10], 1);
  EXPECT_GT(f[10], 1 - 1e-7);
}

TEST(RatchetFamilyTest, FamilySizeLawCountsEveryDraw) {
  // The family size of each of the 2^24 draws, by the rule as stated.
  const std::vector<double> f = cumprobfamsize(1, 10);
  std::vector<std::int64_t> counts(kLargestFamily, 0);
  std::int64_t none = 0;
  for (std::int64_t k = 0; k < kUniformSteps; ++k) {
    const float u = Draw(k);
    int size = -1;
    for (int t = 1; t <= 10; ++t) {
      if (u <= f[static_cast<std::size_t>(t)]) {
        size = t - 1;
        break;
      }
    }
    if (size < 0) {
      ++none;
    } else {
      ++counts[static_cast<std::size_t>(size)];
    }
  }
  const FamilySizeLaw law = RatchetFamilySizeLaw();
  for (int k = 0; k < kLargestFamily; ++k) {
    EXPECT_EQ(law.steps[static_cast<std::size_t>(k)], counts[static_cast<std::size_t>(k)]) << k;
  }
  EXPECT_EQ(law.keep, none);
  // Single-precision draws never exceed F(10): every draw finds a size, so the
  // size kept from an earlier candidate never comes into play.
  EXPECT_EQ(law.keep, 0);
  // Size 0 takes P(X <= 1) of a Poisson(1) X.
  EXPECT_NEAR(static_cast<double>(law.steps[0]) / kUniformSteps, 2 / std::exp(1.0), 1e-7);
  EXPECT_EQ(FamilySizeOfStep(law, 0), 0);
  EXPECT_EQ(FamilySizeOfStep(law, law.steps[0]), 1);
  EXPECT_EQ(FamilySizeOfStep(law, kUniformSteps - 1), 9);
}

TEST(RatchetPlacementTest, IndexStepsMatchEveryDraw) {
  for (int n : {1, 2, 3, 10, 20, 999}) {
    SCOPED_TRACE(n);
    std::vector<std::int64_t> counts(static_cast<std::size_t>(n) + 1, 0);
    for (std::int64_t k = 0; k < kUniformSteps; ++k) {
      const int i = RatchetIndex(Draw(k), n);
      ASSERT_GE(i, 1);
      ASSERT_LE(i, n);
      ++counts[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(RatchetIndexSteps(n), counts);
    if (n >= 3) {
      // The two ends come up about half as often as the inner indices.
      EXPECT_NEAR(static_cast<double>(counts[1]) / static_cast<double>(counts[2]), 0.5, 0.01);
      EXPECT_NEAR(
          static_cast<double>(counts[static_cast<std::size_t>(n)]) / static_cast<double>(counts[2]),
          0.5, 0.01);
    }
  }
  // Ties go to even: with n = 3, u = 0.25 gives 1.5 and u = 0.75 gives 2.5, both 2.
  EXPECT_EQ(RatchetIndex(0.25f, 3), 2);
  EXPECT_EQ(RatchetIndex(0.75f, 3), 2);
}

TEST(RatchetPlacementTest, AcceptStepsMatchEveryDraw) {
  for (double fitness : {1.0, 0.99, 0.5, std::pow(0.99, 7), 1e-9, 0.0, 1.5}) {
    SCOPED_TRACE(fitness);
    std::int64_t count = 0;
    const auto single = static_cast<float>(fitness);
    for (std::int64_t k = 0; k < kUniformSteps; ++k) count += single >= Draw(k) ? 1 : 0;
    EXPECT_EQ(RatchetAcceptSteps(fitness), count);
  }
}

// Cells are numbered (i - 1) L + (j - 1).
using CellSet = std::set<int>;

// Exact chance of each set of `count` free cells under successive choices
// proportional to the weights.
void SuccessiveSets(const std::vector<int>& free_cells, const std::vector<double>& weight,
                    int count, CellSet chosen, double chance, std::map<CellSet, double>& out) {
  if (count == 0) {
    out[chosen] += chance;
    return;
  }
  double total = 0;
  for (int c : free_cells) {
    if (!chosen.count(c)) total += weight[static_cast<std::size_t>(c)];
  }
  for (int c : free_cells) {
    if (chosen.count(c)) continue;
    CellSet next = chosen;
    next.insert(c);
    SuccessiveSets(free_cells, weight, count - 1, next,
                   chance * weight[static_cast<std::size_t>(c)] / total, out);
  }
}

struct PlacementFixture {
  int individuals, loci;
  std::vector<std::pair<int, int>> filled;
  int count;
};

void ExpectPlacementLaw(const PlacementFixture& fixture, std::uint64_t seed) {
  const PlacementWeights weights = RatchetPlacementWeights(fixture.individuals, fixture.loci);
  const int cells = fixture.individuals * fixture.loci;
  std::vector<double> weight(static_cast<std::size_t>(cells));
  std::vector<double> flat(static_cast<std::size_t>(cells), 1);
  std::vector<int> free_cells;
  for (int c = 0; c < cells; ++c) {
    const int i = c / fixture.loci + 1, j = c % fixture.loci + 1;
    weight[static_cast<std::size_t>(c)] =
        static_cast<double>(weights.individual[static_cast<std::size_t>(i)]) *
        static_cast<double>(weights.locus[static_cast<std::size_t>(j)]);
    if (std::find(fixture.filled.begin(), fixture.filled.end(), std::make_pair(i, j)) ==
        fixture.filled.end()) {
      free_cells.push_back(c);
    }
  }
  std::map<CellSet, double> exact, uniform;
  SuccessiveSets(free_cells, weight, fixture.count, {}, 1, exact);
  // A wrong law: every free cell equally likely.
  SuccessiveSets(free_cells, flat, fixture.count, {}, 1, uniform);

  Random random;
  random.SetFixedSeed(seed);
  for (PlacementMethod method : {PlacementMethod::kAuto, PlacementMethod::kKeys}) {
    SCOPED_TRACE(method == PlacementMethod::kAuto ? "draws" : "keys");
    std::map<CellSet, std::int64_t> seen;
    const int runs = 30000;
    for (int r = 0; r < runs; ++r) {
      RatchetGrid grid(fixture.individuals, fixture.loci);
      for (auto [i, j] : fixture.filled) grid.Mutate(i, j);
      ASSERT_EQ(PlaceMutations(grid, fixture.count, weights, random, method), fixture.count);
      CellSet placed;
      for (int c = 0; c < cells; ++c) {
        if (grid.cells[static_cast<std::size_t>(c)] != 0 &&
            std::find(fixture.filled.begin(), fixture.filled.end(),
                      std::make_pair(c / fixture.loci + 1, c % fixture.loci + 1)) ==
                fixture.filled.end()) {
          placed.insert(c);
        }
      }
      ASSERT_EQ(grid.mutated, static_cast<std::int64_t>(fixture.filled.size()) + fixture.count);
      ++seen[placed];
    }
    std::vector<FitCell> cells_exact, cells_uniform;
    for (const auto& [set, chance] : exact) {
      cells_exact.push_back({chance, seen[set]});
      cells_uniform.push_back({uniform[set], seen[set]});
    }
    EXPECT_FALSE(ChiSquareFit(cells_exact, runs).Rejects());
    EXPECT_TRUE(ChiSquareFit(cells_uniform, runs).Rejects());
  }
}

TEST(RatchetPlacementTest, MutationsLandAsTheRepeatedDrawsPlaceThem) {
  // Mostly free: the draws themselves place the mutations.
  ExpectPlacementLaw({3, 4, {{2, 2}, {2, 3}}, 2}, 31);
  // Nearly full: the draws seldom hit a free cell and the keys take over.
  ExpectPlacementLaw(
      {4,
       4,
       {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 2}},
       3},
      32);
}

TEST(RatchetPlacementTest, PlacingStopsWhenEveryLocusIsMutated) {
  Random random;
  random.SetFixedSeed(4);
  const PlacementWeights weights = RatchetPlacementWeights(5, 3);
  RatchetGrid grid(5, 3);
  grid.Mutate(2, 2);
  EXPECT_EQ(PlaceMutations(grid, 0, weights, random), 0);
  EXPECT_EQ(PlaceMutations(grid, 100, weights, random), 14);
  EXPECT_EQ(grid.FreeCells(), 0);
  EXPECT_EQ(grid.load, (std::vector<std::int32_t>{0, 3, 3, 3, 3, 3}));
  EXPECT_EQ(PlaceMutations(grid, 1, weights, random), 0);
}

// The reproduction scan as stated, one draw per candidate visit.
int LiteralReproduce(const std::vector<float>& fitness, int first, const std::vector<double>& f,
                     Random& random, std::vector<int>& parents) {
  const int n = static_cast<int>(fitness.size()) - 1;
  int filled = 0, family = 0, c = first;
  while (filled < n) {
    if (fitness[static_cast<std::size_t>(c)] >= random.Uniform()) {
      const float u = random.Uniform();
      for (int t = 1; t <= 10; ++t) {
        if (u <= f[static_cast<std::size_t>(t)]) {
          family = t - 1;
          break;
        }
      }
      for (int s = 0; s < family && filled < n; ++s)
        parents[static_cast<std::size_t>(++filled)] = c;
    }
    c = c == n ? 1 : c + 1;
  }
  return parents[static_cast<std::size_t>(n)];
}

// Exact chance of each parent vector: from candidate c with slots left, the
// next visit that fills slots is at offset d with chance
// prod(1 - b) over the skipped ones times b there, over 1 - prod(1 - b) of a
// whole round, b = acceptance times P(family >= 1).
void ExactParents(const std::vector<double>& accept, const std::vector<double>& family, int c,
                  std::vector<int> parents, int n, double chance,
                  std::map<std::vector<int>, double>& out) {
  if (static_cast<int>(parents.size()) == n) {
    out[parents] += chance;
    return;
  }
  const double nonempty = 1 - family[0];
  double round = 1;
  for (int i = 1; i <= n; ++i) round *= 1 - accept[static_cast<std::size_t>(i)] * nonempty;
  double skipped = 1;
  for (int d = 0; d < n; ++d) {
    const int at = (c - 1 + d) % n + 1;
    const double b = accept[static_cast<std::size_t>(at)] * nonempty;
    const double reach = skipped * b / (1 - round);
    skipped *= 1 - b;
    for (int k = 1; k < kLargestFamily; ++k) {
      const double p = family[static_cast<std::size_t>(k)] / nonempty;
      if (p == 0) continue;
      std::vector<int> next = parents;
      for (int s = 0; s < k && static_cast<int>(next.size()) < n; ++s) next.push_back(at);
      ExactParents(accept, family, at % n + 1, next, n, chance * reach * p, out);
    }
  }
}

TEST(RatchetReproductionTest, SkippingVisitsKeepsTheScanLaw) {
  const FamilySizeLaw law = RatchetFamilySizeLaw();
  const std::vector<double> f = cumprobfamsize(1, 10);
  std::vector<double> family(kLargestFamily);
  for (int k = 0; k < kLargestFamily; ++k) {
    family[static_cast<std::size_t>(k)] =
        static_cast<double>(law.steps[static_cast<std::size_t>(k)]) / kUniformSteps;
  }
  struct Case {
    std::vector<float> fitness;  // entry 0 unused
    int first;
  };
  const std::vector<Case> cases = {
      {{0, 1, 0.5f, 0.05f}, 2},
      {{0, 1, 1, 1}, 1},                  // s = 0: everyone reproduces
      {{0, 0.001f, 0.0005f, 0.002f}, 3},  // heavily loaded: long runs of failures
      // One band (acceptances within a factor of two) thinned to each
      // candidate's own, beside a near-lethal band.
      {{0, 0.7f, 0.9f, 1e-6f, 0.55f}, 4},
      // One fit chromosome among nearly lethal ones.
      {{0, 0.002f, 1, 0.002f, 0.002f}, 1},
  };
  Random random;
  random.SetFixedSeed(41);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const int n = static_cast<int>(c.fitness.size()) - 1;
    std::vector<std::int64_t> steps(c.fitness.size());
    std::vector<double> accept(c.fitness.size());
    std::vector<std::int64_t> wrong_steps(c.fitness.size());
    for (std::size_t i = 1; i < c.fitness.size(); ++i) {
      steps[i] = RatchetAcceptSteps(c.fitness[i]);
      accept[i] = static_cast<double>(steps[i]) / kUniformSteps;
    }
    std::map<std::vector<int>, double> exact;
    ExactParents(accept, family, c.first, {}, n, 1, exact);
    double total = 0;
    for (const auto& [parents, chance] : exact) total += chance;
    EXPECT_NEAR(total, 1, 1e-12);

    const int runs = 30000;
    std::map<std::vector<int>, std::int64_t> engine, literal, wrong;
    std::vector<int> parents(static_cast<std::size_t>(n) + 1);
    // A wrong law for power: proposals kept whatever the candidate's fitness.
    const std::int64_t largest = *std::max_element(steps.begin() + 1, steps.end());
    for (std::size_t i = 1; i < steps.size(); ++i) wrong_steps[i] = largest;
    for (int r = 0; r < runs; ++r) {
      const int last = RatchetReproduce(steps, c.first, law, random, parents);
      EXPECT_EQ(last, parents.back());
      ++engine[std::vector<int>(parents.begin() + 1, parents.end())];
      LiteralReproduce(c.fitness, c.first, f, random, parents);
      ++literal[std::vector<int>(parents.begin() + 1, parents.end())];
      RatchetReproduce(wrong_steps, c.first, law, random, parents);
      ++wrong[std::vector<int>(parents.begin() + 1, parents.end())];
    }
    const auto fit = [&](std::map<std::vector<int>, std::int64_t>& seen) {
      std::vector<FitCell> cells;
      std::int64_t listed = 0;
      for (const auto& [chosen, chance] : exact) {
        cells.push_back({chance, seen[chosen]});
        listed += seen[chosen];
      }
      return ChiSquareFit(cells, runs, runs - listed);
    };
    EXPECT_FALSE(fit(engine).Rejects());
    EXPECT_FALSE(fit(literal).Rejects());
    if (c.fitness[1] != c.fitness[2]) {
      EXPECT_TRUE(fit(wrong).Rejects());
    }
  }
}

TEST(RatchetInputsTest, RefusesWhatCannotRun) {
  // A box's own refusal empties it; the limits that concern several keep them.
  const auto R = [](const char* box, std::string message, bool empty_box = true) {
    return Refusal{{box}, std::move(message), Tone::kWarning, empty_box};
  };
  struct Case {
    std::optional<std::int16_t> n, l;
    double s, m;
    std::optional<std::int16_t> g;
    Refusals refusals;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {20, 10, 0.01, 0.06, 200, {}},
      {1, 1, 1, 1e300, 1, {}},
      {20, 10, -0.5, -1, 200, {}},
      {0, 10, 0.01, 0.06, 200, {R("txt_haploid", kRatchetSizeMessage)}},
      {std::nullopt, 10, 0.01, 0.06, 200, {R("txt_haploid", kRatchetSizeMessage)}},
      {20, -1, 0.01, 0.06, 200, {R("txt_loci", kRatchetLociMessage)}},
      {20, 10, 1.01, 0.06, 200, {R("txt_s", kRatchetSelectionMessage)}},
      {20, 10, -inf, 0.06, 200, {R("txt_s", kRatchetSelectionMessage)}},
      {20, 10, 0.01, 0.06, 0, {R("txt_generation", kGenerationsRangeMessage)}},
      {0,
       0,
       2,
       0,
       std::nullopt,
       {R("txt_haploid", kRatchetSizeMessage), R("txt_loci", kRatchetLociMessage),
        R("txt_s", kRatchetSelectionMessage), R("txt_generation", kGenerationsRangeMessage)}},
      {2000, 2000, 0.01, 0.06, 200, {}},
      {2000, 2001, 0.01, 0.06, 200, {R("txt_haploid", kRatchetCellsMessage, false)}},
      {20, 10, 0.01, 0.06, 32767, {}},
      // Placing a mutation in every chromosome each generation counts too.
      {2000,
       2000,
       0.5,
       1,
       999,
       {R("txt_generation", RatchetTooLongMessage(RatchetGenerationsWithin(2000, 2000, 1)),
          false)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n.value_or(-1) << " " << c.l.value_or(-1) << " " << c.s
                                      << " " << c.m << " " << c.g.value_or(-1));
    RatchetParameters accepted;
    EXPECT_EQ(CheckRatchetInputs(c.n, c.l, c.s, c.m, c.g, &accepted), c.refusals);
    if (c.refusals.empty()) {
      EXPECT_EQ(accepted.haploids, *c.n);
      EXPECT_EQ(accepted.loci, *c.l);
      EXPECT_EQ(accepted.s, c.s);
      EXPECT_EQ(accepted.m, c.m);
      EXPECT_EQ(accepted.generations, *c.g);
    }
  }
}

// The limit told before a run is the most generations whose work bound fits
// the budget; the mutations placed count too.
TEST(RatchetInputsTest, LongRunsAreRefusedByTheirWorkBound) {
  struct Case {
    std::int16_t n, l;
    double m;
  };
  for (const Case& c :
       {Case{32767, 1, 0.06}, Case{32767, 122, 0.06}, Case{2000, 2000, 0.06}, Case{2000, 2000, 1},
        Case{32767, 1, 0.9}, Case{1, 1, 0.06}, Case{20000, 200, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.n << " x " << c.l << ", m " << c.m);
    const int within = RatchetGenerationsWithin(c.n, c.l, c.m);
    // G generations fill G + 1 slices.
    EXPECT_LE(RatchetWorkBound(c.n, c.l, c.m, within), kRatchetWorkBudget);
    EXPECT_GE(RatchetWorkBound(c.n, c.l, c.m, within),
              RatchetGenerationWork(c.n, c.l).Units() * (within + 1));
    if (within < 32767) {
      EXPECT_GT(RatchetWorkBound(c.n, c.l, c.m, within + 1), kRatchetWorkBudget);
      const auto g = static_cast<std::int16_t>(within + 1);
      EXPECT_EQ(CheckRatchetInputs(c.n, c.l, 0.01, c.m, g),
                (Refusals{Refusal{
                    {"txt_generation"}, RatchetTooLongMessage(within), Tone::kWarning, false}}));
    }
    EXPECT_TRUE(CheckRatchetInputs(c.n, c.l, 0.01, c.m, static_cast<std::int16_t>(within)).empty());
  }
  // No mutations cost nothing to place; many cost more than a few.
  EXPECT_EQ(RatchetWorkBound(20000, 200, -1, 100), RatchetGenerationWork(20000, 200).Units() * 101);
  EXPECT_LT(RatchetGenerationsWithin(2000, 2000, 1), RatchetGenerationsWithin(2000, 2000, 0.06));
  // The most lethal crowd the old limit on chromosome-generations let through
  // (twenty seconds of work) is refused before it starts.
  const Refusals refused = CheckRatchetInputs(32767, 1, 1, 0.9, 1525);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].boxes, std::vector<std::string>{"txt_generation"});
  EXPECT_FALSE(refused[0].empty_boxes);
  EXPECT_EQ(refused[0].message,
            "With this population size, number of loci and mutation chance a run can have at "
            "most " +
                std::to_string(RatchetGenerationsWithin(32767, 1, 0.9)) +
                " generations. Please lower the number of generations.");
  EXPECT_EQ(RatchetTooLongMessage(0),
            "With this population size and number of loci even one generation would take too "
            "long. Please lower the population size.");
}

// 20 000 chromosomes of 200 loci used to be told a limit whose runs their
// placements then stopped short of it. The limit told now is one a run
// reaches; for test time the same is run against a sixteenth of the budget.
TEST(RatchetWorkTest, ARunAsLongAsTheLimitToldFinishes) {
  EXPECT_EQ(CheckRatchetInputs(20000, 200, 0.01, 0.06, 32767),
            (Refusals{Refusal{{"txt_generation"},
                              "With this population size, number of loci and mutation chance a "
                              "run can have at most 1335 generations. Please lower the number of "
                              "generations.",
                              Tone::kWarning,
                              false}}));
  EXPECT_TRUE(CheckRatchetInputs(20000, 200, 0.01, 0.06, 1335).empty());

  const std::int64_t budget = kRatchetWorkBudget / 16;
  const int within = RatchetGenerationsWithin(20000, 200, 0.06, budget);
  EXPECT_GT(within, 70);
  Random random;
  random.SetFixedSeed(14);
  const RatchetResult result = RunRatchet({20000, 200, 0.01, 0.06, within}, random, {}, budget);
  ASSERT_TRUE(result.HasRun());
  EXPECT_EQ(result.generations, within);
  EXPECT_LE(result.work.Units(), RatchetWorkBound(20000, 200, 0.06, within));
  // The bound stays close to what such a run does: the budget still buys
  // about as many generations as before.
  EXPECT_GT(result.work.Units(), budget * 9 / 10);
}

// Whatever the draws, the work a run counts stays within its bound: while
// the chromosomes are nearly empty, while they fill through the loads at
// which placing turns to keys, nearly full or full every generation, emptied
// again every generation by lethal mutations, with a drawn single mutation,
// and with none.
TEST(RatchetWorkTest, TheBoundHoldsWhatEveryRunCounts) {
  struct Case {
    RatchetParameters parameters;
    bool keys;  // the runs turn to keys
  };
  const Case cases[] = {
      {{20, 10, 0.01, 0.06, 400}, true},    {{20, 10, 0, 1, 300}, true},
      {{20, 30, 0.5, 1e300, 50}, true},     {{200, 200, 0.01, 190, 60}, true},
      {{500, 100, 0.001, 2, 120}, true},    {{200, 50, 0, 0.5, 150}, true},
      {{2000, 1, 1, 0.9, 100}, true},       {{2000, 50, 0.5, 0.3, 100}, false},
      {{20, 2000, 0.01, 0.01, 500}, false}, {{20, 10, -0.5, 0, 2000}, false},
      {{3, 3, 0.5, 0.4, 30}, true},         {{1, 1, 0.01, 0.06, 50}, true},
  };
  Random random;
  random.SetFixedSeed(15);
  for (const Case& c : cases) {
    const RatchetParameters& p = c.parameters;
    SCOPED_TRACE(::testing::Message() << p.haploids << " x " << p.loci << ", s " << p.s << ", m "
                                      << p.m << ", G " << p.generations);
    const std::int64_t bound = RatchetWorkBound(p.haploids, p.loci, p.m, p.generations);
    EXPECT_EQ(RatchetGenerationsWithin(p.haploids, p.loci, p.m, bound), p.generations);
    std::int64_t keyed = 0;
    for (int run = 0; run < 4; ++run) {
      const RatchetResult result = RunRatchet(p, random, {}, INT64_MAX);
      EXPECT_LE(result.work.Units(), bound);
      keyed += result.work.keyed;
    }
    EXPECT_EQ(keyed > 0, c.keys);
  }
}

TEST(RatchetRunTest, ARunOverItsBudgetStopsAndHoldsNothing) {
  // Nine in ten chromosomes hit by a lethal mutation each generation: most of
  // the work is placing them, beyond what the generations alone cost.
  const RatchetParameters crowd{2000, 1, 1, 0.9, 100};
  const std::int64_t fixed = RatchetGenerationWork(2000, 1).Units();
  Random random;
  random.SetFixedSeed(12);
  const RatchetResult unbounded = RunRatchet(crowd, random, {}, INT64_MAX);
  ASSERT_TRUE(unbounded.HasRun());
  EXPECT_GT(unbounded.work.attempts, 0);
  // Its 101 slices alone fit this budget; its placements do not.
  const std::int64_t budget = fixed * 101 * 3 / 2;
  EXPECT_GT(unbounded.work.Units(), budget);

  int progress = 0;
  const RatchetResult stopped = RunRatchet(
      crowd, random, [&](int g) { progress = g; }, budget);
  EXPECT_FALSE(stopped.HasRun());
  ASSERT_TRUE(stopped.stopped_after.has_value());
  EXPECT_EQ(*stopped.stopped_after, progress);
  EXPECT_GT(*stopped.stopped_after, 0);
  EXPECT_LT(*stopped.stopped_after, 100);
  EXPECT_GT(stopped.work.Units(), budget);
  EXPECT_TRUE(stopped.histogram.empty());
  EXPECT_EQ(RatchetStoppedMessage(37, 100),
            "This run would take too long and was stopped after 37 of 100 generations. Please "
            "lower the number of generations below 37.");
  EXPECT_EQ(RatchetStoppedMessage(0, 100),
            "This run would take too long and was stopped in its first generation. Please lower "
            "the population size.");
  // Told as a refusal of the generations, which are kept for lowering.
  EXPECT_EQ(RatchetStopped(37, 100),
            (Refusals{Refusal{
                {"txt_generation"}, RatchetStoppedMessage(37, 100), Tone::kWarning, false, true}}));
}

RatchetParameters Defaults() { return {20, 10, 0.01, 0.06, 200}; }

TEST(RatchetRunTest, DefaultsPlaceOneMutationEachGenerationAndTheRatchetNeverTurnsBack) {
  Random random;
  random.SetFixedSeed(8);
  int progress = 0;
  const RatchetResult result = RunRatchet(Defaults(), random, [&](int g) {
    EXPECT_EQ(g, progress + 1);
    progress = g;
  });
  EXPECT_EQ(progress, 200);
  ASSERT_EQ(result.placed.size(), 201u);
  for (std::int64_t placed : result.placed) EXPECT_EQ(placed, 1);
  ASSERT_EQ(result.histogram.size(), 201u * kLoadClasses);
  // Row 0 is the starting population with its first mutation.
  EXPECT_EQ(result.LoadHistogram(0, 0), 19);
  EXPECT_EQ(result.LoadHistogram(0, 1), 1);
  int least = 0;
  std::int64_t total_load = 0;
  for (int g = 0; g <= 200; ++g) {
    int sum = 0, row_least = -1;
    for (int k = 0; k < kLoadClasses; ++k) {
      sum += result.LoadHistogram(g, k);
      if (row_least < 0 && result.LoadHistogram(g, k) > 0) row_least = k;
    }
    // Ten loci: every load is counted.
    EXPECT_EQ(sum, 20) << g;
    // No back mutation and no recombination: the least-loaded class only moves up.
    EXPECT_GE(row_least, least) << g;
    least = row_least;
    if (g == 200) {
      for (int k = 0; k < kLoadClasses; ++k) total_load += k * result.LoadHistogram(g, k);
    }
  }
  EXPECT_GT(total_load, 0);

  // The same seed gives the same run.
  random.SetFixedSeed(8);
  const RatchetResult again = RunRatchet(Defaults(), random);
  EXPECT_EQ(again.histogram, result.histogram);
}

TEST(RatchetRunTest, SmallMutationChanceMutatesAboutOneGenerationInFive) {
  Random random;
  random.SetFixedSeed(9);
  RatchetParameters parameters = Defaults();
  parameters.m = 0.01;
  // Loci enough that the chromosomes never fill up.
  parameters.loci = 2000;
  parameters.generations = 3000;
  const RatchetResult result = RunRatchet(parameters, random);
  std::int64_t ones = 0;
  for (std::int64_t placed : result.placed) {
    ASSERT_TRUE(placed == 0 || placed == 1);
    ones += placed;
  }
  const double p = static_cast<double>(UniformStepsAtMost(0.2f)) / kUniformSteps;
  const auto slices = static_cast<std::int64_t>(result.placed.size());
  EXPECT_FALSE(ChiSquareFit({{p, ones}, {1 - p, slices - ones}}, slices).Rejects());
  // A wrong reading, a mutation every generation with chance m:
  EXPECT_TRUE(ChiSquareFit({{0.01, ones}, {0.99, slices - ones}}, slices).Rejects());
}

// A whole run as the description reads, one uniform draw at a time: the
// placements drawn until they hit a free locus, the loads, the candidate scan
// from the parent of the last slot, the copies. Returns LoadHistogram.
std::vector<std::int32_t> LiteralRatchet(const RatchetParameters& p, Random& random,
                                         bool with_selection) {
  const int n = p.haploids, loci = p.loci, generations = p.generations;
  using Genome = std::vector<std::vector<int>>;
  Genome genome(static_cast<std::size_t>(n) + 1, std::vector<int>(loci + 1, 0));
  std::vector<std::int32_t> histogram(static_cast<std::size_t>(generations + 1) * kLoadClasses);
  const std::vector<double> f = cumprobfamsize(1, 10);
  const auto index = [&](int size) {
    return static_cast<int>(std::nearbyint(random.Uniform() * static_cast<float>(size - 1) + 1.0f));
  };
  int family = 0, first = 1;
  for (int t = 1; t <= generations + 1; ++t) {
    int count = 0;
    if (p.m * n >= 1) {
      count = static_cast<int>(std::nearbyint(p.m * n));
    } else {
      count = random.Uniform() <= static_cast<float>(p.m * n) ? 1 : 0;
    }
    int mutated = 0;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= loci; ++j) mutated += genome[i][j];
    }
    for (int placed = 0; placed < count && mutated < n * loci;) {
      const int i = index(n);
      const int j = index(loci);
      if (genome[i][j] == 0) {
        genome[i][j] = 1;
        ++placed;
        ++mutated;
      }
    }
    std::vector<double> fitness(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      int load = 0;
      for (int j = 1; j <= loci; ++j) load += genome[i][j];
      if (load < kLoadClasses) {
        ++histogram[static_cast<std::size_t>(t - 1) * kLoadClasses +
                    static_cast<std::size_t>(load)];
      }
      fitness[i] = with_selection ? std::pow(1 - p.s, load) : 1;
    }
    if (t > generations) break;
    std::vector<int> parent(static_cast<std::size_t>(n) + 1);
    int filled = 0, c = first;
    while (filled < n) {
      if (static_cast<float>(fitness[c]) >= random.Uniform()) {
        const float u = random.Uniform();
        for (int k = 1; k <= 10; ++k) {
          if (u <= f[static_cast<std::size_t>(k)]) {
            family = k - 1;
            break;
          }
        }
        for (int k = 0; k < family && filled < n; ++k) parent[++filled] = c;
      }
      c = c == n ? 1 : c + 1;
    }
    first = parent[n];
    Genome next = genome;
    for (int i = 1; i <= n; ++i) next[i] = genome[parent[i]];
    genome = std::move(next);
  }
  return histogram;
}

using HistogramTally = std::map<std::vector<std::int32_t>, std::int64_t>;

TEST(RatchetRunTest, WholeRunsFollowTheOneDrawAtATimeDescription) {
  // A mutation every generation, and one generation in about 1.7.
  const RatchetParameters cases[] = {{3, 3, 0.5, 0.4, 3}, {4, 2, 0.9, 0.15, 4}};
  std::uint64_t seed = 60;
  for (const RatchetParameters& c : cases) {
    SCOPED_TRACE(c.haploids);
    const int runs = 20000;
    Random engine_random, literal_random, wrong_random;
    engine_random.SetFixedSeed(++seed);
    literal_random.SetFixedSeed(++seed);
    wrong_random.SetFixedSeed(++seed);
    HistogramTally engine, literal, wrong;
    for (int r = 0; r < runs; ++r) {
      ++engine[RunRatchet(c, engine_random).histogram];
      ++literal[LiteralRatchet(c, literal_random, true)];
      // A wrong law for power: every candidate reproduces whatever its load.
      ++wrong[LiteralRatchet(c, wrong_random, false)];
    }
    const testing::ChiSquareResult same = testing::SameLaw(engine, literal);
    EXPECT_FALSE(same.Rejects()) << same.statistic << " on " << same.degrees << ", critical "
                                 << same.critical;
    EXPECT_GT(same.degrees, 20);
    EXPECT_TRUE(testing::SameLaw(engine, wrong).Rejects());
  }
}

TEST(RatchetRunTest, EdgeSizesAndSaturation) {
  Random random;
  random.SetFixedSeed(10);
  // m N far beyond N L: the first slice fills every locus; loads of 30 are
  // beyond the classes drawn.
  RatchetResult full = RunRatchet({20, 30, 0.5, 1e300, 50}, random);
  EXPECT_EQ(full.placed.front(), 600);
  for (std::size_t t = 1; t < full.placed.size(); ++t) EXPECT_EQ(full.placed[t], 0);
  for (std::int32_t count : full.histogram) EXPECT_EQ(count, 0);

  // One chromosome of one locus.
  RatchetResult tiny = RunRatchet({1, 1, 0.01, 0.06, 3}, random);
  ASSERT_EQ(tiny.histogram.size(), 4u * kLoadClasses);
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(tiny.LoadHistogram(g, 0) + tiny.LoadHistogram(g, 1), 1);
  }

  // Lethal mutations (s = 1) in a population that is all loaded still finish.
  RatchetResult lethal = RunRatchet({20, 10, 1, 5, 30}, random);
  EXPECT_EQ(lethal.generations, 30);
}

TEST(RatchetPlotTest, BarsOfOneGenerationWithTheirScalesAndThePickItems) {
  RatchetResult result;
  result.haploids = 20;
  result.generations = 2;
  result.histogram.assign(3 * kLoadClasses, 0);
  result.histogram[1 * kLoadClasses + 0] = 5;
  result.histogram[1 * kLoadClasses + 3] = 15;
  RecordingSurface surface;
  SetRatchetScale(surface);
  EXPECT_EQ(surface.ScaleLeft(), -1);
  EXPECT_EQ(surface.ScaleTop(), -0.05);
  EXPECT_EQ(surface.ScaleWidth(), 13);
  EXPECT_EQ(surface.ScaleHeight(), 1.1);
  DrawLoadBars(result, 1, surface);
  const std::vector<PlotOp> boxes = surface.OpsOf(PlotOpKind::kFillBox);
  ASSERT_EQ(boxes.size(), 11u);
  for (int k = 0; k < kLoadClasses; ++k) {
    SCOPED_TRACE(k);
    const double height = k == 0 ? 0.25 : k == 3 ? 0.75 : 0;
    EXPECT_EQ(boxes[static_cast<std::size_t>(k)].args,
              (std::vector<double>{static_cast<double>(k), 1 - height, k + 1.0, 1}));
    EXPECT_EQ(boxes[static_cast<std::size_t>(k)].color, (Rgb{100, 50, 100}));
    EXPECT_EQ(boxes[static_cast<std::size_t>(k)].width, 1);
  }
  // The count scale 0 .. N, the classes, the generation shown.
  EXPECT_EQ(surface.Texts(), (std::vector<std::string>{"0", "20", "0", "1", "2", "3", "4", "5", "6",
                                                       "7", "8", "9", "10", "Generation 1"}));
  const std::vector<PlotOp> moves = surface.OpsOf(PlotOpKind::kMoveTo);
  ASSERT_EQ(moves.size(), 14u);
  // The counts left of the bars, level with the base and the top.
  for (std::size_t t = 0; t < 2; ++t) {
    EXPECT_GE(moves[t].args[0], -1);
    EXPECT_LT(moves[t].args[0], -0.1);
  }
  EXPECT_NEAR(moves[0].args[1], 1, 0.03);
  EXPECT_NEAR(moves[1].args[1], 0, 0.03);
  // Each class number under its bar, in the strip below the base.
  for (int k = 0; k < kLoadClasses; ++k) {
    const std::vector<double>& at = moves[2 + static_cast<std::size_t>(k)].args;
    EXPECT_GT(at[0], k);
    EXPECT_LT(at[0], k + 0.5);
    EXPECT_GT(at[1], 1);
    EXPECT_LT(at[1], 1.01);
  }
  // The caption over the bars, in the strip above their top.
  EXPECT_GT(moves[13].args[0], 0);
  EXPECT_LT(moves[13].args[0], 5.5);
  EXPECT_GE(moves[13].args[1], -0.05);
  EXPECT_LT(moves[13].args[1], -0.04);
  // A scale for the largest population still starts inside the surface.
  result.haploids = 32767;
  surface.ForgetOps();
  DrawLoadBars(result, 1, surface);
  EXPECT_EQ(surface.Texts()[1], "32767");
  EXPECT_GE(surface.OpsOf(PlotOpKind::kMoveTo)[1].args[0], -1);
  EXPECT_EQ(surface.Texts().back(), "Generation 1");

  surface.ForgetOps();
  DrawLoadBars(result, 3, surface);
  DrawLoadBars(result, -1, surface);
  EXPECT_TRUE(surface.Ops().empty());
  result.stopped_after = 1;
  DrawLoadBars(result, 1, surface);
  EXPECT_TRUE(surface.Ops().empty());

  EXPECT_EQ(RatchetPickItems(200), (std::vector<std::string>{"0", "20", "40", "60", "80", "100",
                                                             "120", "140", "160", "180", "200"}));
  EXPECT_EQ(RatchetPickItems(50), (std::vector<std::string>{"0", "20", "40", "50"}));
  EXPECT_EQ(RatchetPickItems(1), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(RatchetPickItems(20), (std::vector<std::string>{"0", "20"}));
}

TEST(RatchetPlotTest, AGenerationWhoseLoadsAllPassTheClassesSaysSo) {
  RatchetResult result;
  result.haploids = 20;
  result.generations = 1;
  result.histogram.assign(2 * kLoadClasses, 0);
  // Generation 0 still holds one chromosome in a class drawn.
  result.histogram[kLoadClasses - 1] = 1;
  RecordingSurface surface;
  SetRatchetScale(surface);
  DrawLoadBars(result, 0, surface);
  EXPECT_EQ(surface.Texts().back(), "Generation 0");
  surface.ForgetOps();
  DrawLoadBars(result, 1, surface);
  ASSERT_EQ(surface.Texts().size(), 15u);
  EXPECT_EQ(surface.Texts()[13], "Generation 1");
  EXPECT_EQ(surface.Texts()[14], "Every chromosome carries more than 10 mutations");
  // Across the middle of the flat bars, in the plot's text colour.
  const std::vector<double> at = surface.OpsOf(PlotOpKind::kMoveTo).back().args;
  EXPECT_GT(at[0], 0.5);
  EXPECT_LT(at[0], 3);
  EXPECT_GT(at[1], 0.3);
  EXPECT_LT(at[1], 0.7);
  EXPECT_EQ(surface.OpsOf(PlotOpKind::kText).back().color, (Rgb{0, 0, 0}));

  // A run whose first slice mutates every locus of 30.
  Random random;
  random.SetFixedSeed(16);
  const RatchetResult full = RunRatchet({20, 30, 0.5, 1e300, 3}, random);
  for (int g = 0; g <= 3; ++g) {
    surface.ForgetOps();
    DrawLoadBars(full, g, surface);
    EXPECT_EQ(surface.Texts().back(), kRatchetAllBeyondClasses) << g;
  }
}

}  // namespace
}  // namespace maravel
