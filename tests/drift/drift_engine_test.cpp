/*
 * Tests the drift simulation: input checks, fitness normalisation, SimulateDrift runs on a
 * DriftState with a Random, and the stepped DriftSimulation job. The last group checks the law of
 * genotype counts for a single generation. It decodes one-generation runs of 1000 populations into
 * counts of AA, Aa and a lone copy, then tallies them. A chi-square test compares the tallies with
 * the exact multinomial. The same fit must accept a per-copy reference sampler and reject four
 * wrong samplers.
 */
#include "drift/drift_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/chi_square.h"
#include "support/drift_run.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::ChiSquareResult;
using testing::FitCell;

// Range messages for the four input boxes; a refusal for any of them names only its own box.
const std::string kPopulationsMessage =
    "The number of populations cannot be over 1000 (or under 1). Please restart.";
const std::string kGenerationsMessage =
    "The number of generations cannot be over 3000 (or under 1). Please restart.";
const std::string kSizeMessage =
    "The number of individuals cannot be over 10000 (or under 1). Please restart.";
const std::string kFrequencyMessage = "Invalid initial frequency. Please restart.";

// Takes N individuals and stores 2N gene copies, so N = 1.5 gives 3 copies.
DriftRunParameters Parameters(int populations, int generations, double size, double p0) {
  DriftRunParameters parameters;
  parameters.populations = populations;
  parameters.generations = generations;
  parameters.gene_copies = 2 * size;
  parameters.initial_frequency = p0;
  return parameters;
}

// A refused box: emptied and focused.
Refusal Box(const char* box, const std::string& message) { return Refusal{{box}, message}; }

TEST(DriftInputsTest, EachFailingTestIsReportedInOrder) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::optional<std::int16_t> populations, generations;
    double gene_copies, p0;
    Refusals expected;
  };
  // Populations and generations come as 16-bit counts or nullopt, and size comes as 2N. 2N = 1.999
  // is below one individual and is refused, 20000 copies is the upper bound and passes, and
  // 20000.5 does not. In the last case every check fails, and the refusals follow box order.
  const std::vector<Case> cases = {
      {10, 100, 200, 0.5, {}},
      {1, 1, 2, 0, {}},
      {1, 1, 1.999, 0, {Box("txt_size", kSizeMessage)}},
      {1000, 3000, 20000, 1, {}},
      {1001, 100, 200, 0.5, {Box("txt_population", kPopulationsMessage)}},
      {0, 100, 200, 0.5, {Box("txt_population", kPopulationsMessage)}},
      {std::nullopt, 100, 200, 0.5, {Box("txt_population", kPopulationsMessage)}},
      {10, 3001, 200, 0.5, {Box("txt_generation", kGenerationsMessage)}},
      {10, -3, 200, 0.5, {Box("txt_generation", kGenerationsMessage)}},
      {10, std::nullopt, 200, 0.5, {Box("txt_generation", kGenerationsMessage)}},
      {10, 100, 20000.5, 0.5, {Box("txt_size", kSizeMessage)}},
      {10, 100, 0, 0.5, {Box("txt_size", kSizeMessage)}},
      {10, 100, inf, 0.5, {Box("txt_size", kSizeMessage)}},
      {10, 100, nan, 0.5, {Box("txt_size", kSizeMessage)}},
      {10, 100, 200, -0.001, {Box("txt_frequency", kFrequencyMessage)}},
      {10, 100, 200, 1.001, {Box("txt_frequency", kFrequencyMessage)}},
      {10, 100, 200, nan, {Box("txt_frequency", kFrequencyMessage)}},
      {2000,
       std::nullopt,
       -4,
       2,
       {Box("txt_population", kPopulationsMessage), Box("txt_generation", kGenerationsMessage),
        Box("txt_size", kSizeMessage), Box("txt_frequency", kFrequencyMessage)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "P " << c.populations.value_or(-1) << ", G " << c.generations.value_or(-1)
                 << ", 2N " << c.gene_copies << ", p0 " << c.p0);
    EXPECT_EQ(CheckDriftInputs(c.populations, c.generations, c.gene_copies, c.p0), c.expected);
  }
}

TEST(DriftFitnessTest, NormalisedByTheLargest) {
  // Each fitness is divided by the largest: (2, 2, 1) becomes (1, 1, 0.5) and (0.3, 0.6, 0.6)
  // becomes (0.5, 1, 1).
  EXPECT_EQ(NormaliseFitnesses(1, 0.5, 0.8), (Fitnesses{1, 0.5, 0.8}));
  EXPECT_EQ(NormaliseFitnesses(2, 2, 1), (Fitnesses{1, 1, 0.5}));
  EXPECT_EQ(NormaliseFitnesses(0.3, 0.6, 0.6), (Fitnesses{0.5, 1, 1}));
  EXPECT_EQ(NormaliseFitnesses(0, 0, 7), (Fitnesses{0, 0, 1}));
  // The largest becomes exactly 1 whatever its value.
  EXPECT_EQ(NormaliseFitnesses(0.1, 0.7, 0.3).w2, 1.0);
}

TEST(DriftFitnessTest, RefusesWhatWouldStallTheSelectionLoop) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // These pass because at least one fitness is positive and all are finite and non-negative, even
  // a lone 1e-300.
  EXPECT_EQ(CheckFitnesses(1, 1, 1), Refusals{});
  EXPECT_EQ(CheckFitnesses(0, 1, 0), Refusals{});
  EXPECT_EQ(CheckFitnesses(1e-300, 0, 0), Refusals{});
  // The focus goes to w1; the boxes are kept for correcting.
  const Refusals refused{Refusal{
      {"txt_w1"}, "Invalid fitness coefficients. Please restart.", Tone::kWarning, false, true}};
  for (auto w : {std::tuple{0.0, 0.0, 0.0}, std::tuple{-1.0, 1.0, 1.0}, std::tuple{1.0, nan, 1.0},
                 std::tuple{1.0, 1.0, inf}, std::tuple{-0.5, -0.5, -0.5}}) {
    EXPECT_EQ(CheckFitnesses(std::get<0>(w), std::get<1>(w), std::get<2>(w)), refused);
  }
}

TEST(DriftEngineTest, RefusedParametersLeaveTheStateAlone) {
  DriftState state;
  Random random;
  random.SetFixedSeed(1);
  // A valid run fills the state first, so the refused runs below can be shown to leave it
  // unchanged.
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(3, 4, 10, 0.5)).empty());
  const DriftState before = state;

  // 69536 is past 16 bits as well and would wrap to 4000.
  std::vector<DriftRunParameters> refused = {
      Parameters(1001, 4, 10, 0.5), Parameters(-65036, 4, 10, 0.5),  // -65036 wraps to 500
      Parameters(3, 0, 10, 0.5),    Parameters(3, 69536, 10, 0.5),
      Parameters(3, 4, 0, 0.5),     Parameters(3, 4, 10, std::nan("")),
  };
  DriftRunParameters lethal = Parameters(3, 4, 10, 0.5);
  lethal.with_selection = true;
  lethal.w1 = lethal.w2 = lethal.w3 = 0;
  refused.push_back(lethal);

  // SimulateDrift returns exactly the refusals that DriftParameterRefusals lists, and turning on
  // selection never removes them all.
  for (const DriftRunParameters& parameters : refused) {
    const Refusals refusals = DriftParameterRefusals(parameters);
    EXPECT_FALSE(refusals.empty());
    EXPECT_EQ(SimulateDrift(state, random, parameters), refusals);
    DriftRunParameters with_selection = parameters;
    with_selection.with_selection = true;
    EXPECT_FALSE(SimulateDrift(state, random, with_selection).empty());
  }
  // Counts beyond 16 bits earn the range messages of their boxes.
  EXPECT_EQ(DriftParameterRefusals(Parameters(-65036, 69536, 10, 0.5)),
            (Refusals{Box("txt_population", kPopulationsMessage),
                      Box("txt_generation", kGenerationsMessage)}));
  EXPECT_EQ(DriftParameterRefusals(lethal).back().message, kInvalidFitnessMessage);
  // The state still matches the earlier valid run, so no refused run wrote to it.
  EXPECT_EQ(state.run.populations, before.run.populations);
  EXPECT_EQ(state.DriftFrequency, before.DriftFrequency);
  EXPECT_EQ(state.DriftDominantFrequency, before.DriftDominantFrequency);
  EXPECT_EQ(state.FixedCount + state.LostCount, before.FixedCount + before.LostCount);
}

TEST(DriftEngineTest, FixedSeedRepeatsARun) {
  DriftState a, b;
  Random ra, rb;
  ra.SetFixedSeed(9);
  rb.SetFixedSeed(9);
  DriftRunParameters parameters = Parameters(20, 30, 50, 0.4);
  ASSERT_TRUE(SimulateDrift(a, ra, parameters).empty());
  // Identical seeds give identical tables.
  ASSERT_TRUE(SimulateDrift(b, rb, parameters).empty());
  EXPECT_EQ(a.DriftFrequency, b.DriftFrequency);
  EXPECT_EQ(a.DriftRecessiveFrequency, b.DriftRecessiveFrequency);
  // A second run reseeds: a new stream.
  ASSERT_TRUE(SimulateDrift(b, rb, parameters).empty());
  EXPECT_NE(a.DriftFrequency, b.DriftFrequency);
}

// Fixed or lost at the start: nothing is drawn, and every population stays
// where it is and counts.
TEST(DriftEngineTest, MonomorphicStartsDrawNothing) {
  for (const bool selection : {false, true}) {
    for (const double p0 : {0.0, 1.0}) {
      SCOPED_TRACE(::testing::Message() << "selection " << selection << ", p0 " << p0);
      DriftState state;
      Random random, twin;
      random.SetFixedSeed(4);
      twin.SetFixedSeed(4);
      DriftRunParameters parameters = Parameters(7, 12, 25, p0);
      parameters.with_selection = selection;
      // The run's generator now draws what a twin draws after one clock reseed, so the run
      // reseeded once and drew nothing after that.
      ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
      twin.ReseedFromClock();
      EXPECT_EQ(random.UniformDouble(), twin.UniformDouble());

      for (int i = 0; i < 7; ++i) {
        // Frequencies start at generation 0 and genotype tables at generation 1. For p0 = 1, D is
        // 1 and R is 0 throughout.
        for (int g = 0; g <= 12; ++g) EXPECT_EQ(state.P(i, g), p0);
        for (int g = 1; g <= 12; ++g) {
          EXPECT_EQ(state.D(i, g), p0);
          EXPECT_EQ(state.R(i, g), 1 - p0);
        }
      }
      // Each population that starts fixed or lost counts once.
      EXPECT_EQ(state.FixedCount, p0 == 1 ? 7 : 0);
      EXPECT_EQ(state.LostCount, p0 == 0 ? 7 : 0);
    }
  }
}

TEST(DriftEngineTest, CountersAddUpRunsAndDoNotWrap) {
  DriftState state;
  Random random;
  random.SetFixedSeed(5);
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(3, 5, 10, 1)).empty());
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(2, 5, 10, 0)).empty());
  // Counters add across runs: 3 fixed from the first run and 2 lost from the second.
  EXPECT_EQ(state.FixedCount, 3);
  EXPECT_EQ(state.LostCount, 2);

  // Starting at 32767, the 16-bit maximum, 1000 more gives 33767, so the counters do not wrap at
  // 16 bits.
  state.FixedCount = 32767;
  state.LostCount = 32767;
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(1000, 1, 10, 1)).empty());
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(1000, 1, 10, 0)).empty());
  EXPECT_EQ(state.FixedCount, 33767);
  EXPECT_EQ(state.LostCount, 33767);

  state.ClearCounters();
  EXPECT_EQ(state.FixedCount, 0);
  EXPECT_EQ(state.LostCount, 0);
}

// With mutation d and r are the Hardy-Weinberg values of the mutated p, also
// where the population was fixed or lost before mutating.
TEST(DriftEngineTest, MutationSetsGenotypesFromTheMutatedFrequency) {
  for (const bool selection : {false, true}) {
    for (const double p0 : {0.0, 0.3, 1.0}) {
      SCOPED_TRACE(::testing::Message() << "selection " << selection << ", p0 " << p0);
      DriftState state;
      Random random;
      random.SetFixedSeed(6);
      DriftRunParameters parameters = Parameters(5, 20, 15, p0);
      parameters.with_selection = selection;
      parameters.w2 = 0.7;
      parameters.with_mutation = true;
      parameters.m = 0.01;
      parameters.v = 0.02;
      ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
      for (int i = 0; i < 5; ++i) {
        for (int g = 1; g <= 20; ++g) {
          const double p = state.P(i, g);
          // D and R equal p² and (1 − p)² rounded to float, so the genotype tables hold single
          // precision while P holds doubles.
          EXPECT_EQ(state.D(i, g), static_cast<float>(p * p));
          EXPECT_EQ(state.R(i, g), static_cast<float>((1 - p) * (1 - p)));
        }
      }
      if (p0 == 1) {
        // From 1, losing A at m = 0.01 gives 0.99; from 0, gaining A at v = 0.02 gives 0.02.
        EXPECT_DOUBLE_EQ(state.P(0, 1), 0.99);
      } else if (p0 == 0) {
        EXPECT_DOUBLE_EQ(state.P(0, 1), 0.02);
      }
    }
  }
}

TEST(DriftEngineTest, TheJobStepsThroughEveryGenerationAndCountsThem) {
  Random random;
  random.SetFixedSeed(7);
  DriftSimulation job(random, Parameters(4, 3, 10, 0.5), DriftState());
  std::vector<std::pair<int, std::int64_t>> steps;
  while (!job.Finished()) {
    // Records the generation about to run and the progress before each step.
    steps.emplace_back(job.NextGeneration(), job.Progress());
    job.Step();
  }
  // The set-up step, then one step a generation.
  EXPECT_EQ(steps, (std::vector<std::pair<int, std::int64_t>>{{0, 0}, {1, 0}, {2, 1}, {3, 2}}));
  // NextGeneration is 0 for the set-up step and then 1 to 3, and Progress counts only generation
  // steps, ending at 3.
  EXPECT_EQ(job.Progress(), 3);
  // TakeState hands the finished state out of the job.
  const DriftState state = job.TakeState();
  EXPECT_EQ(state.run.generations, 3);
}

// Sizes with a fractional part: 2N = 3 is one individual and an unpaired copy;
// frequencies are shares of the copies and individuals actually drawn, and
// selection accepts ceil(N) individuals. Below one individual there is no
// population to simulate.
TEST(DriftEngineTest, FractionalSizesKeepFrequenciesInRange) {
  DriftState state;
  Random random;
  random.SetFixedSeed(8);
  // N = 1.5 gives 3 copies, so each p is a multiple of 1/3; this is checked by p·3 lying near a
  // whole number.
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(200, 10, 1.5, 0.5)).empty());
  for (int i = 0; i < 200; ++i) {
    for (int g = 1; g <= 10; ++g) {
      const double p = state.P(i, g);
      EXPECT_GE(p, 0);
      EXPECT_LE(p, 1);
      EXPECT_NEAR(p * 3, std::round(p * 3), 1e-12);
      EXPECT_LE(state.D(i, g) + state.R(i, g), 1.0f);
    }
  }
  // N = 0.3 gives 0.6 copies, less than one individual. SimulateDrift refuses it, and
  // CheckDriftInputs refuses 0.6 copies.
  EXPECT_FALSE(SimulateDrift(state, random, Parameters(5, 3, 0.3, 0.5)).empty());
  EXPECT_EQ(CheckDriftInputs(5, 3, 0.6, 0.5), Refusals{Box("txt_size", kSizeMessage)});

  // Selection with N = 10.5 accepts ceil(10.5) = 11 individuals. D and R are shares of 11, and p
  // is a share of 22 copies, so p·11 − AA is Aa/2 and the three counts add back to 11.
  DriftRunParameters selection = Parameters(200, 1, 10.5, 0.5);
  selection.with_selection = true;
  ASSERT_TRUE(SimulateDrift(state, random, selection).empty());
  for (int i = 0; i < 200; ++i) {
    const double dominant = state.D(i, 1) * 11, recessive = state.R(i, 1) * 11;
    const double hetero = 2 * (state.P(i, 1) * 11 - dominant);
    EXPECT_NEAR(dominant + hetero + recessive, 11, 1e-4);
    EXPECT_LE(state.P(i, 1), 1);
  }
  // A fixed population stays fixed, with every accepted individual AA.
  selection.initial_frequency = 1;
  ASSERT_TRUE(SimulateDrift(state, random, selection).empty());
  EXPECT_EQ(state.P(0, 1), 1);
  EXPECT_EQ(state.D(0, 1), 1.0f);
}

// Fitness 0 for the only genotype that can be drawn would never accept
// anyone; the population then keeps its genotype law.
TEST(DriftEngineTest, LethalMonomorphicGenotypeDoesNotStall) {
  DriftState state;
  Random random;
  random.SetFixedSeed(10);
  DriftRunParameters parameters = Parameters(10, 5, 20, 1);
  parameters.with_selection = true;
  parameters.w1 = 0;
  parameters.with_mutation = true;
  parameters.m = 1e-9;  // p = 1 - 1e-9 is 1 in single precision
  ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
  // P keeps double precision and ends at 1 − 1e-9, the value one round of mutation gives from 1.
  EXPECT_DOUBLE_EQ(state.P(0, 5), 1 - 1e-9);
}

// Many populations over many generations: p is a martingale and the expected
// 2pq falls by 1 - 1/2N each generation.
TEST(DriftEngineTest, LongRunFollowsDriftTheory) {
  DriftState state;
  Random random;
  random.SetFixedSeed(11);
  const int populations = 1000, generations = 50;
  const double n = 50;
  // 2N = 100 copies, so decay = 0.99^50 ≈ 0.605 and the mean 2pq should be near 0.303.
  ASSERT_TRUE(SimulateDrift(state, random, Parameters(populations, generations, n, 0.5)).empty());
  double mean_p = 0, mean_h = 0;
  for (double p : state.FrequenciesAt(generations)) {
    mean_p += p / populations;
    mean_h += 2 * p * (1 - p) / populations;
  }
  const double decay = std::pow(1 - 1 / (2 * n), generations);
  // The mean p over populations has variance 0.25(1 − decay)/1000 here; the tolerance is 5 of its
  // standard deviations.
  EXPECT_NEAR(mean_p, 0.5, 5 * std::sqrt(0.25 * (1 - decay) / populations));
  EXPECT_NEAR(mean_h, 0.5 * decay, 0.02);
}

// ---------------------------------------------------------------------------
// One generation's law of the genotype counts.

struct GenerationCase {
  double size;  // N, possibly fractional
  double q;
  bool selection;
  double w1, w2, w3;
};

// Individuals AA and Aa, and whether an unpaired last copy was A.
using Outcome = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
using Tally = std::map<Outcome, std::int64_t>;

// Copies are floor(2N): N = 10.3 gives 20 copies and N = 10.5 gives 21.
std::int64_t CopiesOf(const GenerationCase& c) {
  return static_cast<std::int64_t>(std::floor(2 * c.size));
}

// Under selection ceil(N) individuals are accepted, so 10.5 gives 11. Without selection
// individuals are pairs of copies, so 21 copies give 10 individuals and a lone copy.
std::int64_t IndividualsOf(const GenerationCase& c) {
  return c.selection ? static_cast<std::int64_t>(std::ceil(c.size)) : CopiesOf(c) / 2;
}

// The exact law: a multinomial over AA, Aa, aa and, for an odd number of
// copies, an independent last copy.
ChiSquareResult FitExact(const GenerationCase& c, const Tally& seen, std::int64_t draws) {
  // q is rounded to float first, since the sampled frequency is compared in single precision.
  const double q = static_cast<float>(c.q);
  const Fitnesses w = NormaliseFitnesses(c.w1, c.w2, c.w3);
  // Hardy-Weinberg genotype weights, scaled by the normalised fitnesses under selection and
  // divided by their total below.
  double weights[3] = {q * q, 2 * q * (1 - q), (1 - q) * (1 - q)};
  if (c.selection) {
    weights[0] *= w.w1;
    weights[1] *= w.w2;
    weights[2] *= w.w3;
  }
  const double total = weights[0] + weights[1] + weights[2];
  const std::int64_t k = IndividualsOf(c);
  const bool unpaired = !c.selection && CopiesOf(c) % 2 == 1;
  std::vector<FitCell> cells;
  std::int64_t listed = 0;
  // Enumerates every (AA, Aa) pair with a + h ≤ k. The log multinomial is built with lgamma. A
  // genotype with count 0 adds no term, so a zero weight such as w1 = 0 never needs log(0) when
  // its count is 0.
  for (std::int64_t a = 0; a <= k; ++a) {
    for (std::int64_t h = 0; a + h <= k; ++h) {
      const std::int64_t rest = k - a - h;
      auto lf = [](std::int64_t n) { return std::lgamma(static_cast<double>(n) + 1.0); };
      double log_p = lf(k) - lf(a) - lf(h) - lf(rest);
      const std::int64_t counts[3] = {a, h, rest};
      for (int j = 0; j < 3; ++j) {
        if (counts[j] > 0) log_p += static_cast<double>(counts[j]) * std::log(weights[j] / total);
      }
      const double p = std::exp(log_p);
      // Only without selection and with an odd copy count, each genotype cell splits in two: the
      // lone copy is A with chance q, otherwise a.
      for (std::int64_t lone = 0; lone <= (unpaired ? 1 : 0); ++lone) {
        const auto it = seen.find({a, h, lone});
        const std::int64_t observed = it == seen.end() ? 0 : it->second;
        listed += observed;
        cells.push_back({unpaired ? p * (lone ? q : 1 - q) : p, observed});
      }
    }
  }
  // Tallied outcomes outside the enumerated cells are passed on as the remainder.
  return ChiSquareFit(cells, draws, draws - listed);
}

// The engine's tables decoded back into counts, from runs of one generation.
Tally EngineTally(const GenerationCase& c, std::int64_t draws, std::uint64_t seed) {
  DriftState state;
  Random random;
  random.SetFixedSeed(seed);
  // Each run gives 1000 one-generation outcomes, so 20000 draws take 20 runs with one state and
  // generator.
  DriftRunParameters parameters = Parameters(1000, 1, c.size, c.q);
  parameters.with_selection = c.selection;
  // The engine gets normalised fitnesses, matching those FitExact and the samplers use.
  const Fitnesses w = NormaliseFitnesses(c.w1, c.w2, c.w3);
  parameters.w1 = w.w1;
  parameters.w2 = w.w2;
  parameters.w3 = w.w3;
  const std::int64_t k = IndividualsOf(c);
  Tally tally;
  for (std::int64_t done = 0; done < draws; done += 1000) {
    EXPECT_TRUE(SimulateDrift(state, random, parameters).empty());
    for (int i = 0; i < 1000; ++i) {
      // D and R times k, rounded, recover the AA and aa counts, and Aa is what remains. Without
      // selection the A count comes from p times the copy count, so count − 2a − h is the lone
      // copy, 0 or 1. With selection the count is 2a + h and the lone entry is 0.
      const auto a = std::llround(state.D(i, 1) * static_cast<double>(k));
      const auto recessive = std::llround(state.R(i, 1) * static_cast<double>(k));
      const std::int64_t h = k - a - recessive;
      const std::int64_t count =
          c.selection ? 2 * a + h : std::llround(state.P(i, 1) * static_cast<double>(CopiesOf(c)));
      ++tally[{a, h, count - 2 * a - h}];
    }
  }
  return tally;
}

// The per-copy description itself, one uniform per gene copy.
Outcome PerCopy(Random& random, const GenerationCase& c) {
  const float q = static_cast<float>(c.q);
  const Fitnesses w = NormaliseFitnesses(c.w1, c.w2, c.w3);
  std::int64_t dominant = 0, hetero = 0, lone = 0;
  if (c.selection) {
    // Draws pairs of copies as individuals, each kept with chance equal to its fitness, until kept
    // copies reach 2N. For N = 10.5 that stops at 11 individuals, 22 copies.
    for (double copies = 0; copies < 2 * c.size;) {
      const bool first = random.Uniform() < q;
      const bool second = random.Uniform() < q;
      const int a_copies = first + second;
      const double fitness = a_copies == 2 ? w.w1 : a_copies == 1 ? w.w2 : w.w3;
      if (random.UniformDouble() < fitness) {
        copies += 2;
        dominant += a_copies == 2;
        hetero += a_copies == 1;
      }
    }
    return {dominant, hetero, 0};
  }
  // Without selection each copy is A when the float draw is below q. Consecutive pairs form
  // individuals, and an odd last copy is the lone one.
  std::vector<unsigned char> gametes(static_cast<std::size_t>(CopiesOf(c)));
  for (auto& copy : gametes) copy = q > random.Uniform() ? 1 : 0;
  for (std::size_t k = 0; k + 1 < gametes.size(); k += 2) {
    dominant += gametes[k] + gametes[k + 1] == 2;
    hetero += gametes[k] + gametes[k + 1] == 1;
  }
  if (gametes.size() % 2 == 1) lone = gametes.back();
  return {dominant, hetero, lone};
}

// Plausible mistakes, which the test must be able to tell apart.
Outcome UnconditionedHeterozygotes(Random& random, const GenerationCase& c) {
  // Wrong: takes Aa from the non-AA individuals with the unconditional chance 2q(1 − q), instead
  // of its chance given not AA.
  const double q = static_cast<float>(c.q);
  const std::int64_t m = CopiesOf(c) / 2;
  const std::int64_t a = random.Binomial(m, q * q);
  return {a, random.Binomial(m - a, 2 * q * (1 - q)), 0};
}

Outcome SelectionWithoutHeterozygoteFactor(Random& random, const GenerationCase& c) {
  const double q = static_cast<float>(c.q);
  const Fitnesses w = NormaliseFitnesses(c.w1, c.w2, c.w3);
  // Wrong: the heterozygote weight has no factor 2.
  const double w_aa = q * q * w.w1, w_ab = q * (1 - q) * w.w2, w_bb = (1 - q) * (1 - q) * w.w3;
  const std::int64_t k = IndividualsOf(c);
  const std::int64_t a = random.Binomial(k, w_aa / (w_aa + w_ab + w_bb));
  return {a, random.Binomial(k - a, w_ab / (w_ab + w_bb)), 0};
}

// Wrong: accepts floor(N) individuals, 10 instead of 11 for N = 10.5.
Outcome SelectionAcceptingFloorN(Random& random, const GenerationCase& c) {
  GenerationCase shorter = c;
  shorter.size = std::floor(c.size);
  return PerCopy(random, shorter);
}

// Wrong: always records the lone copy as a.
Outcome DriftDroppingTheLoneCopy(Random& random, const GenerationCase& c) {
  Outcome outcome = PerCopy(random, c);
  std::get<2>(outcome) = 0;
  return outcome;
}

// Tallies draws outcomes from one sampler, all taken from a single seeded generator.
Tally SamplerTally(const GenerationCase& c, std::int64_t draws, std::uint64_t seed,
                   const std::function<Outcome(Random&, const GenerationCase&)>& sampler) {
  Random random;
  random.SetFixedSeed(seed);
  Tally tally;
  for (std::int64_t i = 0; i < draws; ++i) ++tally[sampler(random, c)];
  return tally;
}

// Named cases for the wrong-law test, each one where a given mistake changes the law.
const GenerationCase kDriftEven{10, 0.5, false, 1, 1, 1};
const GenerationCase kDriftOdd{10.5, 0.4, false, 1, 1, 1};
const GenerationCase kSelection{20, 0.5, true, 1, 0.5, 0.8};
const GenerationCase kSelectionFractional{10.5, 0.3, true, 0.2, 1, 0.6};

// The cases cover even and odd copy counts and N = 10.3, which rounds down to 20 copies. They
// include a small q and a large q. Some fitness sets contain zeros, and (0, 1, 0) accepts only Aa.
// One set, (2, 2, 1), is not yet normalised.
const GenerationCase kGenerationCases[] = {
    kDriftEven,
    {100, 0.3, false, 1, 1, 1},
    kDriftOdd,
    {10.3, 0.35, false, 1, 1, 1},
    {25, 0.04, false, 1, 1, 1},
    {40, 0.93, false, 1, 1, 1},
    kSelection,
    kSelectionFractional,
    {50, 0.9, true, 1, 1, 0.5},
    {8, 0.6, true, 0, 1, 0},
    {30, 0.1, true, 2, 2, 1},
};

std::string Describe(const GenerationCase& c) {
  return ::testing::PrintToString(std::tuple{c.size, c.q, c.selection, c.w1, c.w2, c.w3});
}

TEST(DriftGenerationLawTest, EngineMatchesTheExactMultinomial) {
  const std::int64_t draws = 20000;
  // Each case draws with its own seed, raised by one per case.
  std::uint64_t seed = 1000;
  for (const GenerationCase& c : kGenerationCases) {
    SCOPED_TRACE("N, q, selection, w: " + Describe(c));
    const ChiSquareResult fit = FitExact(c, EngineTally(c, draws, ++seed), draws);
    EXPECT_FALSE(fit.Rejects()) << fit.statistic << " on " << fit.degrees << " degrees, critical "
                                << fit.critical;
  }
}

// With mutation only the count of A matters: Bin(floor(2N), q). Zero rates
// leave the drawn p as it is.
TEST(DriftGenerationLawTest, CountUnderMutationIsBinomial) {
  const std::int64_t draws = 20000;
  std::uint64_t seed = 400;
  for (const auto& [size, q] : {std::pair{10.5, 0.4}, std::pair{50.0, 0.05}}) {
    SCOPED_TRACE(::testing::Message() << "N " << size << ", q " << q);
    DriftState state;
    Random random;
    random.SetFixedSeed(++seed);
    DriftRunParameters parameters = Parameters(1000, 1, size, q);
    parameters.with_mutation = true;
    std::map<std::int64_t, std::int64_t> seen;
    for (std::int64_t done = 0; done < draws; done += 1000) {
      ASSERT_TRUE(SimulateDrift(state, random, parameters).empty());
      // p times floor(2N) recovers the count of A: 21 copies for N = 10.5.
      for (double p : state.FrequenciesAt(1)) ++seen[std::llround(p * std::floor(2 * size))];
    }
    // pi is q rounded to float, as in the engine.
    const double copies = std::floor(2 * size), pi = static_cast<float>(q);
    std::vector<FitCell> cells;
    std::int64_t listed = 0;
    for (std::int64_t k = 0; k <= static_cast<std::int64_t>(copies); ++k) {
      listed += seen[k];
      const double kd = static_cast<double>(k);
      cells.push_back(
          {std::exp(std::lgamma(copies + 1) - std::lgamma(kd + 1) - std::lgamma(copies - kd + 1) +
                    kd * std::log(pi) + (copies - kd) * std::log1p(-pi)),
           seen[k]});
    }
    const ChiSquareResult fit = ChiSquareFit(cells, draws, draws - listed);
    EXPECT_FALSE(fit.Rejects()) << fit.statistic << " on " << fit.degrees << " degrees, critical "
                                << fit.critical;
  }
}

// The exact law above is what the per-copy description draws.
TEST(DriftGenerationLawTest, PerCopyDescriptionMatchesTheExactMultinomial) {
  const std::int64_t draws = 20000;
  std::uint64_t seed = 200;
  for (const GenerationCase& c : kGenerationCases) {
    SCOPED_TRACE("N, q, selection, w: " + Describe(c));
    const ChiSquareResult fit = FitExact(c, SamplerTally(c, draws, ++seed, PerCopy), draws);
    EXPECT_FALSE(fit.Rejects()) << fit.statistic << " on " << fit.degrees << " degrees, critical "
                                << fit.critical;
  }
}

// The same test rejects near misses, so passing it means something.
TEST(DriftGenerationLawTest, WrongLawsAreRejected) {
  struct Wrong {
    const char* name;
    GenerationCase c;
    Outcome (*sampler)(Random&, const GenerationCase&);
  };
  // Each wrong sampler runs on the case where its mistake shows.
  const Wrong wrongs[] = {
      {"heterozygotes not conditioned on non-AA", kDriftEven, UnconditionedHeterozygotes},
      {"no factor 2 for heterozygotes", kSelection, SelectionWithoutHeterozygoteFactor},
      {"floor(N) individuals accepted", kSelectionFractional, SelectionAcceptingFloorN},
      {"unpaired copy dropped", kDriftOdd, DriftDroppingTheLoneCopy},
  };
  const std::int64_t draws = 20000;
  for (const Wrong& wrong : wrongs) {
    SCOPED_TRACE(wrong.name);
    // Every wrong sampler uses seed 300, so rejection is the same on every run.
    const ChiSquareResult fit =
        FitExact(wrong.c, SamplerTally(wrong.c, draws, 300, wrong.sampler), draws);
    EXPECT_TRUE(fit.Rejects()) << fit.statistic << " on " << fit.degrees << " degrees, critical "
                               << fit.critical;
  }
}

}  // namespace
}  // namespace maravel
