/*
 * Tests the F statistics simulation layer by layer. CheckFStatInputs turns the typed box values
 * into rounded parameters or refusals, and StartFStat sizes the state's per-generation and
 * per-population tables. The generation steps driftF, avgfreq, dispersal, genotypefreqs, computeH
 * and computeF are called here one by one on hand-made frequencies. RunFStat runs whole
 * simulations with one reseed per generation, and printF, printdrift and their piecewise forms
 * draw on recording surfaces. FStatSimulation steps the same run as a job. Chi-square checks
 * compare the engine's tallies with reference samplers and with the exact binomial law.
 */
#include "flow/fstat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

#include "common/chi_square.h"
#include "common/recording_surface.h"
#include "common/same_drawing.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::ChiSquareResult;
using testing::FitCell;

const char kLociMessage[] = "The number of loci cannot be over 32767 (or under 1). Please restart.";
const char kSizeMessage[] =
    "The population size cannot be over 16383 (or under 1). Please restart.";
const char kMigrationMessage[] = "Invalid migration rate. Please restart.";
const char kFrequencyMessage[] = "Invalid initial frequency. Please restart.";
const char kInbreedingMessage[] = "Invalid inbreeding coefficient. Please restart.";
const char kGenerationsMessage[] =
    "The number of generations cannot be over 32767 (or under 1). Please restart.";
const char kPopulationsMessage[] =
    "The number of populations cannot be over 32767 (or under 1). Please restart.";
const char kPlottedMessage[] =
    "The number of populations to plot cannot be over 32767 (or under 0). Please restart.";
// The product is passed in as text. For example 256 × 256 × (256 + 1) gives "16842752".
std::string TooLargeMessage(const char* cells) {
  return std::string("The run is too large: loci x populations x (generations + 1) is ") + cells +
         ", over the limit of 16777216. Please lower the number of loci, of populations or of "
         "generations.";
}
// Two limits on the drift plot: paths (populations to plot × loci) and segments (paths ×
// generations).
const char kTooManyPathsMessage[] =
    "Too many paths to plot: populations to plot x loci cannot be over 32768. Please restart.";
const char kTooManySegmentsMessage[] =
    "Too many paths to plot: populations to plot x loci x generations cannot be over 524288. "
    "Please restart.";

// plotted defaults to 0, so runs built this way pick no drift paths unless asked.
FStatParameters Parameters(int loci, int size, float m, double p0, double f, int generations,
                           int populations, int plotted = 0) {
  FStatParameters p;
  p.loci = loci;
  p.size = size;
  p.m = m;
  p.p0 = p0;
  p.f = f;
  p.generations = generations;
  p.populations = populations;
  p.plotted = plotted;
  return p;
}

// ---------------------------------------------------------------------------
// Inputs.

TEST(FStatInputsTest, DefaultsAreAcceptedAndCountsRoundedTiesToEven) {
  // An empty FStatTypedInputs holds the window's default values, and all of them pass.
  FStatInputCheck check = CheckFStatInputs(FStatTypedInputs{});
  ASSERT_TRUE(check.refusals.empty());
  EXPECT_EQ(check.parameters.loci, 1);
  EXPECT_EQ(check.parameters.size, 10);
  EXPECT_EQ(check.parameters.m, 0.1f);
  EXPECT_EQ(check.parameters.p0, 0.5);
  EXPECT_EQ(check.parameters.f, -0.1);
  EXPECT_EQ(check.parameters.generations, 50);
  EXPECT_EQ(check.parameters.populations, 200);
  EXPECT_EQ(check.parameters.plotted, 20);

  // The fields go in the order loci, size, m, p0, f, generations, populations, plotted. Counts are
  // rounded half to even, so 2.5 → 2, 3.5 → 4, 4.5 → 4, 1.5 → 2 and 0.5 → 0.
  check = CheckFStatInputs({2.5, 3.5, 0, 1, 1, 4.5, 1.5, 0.5});
  ASSERT_TRUE(check.refusals.empty());
  EXPECT_EQ(check.parameters.loci, 2);
  EXPECT_EQ(check.parameters.size, 4);
  EXPECT_EQ(check.parameters.generations, 4);
  EXPECT_EQ(check.parameters.populations, 2);
  EXPECT_EQ(check.parameters.plotted, 0);
  // GeneCopies is 2N, here 2 × 4 = 8.
  EXPECT_EQ(check.parameters.GeneCopies(), 8);

  // The largest size whose 2N fits 16 bits, and the extreme rates.
  check = CheckFStatInputs({1, 16383, 1, 0, -1, 1, 1, 1});
  // 2 × 16383 = 32766, and m = 1, p0 = 0 and f = -1 are accepted as bounds.
  ASSERT_TRUE(check.refusals.empty());
  EXPECT_EQ(check.parameters.GeneCopies(), 32766);
}

TEST(FStatInputsTest, EachRefusalNamesItsBox) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    FStatTypedInputs typed;
    // The boxes refused, in order, each with its message and whether it is emptied.
    std::vector<std::tuple<const char*, std::string, bool>> expected;
  };
  const FStatTypedInputs ok;
  // Copies the defaults and sets one field through a member pointer, so each case differs from a
  // valid input in that field only.
  auto with = [&ok](auto member, double value) {
    FStatTypedInputs t = ok;
    t.*member = value;
    return t;
  };
  // Ties to even send 0.5 to 0 and 32767.5 to 32768, both out of range. Tables: 256 × 256 × 256 =
  // 16777216 sits exactly at the limit, while 257 generations' worth gives 16842752 and is refused
  // on the populations box without emptying it. Drift plot: 512 × 1024 = 524288 segments fit, 513
  // do not, and 32767 × 17 = 557039 segments fail although 32767 paths fit. Paths: 16384 × 2 =
  // 32768 fit, 16385 × 2 = 32770 do not.
  const std::vector<Case> cases = {
      {with(&FStatTypedInputs::loci, 0.5), {{"txt_nloci", kLociMessage, true}}},
      {with(&FStatTypedInputs::loci, 32767.5), {{"txt_nloci", kLociMessage, true}}},
      {with(&FStatTypedInputs::size, 0), {{"txt_n", kSizeMessage, true}}},
      {with(&FStatTypedInputs::size, 16384), {{"txt_n", kSizeMessage, true}}},
      {with(&FStatTypedInputs::size, -65526), {{"txt_n", kSizeMessage, true}}},
      {with(&FStatTypedInputs::m, -0.01), {{"txt_m", kMigrationMessage, true}}},
      {with(&FStatTypedInputs::m, 1.01), {{"txt_m", kMigrationMessage, true}}},
      {with(&FStatTypedInputs::m, inf), {{"txt_m", kMigrationMessage, true}}},
      {with(&FStatTypedInputs::p0, 1.5), {{"txt_freq", kFrequencyMessage, true}}},
      {with(&FStatTypedInputs::p0, -inf), {{"txt_freq", kFrequencyMessage, true}}},
      {with(&FStatTypedInputs::f, -1.001), {{"txt_f", kInbreedingMessage, true}}},
      {with(&FStatTypedInputs::f, 1e308), {{"txt_f", kInbreedingMessage, true}}},
      {with(&FStatTypedInputs::generations, 0), {{"txt_gen", kGenerationsMessage, true}}},
      {with(&FStatTypedInputs::generations, 40000), {{"txt_gen", kGenerationsMessage, true}}},
      {with(&FStatTypedInputs::populations, -3), {{"txt_pops", kPopulationsMessage, true}}},
      {with(&FStatTypedInputs::plotted, -1), {{"txt_nplot", kPlottedMessage, true}}},
      {with(&FStatTypedInputs::plotted, 1e6), {{"txt_nplot", kPlottedMessage, true}}},
      // Every box at once, in box order.
      {{0, 0, 2, 2, 2, 0, 0, -1},
       {{"txt_nloci", kLociMessage, true},
        {"txt_n", kSizeMessage, true},
        {"txt_m", kMigrationMessage, true},
        {"txt_freq", kFrequencyMessage, true},
        {"txt_f", kInbreedingMessage, true},
        {"txt_gen", kGenerationsMessage, true},
        {"txt_pops", kPopulationsMessage, true},
        {"txt_nplot", kPlottedMessage, true}}},
      // The tables: 256 generations of 256 loci and 256 populations fit, one
      // more generation does not.
      {{256, 10, 0.1, 0.5, 0, 255, 256, 0}, {}},
      {{256, 10, 0.1, 0.5, 0, 256, 256, 0}, {{"txt_pops", TooLargeMessage("16842752"), false}}},
      {{32767, 10, 0.1, 0.5, 0, 32767, 32767, 0},
       {{"txt_pops", TooLargeMessage("35182224637952"), false}}},
      // The drift plot: 512 * 1024 segments fit, and 32768 paths.
      {{1, 10, 0.1, 0.5, 0, 1024, 10, 512}, {}},
      {{1, 10, 0.1, 0.5, 0, 1024, 10, 513}, {{"txt_nplot", kTooManySegmentsMessage, false}}},
      {{1, 10, 0.1, 0.5, 0, 17, 10, 32767}, {{"txt_nplot", kTooManySegmentsMessage, false}}},
      {{2, 10, 0.1, 0.5, 0, 1, 10, 16384}, {}},
      {{2, 10, 0.1, 0.5, 0, 1, 10, 16385}, {{"txt_nplot", kTooManyPathsMessage, false}}},
  };
  for (const Case& c : cases) {
    const FStatTypedInputs& t = c.typed;
    SCOPED_TRACE(::testing::Message() << "L " << t.loci << ", N " << t.size << ", m " << t.m
                                      << ", p0 " << t.p0 << ", f " << t.f << ", T " << t.generations
                                      << ", K " << t.populations << ", S " << t.plotted);
    // Every refused box is told as a warning; only the first takes the focus.
    Refusals expected;
    for (const auto& [box, message, emptied] : c.expected) {
      // The last field is true only for the first refusal pushed, so the focus goes to the first
      // refused box.
      expected.push_back({{box}, message, Tone::kWarning, emptied, expected.empty()});
    }
    EXPECT_EQ(CheckFStatInputs(t).refusals, expected);
  }
}

// ---------------------------------------------------------------------------
// The generation steps on hand-made frequencies.

TEST(FStatStepsTest, MigrationHeterozygositiesAndIndices) {
  FStatState state;
  // The setup is 2 loci, N = 5, m = 0.1, p0 = 0.5, f = 0.2, 3 generations and 4 populations.
  // Generation 0 starts at p0.
  StartFStat(state, Parameters(2, 5, 0.1f, 0.5, 0.2, 3, 4));
  const std::vector<double> drifted = {0.2, 0.4, 0.6, 1.0,   // locus 0
                                       0.0, 0.0, 0.0, 0.0};  // locus 1: all lost
  state.DriftedFrequency = drifted;
  // avgfreq averages the drifted frequencies of each locus: (0.2 + 0.4 + 0.6 + 1.0) / 4 = 0.55.
  avgfreq(state);
  EXPECT_DOUBLE_EQ(state.MeanFrequency[0], 0.55);
  EXPECT_EQ(state.MeanFrequency[1], 0.0);

  // dispersal moves each population to keep × own + m × mean, with keep = 1 - m formed in float
  // and then widened, which differs from 1 - m worked in double.
  dispersal(state);
  const double keep = 1.0f - 0.1f;  // formed in single precision
  const double m = 0.1f;
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(state.MigratedFrequency[static_cast<std::size_t>(j)],
              keep * drifted[static_cast<std::size_t>(j)] + m * 0.55);
  }
  EXPECT_NE(keep, 1 - m);

  // genotypefreqs gives a heterozygote frequency of 2pq(1 - f) from the drifted frequency, so p =
  // 0.2 with f = 0.2 gives 2 × 0.2 × 0.8 × 0.8, and p = 1 gives 0.
  genotypefreqs(state);
  EXPECT_DOUBLE_EQ(state.HeterozygoteFrequency[0], 2 * 0.2 * 0.8 * 0.8);
  EXPECT_EQ(state.HeterozygoteFrequency[3], 0.0);

  // computeH stores its results at the generation passed. HS is the mean 2pq over populations, HI
  // the mean heterozygote frequency (HS × (1 - f) here), and HT is 2 p̄ q̄ from the pool mean 0.55
  // taken after drift.
  computeH(state, 2);
  const double hs = (2 * 0.2 * 0.8 + 2 * 0.4 * 0.6 + 2 * 0.6 * 0.4) / 4;
  EXPECT_DOUBLE_EQ(state.HS[state.Entry(2, 0)], hs);
  EXPECT_DOUBLE_EQ(state.HI[state.Entry(2, 0)], hs * 0.8);
  EXPECT_DOUBLE_EQ(state.HT[state.Entry(2, 0)], 2 * 0.55 * 0.45);
  EXPECT_EQ(state.HT[state.Entry(2, 1)], 0.0);

  // computeF gives FIS = (HS - HI)/HS, FST = (HT - HS)/HT and FIT = (HT - HI)/HT.
  computeF(state);
  const std::size_t e = state.Entry(2, 0);
  EXPECT_NEAR(state.FIS[e], 0.2, 1e-12);  // equals f whenever HS is not 0
  EXPECT_DOUBLE_EQ(state.FST[e], (2 * 0.55 * 0.45 - hs) / (2 * 0.55 * 0.45));
  EXPECT_DOUBLE_EQ(state.FIT[e], (2 * 0.55 * 0.45 - 0.8 * hs) / (2 * 0.55 * 0.45));
  // No heterozygosity: every index reads 0, never a division by zero.
  for (const std::vector<double>* index : {&state.FIS, &state.FST, &state.FIT}) {
    EXPECT_EQ((*index)[state.Entry(2, 1)], 0.0);
    // Generations 0 and 1 keep the zeros StartFStat wrote, since computeH never filled them here.
    EXPECT_EQ((*index)[state.Entry(0, 0)], 0.0);
    EXPECT_EQ((*index)[state.Entry(1, 0)], 0.0);  // no heterozygosity computed there
  }

  // Populations fixed for different alleles: all the variation lies between them.
  state.DriftedFrequency = {1, 0, 1, 0, 1, 1, 1, 1};
  // At locus 0, frequencies 1, 0, 1, 0 give HS = HI = 0 and HT = 2 × 0.5 × 0.5 = 0.5. So FST = FIT
  // = 0.5/0.5 = 1, and FIS reads 0 from its zero denominator. Locus 1 is fixed, so its HT is 0 and
  // its FST reads 0.
  genotypefreqs(state);
  computeH(state, 3);
  computeF(state);
  EXPECT_EQ(state.FIS[state.Entry(3, 0)], 0.0);
  EXPECT_EQ(state.FST[state.Entry(3, 0)], 1.0);
  EXPECT_EQ(state.FIT[state.Entry(3, 0)], 1.0);
  EXPECT_EQ(state.FST[state.Entry(3, 1)], 0.0);
}

TEST(FStatStepsTest, StartRecreatesEveryArray) {
  FStatState state;
  Random random;
  random.SetFixedSeed(3);
  RunFStat(state, random, Parameters(3, 10, 0.1f, 0.4, 0.1, 20, 30));
  // Restarting after a larger run resizes everything. AlleleFrequency holds (generations + 1) ×
  // loci × populations = 6 × 2 × 7 entries, per-generation tables hold 6 × 2, and per-population
  // tables hold loci × populations.
  StartFStat(state, Parameters(2, 4, 0.5f, 0.25, 0, 5, 7));
  EXPECT_EQ(state.AlleleFrequency.size(), 6u * 2 * 7);
  EXPECT_EQ(state.HI.size(), 6u * 2);
  EXPECT_EQ(state.DriftedFrequency.size(), 2u * 7);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 7; ++j) {
      EXPECT_EQ(state.Allele(0, i, j), 0.25);
      EXPECT_EQ(state.Allele(5, i, j), 0.0);
    }
  }
  for (const std::vector<double>* table : {&state.HI, &state.HS, &state.HT, &state.FIS, &state.FIT,
                                           &state.FST, &state.MigratedFrequency}) {
    EXPECT_EQ(std::accumulate(table->begin(), table->end(), 0.0), 0.0);
  }
}

// ---------------------------------------------------------------------------
// Whole runs.

TEST(FStatRunTest, FixedSeedRepeatsARunAndEachGenerationReseeds) {
  // Runs of 12 generations. Equal fixed seeds must give equal runs.
  const FStatParameters parameters = Parameters(2, 10, 0.1f, 0.5, -0.1, 12, 40);
  FStatState a, b;
  Random ra, rb, twin;
  ra.SetFixedSeed(9);
  rb.SetFixedSeed(9);
  twin.SetFixedSeed(9);
  RunFStat(a, ra, parameters);
  RunFStat(b, rb, parameters);
  EXPECT_EQ(a.AlleleFrequency, b.AlleleFrequency);
  EXPECT_EQ(a.FST, b.FST);
  // One reseed per generation and no other: after one more reseed the run's
  // generator and a twin reseeded thirteen times give the same stream.
  for (int g = 0; g < 13; ++g) twin.ReseedFromClock();
  // The twin's 13 reseeds match ra's 12 from the run plus this one, and only if the run reseeded
  // exactly once per generation.
  ra.ReseedFromClock();
  EXPECT_EQ(ra.UniformDouble(), twin.UniformDouble());
  // Generation g starts from the frequencies after the migration of g - 1.
  for (int j = 0; j < 40; ++j) EXPECT_EQ(a.Allele(12, 1, j), a.MigratedFrequency[a.Cell(1, j)]);
}

TEST(FStatRunTest, EdgeCases) {
  Random random;
  random.SetFixedSeed(21);
  FStatState state;

  // f = 0: no departure from Hardy-Weinberg inside the populations.
  RunFStat(state, random, Parameters(1, 10, 0.1f, 0.5, 0, 30, 50));
  // Generation 0 reads 0 too, as StartFStat leaves it.
  for (int g = 0; g <= 30; ++g) EXPECT_EQ(state.FIS[state.Entry(g, 0)], 0.0) << g;

  // The default f = -0.1 draws a flat red line from generation 1 on.
  RunFStat(state, random, Parameters(1, 10, 0.1f, 0.5, -0.1, 30, 200));
  // Generation 0 holds no computed index, so the check starts at 1.
  for (int g = 1; g <= 30; ++g) EXPECT_NEAR(state.FIS[state.Entry(g, 0)], -0.1, 1e-12) << g;

  // m = 1: after migration every population holds the pool mean.
  RunFStat(state, random, Parameters(2, 10, 1.0f, 0.3, 0, 10, 25));
  // With m = 1 the float keep is 0, so every population takes the pool mean exactly and all
  // populations match at each locus.
  for (int g = 1; g <= 10; ++g) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 25; ++j) EXPECT_EQ(state.Allele(g, i, j), state.Allele(g, i, 0));
    }
  }

  // p0 = 0 or 1: no population changes and every index is 0. (After
  // migration a fixed population may read 1 - 2^-25 at worst, 1 - m being
  // formed in single precision; in single precision that is 1 again.)
  for (const double p0 : {0.0, 1.0}) {
    SCOPED_TRACE(p0);
    RunFStat(state, random, Parameters(2, 10, 0.1f, p0, 0.3, 8, 20));
    // A population fixed at 0 or 1 cannot drift: every copy is drawn the same.
    for (double drifted : state.DriftedFrequency) EXPECT_EQ(drifted, p0);
    for (int g = 0; g <= 8; ++g) {
      for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 20; ++j) {
          // The float 1 - m lets a fixed frequency fall up to 2^-25 below 1, and the cast back to
          // float restores 1.
          EXPECT_NEAR(state.Allele(g, i, j), p0, 0x1p-25);
          EXPECT_EQ(static_cast<float>(state.Allele(g, i, j)), p0);
        }
        const std::size_t e = state.Entry(g, i);
        EXPECT_EQ(state.HS[e], 0.0);
        EXPECT_EQ(state.HT[e], 0.0);
        EXPECT_EQ(state.FIS[e] + state.FST[e] + state.FIT[e], 0.0);
      }
    }
  }

  // Small populations that share all their genes fix quickly; once all hold
  // the same allele HT is 0 and FST and FIT read 0 from then on.
  RunFStat(state, random, Parameters(1, 1, 1.0f, 0.5, 0, 200, 3));
  // Finds the first generation with HT = 0. With N = 1, m = 1 and 3 populations the pool fixes
  // quickly, and the assertion needs this to happen within 200 generations for seed 21.
  int fixed_from = -1;
  for (int g = 1; g <= 200 && fixed_from < 0; ++g) {
    if (state.HT[state.Entry(g, 0)] == 0) fixed_from = g;
  }
  ASSERT_GT(fixed_from, 0);
  // A fixed pool stays fixed, and with HT = 0 both FST and FIT read 0.
  for (int g = fixed_from; g <= 200; ++g) {
    EXPECT_EQ(state.FST[state.Entry(g, 0)], 0.0);
    EXPECT_EQ(state.FIT[state.Entry(g, 0)], 0.0);
  }
}

// Without migration the expected within-population heterozygosity falls by
// 1 - 1/2N per generation, so FST = 1 - (1 - 1/2N)^t while the pool stays
// near p0. With migration FST settles near Wright's 1 / (1 + 4Nm).
TEST(FStatRunTest, LongRunsFollowTheIslandModel) {
  Random random;
  random.SetFixedSeed(31);
  FStatState state;
  const int size = 10, generations = 10;
  // With N = 10 and m = 0: decay = 0.95^10 ≈ 0.599, so HS should be near 0.5 × 0.599 ≈ 0.299 and
  // FST near 0.401. 4000 populations keep the sampling error inside the tolerances.
  RunFStat(state, random, Parameters(1, size, 0.0f, 0.5, 0, generations, 4000));
  const double decay = std::pow(1 - 1.0 / (2 * size), generations);
  EXPECT_NEAR(state.HS[state.Entry(generations, 0)], 0.5 * decay, 0.01);
  EXPECT_NEAR(state.FST[state.Entry(generations, 0)], 1 - decay, 0.02);

  RunFStat(state, random, Parameters(1, 25, 0.02f, 0.5, 0, 600, 2000));
  double fst = 0;
  // Generations 401 to 600 are averaged, after the approach to equilibrium.
  for (int g = 401; g <= 600; ++g) fst += state.FST[state.Entry(g, 0)] / 200;
  // Equilibrium of this drift-then-migration recurrence for many
  // populations: with c = 1/2N and k = (1 - m)^2, F = c / (1 - k (1 - c)).
  const double k = (1 - 0.02f) * (1 - 0.02f), c = 1.0 / 50;
  EXPECT_NEAR(fst, c / (1 - k * (1 - c)), 0.015);
}

// ---------------------------------------------------------------------------
// One generation's law: drift by one binomial draw per population, then
// migration, against the per-copy description.

// A generation's outcome: every population's frequency after migration.
using Outcome = std::vector<double>;
using Tally = std::map<Outcome, std::int64_t>;

struct LawCase {
  int size;
  float m;
  std::vector<double> start;  // one locus, one frequency per population
};

FStatState CaseState(const LawCase& c) {
  FStatState state;
  // The run has one locus and one generation. p0 = 0 is then overwritten by writing the start
  // frequencies straight into AlleleFrequency.
  StartFStat(state, Parameters(1, c.size, c.m, 0, 0, 1, static_cast<int>(c.start.size())));
  for (std::size_t j = 0; j < c.start.size(); ++j) state.AlleleFrequency[j] = c.start[j];
  return state;
}

// Each draw reruns one generation (drift, pool mean, migration) from the same start and tallies
// the vector after migration, giving an empirical law of that outcome.
Tally EngineTally(const LawCase& c, std::int64_t draws, std::uint64_t seed) {
  Random random;
  random.SetFixedSeed(seed);
  FStatState state = CaseState(c);
  Tally tally;
  for (std::int64_t n = 0; n < draws; ++n) {
    driftF(state, random, 1);
    avgfreq(state);
    dispersal(state);
    ++tally[state.MigratedFrequency];
  }
  return tally;
}

// The drifted counts of every population, the way a sampler draws them.
using CountSampler = std::function<std::vector<std::int64_t>(Random&, const LawCase&)>;

// Migration as the window describes it, from drifted counts and the mean
// frequency the pool is taken at.
Outcome Migrate(const LawCase& c, const std::vector<std::int64_t>& counts, double pool) {
  Outcome out;
  // keep is formed in float, as the engine forms it, so exact outcomes can match.
  const float keep = 1.0f - c.m;
  for (std::int64_t count : counts) {
    out.push_back(keep * (static_cast<double>(count) / (2 * c.size)) +
                  static_cast<double>(c.m) * pool);
  }
  return out;
}

// Pool mean of the drifted frequencies, the value the engine's avgfreq takes.
double MeanOf(const LawCase& c, const std::vector<std::int64_t>& counts) {
  double sum = 0;
  for (std::int64_t count : counts) sum += static_cast<double>(count) / (2 * c.size);
  return sum / static_cast<double>(counts.size());
}

// The per-copy description itself: one uniform per gene copy, a copy being A
// when p in single precision is greater than its draw.
std::vector<std::int64_t> PerCopyCounts(Random& random, const LawCase& c) {
  std::vector<std::int64_t> counts;
  for (double p : c.start) {
    const float single = static_cast<float>(p);
    std::int64_t count = 0;
    // A copy counts when the float p exceeds its uniform draw, so p = 1 always counts and p = 0
    // never does.
    for (int k = 0; k < 2 * c.size; ++k) count += single > random.Uniform() ? 1 : 0;
    counts.push_back(count);
  }
  return counts;
}

Outcome PerCopy(Random& random, const LawCase& c) {
  const std::vector<std::int64_t> counts = PerCopyCounts(random, c);
  return Migrate(c, counts, MeanOf(c, counts));
}

// Plausible mistakes the test must tell apart.
Outcome IndividualsInsteadOfCopies(Random& random, const LawCase& c) {
  std::vector<std::int64_t> counts;
  // Doubling a Binomial(N, p) count gives only even counts, with twice the variance of 2N single
  // copies.
  for (double p : c.start) counts.push_back(2 * random.Binomial(c.size, p));
  return Migrate(c, counts, MeanOf(c, counts));
}

Outcome PoolBeforeDrift(Random& random, const LawCase& c) {
  const double before =
      std::accumulate(c.start.begin(), c.start.end(), 0.0) / static_cast<double>(c.start.size());
  // Migrates toward the mean of the start frequencies instead of the drifted ones.
  return Migrate(c, PerCopyCounts(random, c), before);
}

Tally SamplerTally(const LawCase& c, std::int64_t draws, std::uint64_t seed,
                   Outcome (*sampler)(Random&, const LawCase&)) {
  Random random;
  random.SetFixedSeed(seed);
  Tally tally;
  // Outcome vectors are map keys, so equal vectors share a cell of the tally.
  for (std::int64_t n = 0; n < draws; ++n) ++tally[sampler(random, c)];
  return tally;
}

// Non-dyadic frequencies (1/3, 0.7 after rounding to single precision) and a
// fixed population among polymorphic ones.
const LawCase kLawCases[] = {
    {2, 0.25f, {0.3, 1.0 / 3, 0.8}},
    {3, 0.1f, {0.5, 0.7}},
    {1, 0.5f, {0.05, 0.95, 1.0}},
    {2, 1.0f, {0.2, 0.6, 0.0}},
};

TEST(FStatGenerationLawTest, EngineMatchesThePerCopyDescription) {
  const std::int64_t draws = 40000;
  std::uint64_t seed = 500;
  for (const LawCase& c : kLawCases) {
    SCOPED_TRACE(::testing::Message() << "N " << c.size << ", m " << c.m << ", start "
                                      << ::testing::PrintToString(c.start));
    // The engine and the reference use neighbouring seeds, so their tallies are separate samples.
    // SameLaw compares them by chi-square.
    seed += 2;
    const testing::ChiSquareResult h =
        testing::SameLaw(EngineTally(c, draws, seed), SamplerTally(c, draws, seed + 1, PerCopy));
    // More than 3 degrees of freedom show that the case spreads over enough distinct outcomes for
    // the test to discriminate.
    EXPECT_GT(h.degrees, 3);
    EXPECT_FALSE(h.Rejects()) << h.statistic << " on " << h.degrees << " degrees, critical "
                              << h.critical;
  }
}

TEST(FStatGenerationLawTest, WrongLawsAreRejected) {
  struct Wrong {
    const char* name;
    Outcome (*sampler)(Random&, const LawCase&);
  };
  const Wrong wrongs[] = {
      {"individuals drawn instead of gene copies", IndividualsInsteadOfCopies},
      {"pool mean taken before drift", PoolBeforeDrift},
  };
  const std::int64_t draws = 40000;
  // Case 0 has N = 2, m = 0.25 and three polymorphic populations.
  const LawCase& c = kLawCases[0];
  for (const Wrong& wrong : wrongs) {
    SCOPED_TRACE(wrong.name);
    const testing::ChiSquareResult h = testing::SameLaw(SamplerTally(c, draws, 77, wrong.sampler),
                                                        SamplerTally(c, draws, 78, PerCopy));
    EXPECT_TRUE(h.Rejects()) << h.statistic << " on " << h.degrees << " degrees, critical "
                             << h.critical;
  }
}

// The drifted count alone against the exact binomial law, with 2N large
// enough for the transformed-rejection branch of the sampler.
TEST(FStatGenerationLawTest, DriftedCountsAreBinomial) {
  struct Case {
    int size;
    double p;
  };
  const Case cases[] = {{10, 0.5}, {10, 0.1}, {60, 1.0 / 3}, {200, 0.71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "N " << c.size << ", p " << c.p);
    // Each case gives 2000 populations × 10 rounds = 20000 drifted counts. m = 0 and one
    // generation keep every round starting from p.
    const int populations = 2000, rounds = 10;
    FStatState state;
    StartFStat(state, Parameters(1, c.size, 0, c.p, 0, 1, populations));
    Random random;
    random.SetFixedSeed(600 + static_cast<std::uint64_t>(c.size));
    std::vector<std::int64_t> seen(static_cast<std::size_t>(2 * c.size) + 1);
    for (int r = 0; r < rounds; ++r) {
      driftF(state, random, 1);
      for (double drifted : state.DriftedFrequency) {
        // The count is recovered as round(p × 2N).
        ++seen[static_cast<std::size_t>(std::llround(drifted * 2 * c.size))];
      }
    }
    const int n = 2 * c.size;
    std::vector<FitCell> cells;
    for (int k = 0; k <= n; ++k) {
      // The log binomial probability is log C(n, k) + k log p + (n - k) log(1 - p), with log1p
      // keeping 1 - p accurate. For example n = 20, p = 0.5, k = 10 gives 184756 / 2^20 ≈ 0.176.
      const double log_p = std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                           k * std::log(c.p) + (n - k) * std::log1p(-c.p);
      cells.push_back({std::exp(log_p), seen[static_cast<std::size_t>(k)]});
    }
    const ChiSquareResult fit = ChiSquareFit(cells, std::int64_t{populations} * rounds);
    EXPECT_FALSE(fit.Rejects()) << fit.statistic << " on " << fit.degrees << " degrees";
  }
}

// ---------------------------------------------------------------------------
// Drawing.

struct PrintedText {
  std::string text;
  double x, y;
};

std::vector<PrintedText> TextsOf(const RecordingSurface& surface) {
  std::vector<PrintedText> out;
  for (const PlotOp& op : surface.OpsOf(PlotOpKind::kText)) {
    // Text positions are a text op's first two arguments.
    out.push_back({op.text, op.args[0], op.args[1]});
  }
  return out;
}

TEST(FStatDrawingTest, FramesOfBothSurfaces) {
  RecordingSurface drift(349, 377), f(349, 377);
  // On f, x runs from -10 to 110 and y from -0.1 to 2.1. On drift, y runs from -0.05 to 1.05.
  SetFStatScales(drift, f);
  EXPECT_EQ(f.ScaleLeft(), -10);
  EXPECT_EQ(f.ScaleTop(), -0.1);
  EXPECT_DOUBLE_EQ(f.ScaleLeft() + f.ScaleWidth(), 110);
  EXPECT_DOUBLE_EQ(f.ScaleTop() + f.ScaleHeight(), 2.1);
  EXPECT_EQ(drift.ScaleTop(), -0.05);
  EXPECT_DOUBLE_EQ(drift.ScaleTop() + drift.ScaleHeight(), 1.05);
  // Drops the ops the scale setting recorded, so only the frames are counted.
  drift.ForgetOps();
  f.ForgetOps();
  cartesianF(drift, f);

  const std::vector<PlotSegment> fs = f.Segments();
  ASSERT_EQ(fs.size(), 2u + 22u);
  // y is drawn as 1 - F: the vertical axis spans y = 2 (F = -1) to y = 0 (F = 1), and the
  // horizontal axis lies at y = 1, where F = 0, from x = 0 to 100.
  EXPECT_EQ(std::vector<double>({fs[0].x1, fs[0].y1, fs[0].x2, fs[0].y2}),
            std::vector<double>({0, 2, 0, 0}));
  EXPECT_EQ(std::vector<double>({fs[1].x1, fs[1].y1, fs[1].x2, fs[1].y2}),
            std::vector<double>({0, 1, 100, 1}));
  for (const PlotSegment& s : fs) {
    EXPECT_EQ(s.color, (Rgb{0, 0, 0}));
    EXPECT_EQ(s.width, 1);
  }
  // Ticks in pairs, v and 2 - v, the last v just below 1.
  EXPECT_EQ(fs[2].y1, 0);
  EXPECT_EQ(fs[3].y1, 2);
  EXPECT_LT(fs[22].y1, 1);
  EXPECT_NEAR(fs[22].y1, 1, 1e-12);
  // Ticks run from x = -2 to the axis.
  EXPECT_EQ(fs[22].x1, -2);
  EXPECT_EQ(fs[22].x2, 0);

  const std::vector<PrintedText> ft = TextsOf(f);
  ASSERT_EQ(ft.size(), 5u);
  const PrintedText expected_f[] = {
      {"Generations", 85, 2}, {"1", -6, 0.04}, {"0", -6, 0.96}, {"-1", -6, 1.96}, {"F", -7, 0.25}};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(ft[k].text, expected_f[k].text);
    EXPECT_EQ(ft[k].x, expected_f[k].x);
    EXPECT_EQ(ft[k].y, expected_f[k].y);
  }

  const std::vector<PlotSegment> ds = drift.Segments();
  ASSERT_EQ(ds.size(), 2u + 10u);
  // The drift axis spans p = 1 down to p = 0, with the base at y = 1 (p = 0) and ten ticks, the
  // last at 0.9.
  EXPECT_EQ(std::vector<double>({ds[0].x1, ds[0].y1, ds[0].x2, ds[0].y2}),
            std::vector<double>({0, 0, 0, 1}));
  EXPECT_EQ(std::vector<double>({ds[1].x1, ds[1].y1, ds[1].x2, ds[1].y2}),
            std::vector<double>({0, 1, 100, 1}));
  EXPECT_NEAR(ds[11].y1, 0.9, 1e-12);
  const std::vector<PrintedText> dt = TextsOf(drift);
  ASSERT_EQ(dt.size(), 3u);
  EXPECT_EQ(dt[0].text, "0");
  EXPECT_EQ(dt[0].y, 0.98);
  EXPECT_EQ(dt[1].text, "1");
  EXPECT_EQ(dt[1].x, -5);
  EXPECT_EQ(dt[2].text, "Generations");
  EXPECT_EQ(dt[2].x, 85);
  EXPECT_EQ(dt[2].y, 1);
}

TEST(FStatDrawingTest, FCurvesOfTheFirstLocusInTheirColours) {
  FStatState state;
  StartFStat(state, Parameters(2, 5, 0.1f, 0.5, 0, 3, 4));
  for (int g = 1; g <= 3; ++g) {
    state.FIS[state.Entry(g, 0)] = -0.1 * g;
    state.FIT[state.Entry(g, 0)] = 0.2 * g;
    state.FST[state.Entry(g, 0)] = 0.3 * g;
    // A value of 9 would stand out if locus 1 were drawn.
    state.FST[state.Entry(g, 1)] = 9;  // the second locus is not drawn
  }
  RecordingSurface f(349, 377);
  // One surface serves as both drift and F, so every op lands on f.
  SetFStatScales(f, f);
  f.SetDrawWidth(2);
  f.ForgetOps();
  printF(state, f);

  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
  // The x step is 100 / generations in float: 100/3 ≈ 33.33, so generation g sits at g × s.
  const float s = 100.0f / 3;
  const std::vector<PlotOp>& ops = f.Ops();
  ASSERT_EQ(ops.size(), 3u * 3 * 3 + 3 * 3 + 1);
  std::size_t k = 0;
  for (int g = 1; g <= 3; ++g) {
    const double x0 = static_cast<float>(g - 1) * s, x1 = static_cast<float>(g) * s;
    const struct {
      const std::vector<double>& values;
      Rgb color;
    } curves[] = {{state.FIS, red}, {state.FIT, green}, {state.FST, blue}};
    for (const auto& curve : curves) {
      SCOPED_TRACE(::testing::Message() << "g " << g << ", op " << k);
      const double before = 1 - curve.values[state.Entry(g - 1, 0)];
      const double now = 1 - curve.values[state.Entry(g, 0)];
      EXPECT_EQ(ops[k].kind, PlotOpKind::kPoint);
      // Each curve's step is a point at the new position, a width op, and then a width-1 line from
      // the previous generation.
      EXPECT_EQ(ops[k].args, std::vector<double>({x1, now}));
      EXPECT_EQ(ops[k].color, curve.color);
      EXPECT_EQ(ops[k + 1].kind, PlotOpKind::kDrawWidth);
      EXPECT_EQ(ops[k + 2].kind, PlotOpKind::kLine);
      EXPECT_EQ(ops[k + 2].args, std::vector<double>({x0, before, x1, now}));
      EXPECT_EQ(ops[k + 2].color, curve.color);
      EXPECT_EQ(ops[k + 2].width, 1);
      k += 3;
    }
  }
  // Each curve starts at F = 0 at generation 0.
  EXPECT_EQ(ops[2].args[1], 1.0);
  // The legend, each caption in its curve's colour, then black again.
  const std::vector<PrintedText> texts = TextsOf(f);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Fis");
  EXPECT_EQ(texts[0].y, -0.08);
  EXPECT_EQ(texts[1].text, "Fit");
  EXPECT_EQ(texts[1].y, 0);
  EXPECT_EQ(texts[2].text, "Fst");
  EXPECT_EQ(texts[2].x, 95);
  EXPECT_EQ(texts[2].y, 0.08);
  const std::vector<PlotOp> colors = f.OpsOf(PlotOpKind::kForeColor);
  // Four colour changes: red, green and blue for the captions, then black to restore the fore
  // colour.
  ASSERT_EQ(colors.size(), 4u);
  EXPECT_EQ(colors[0].color, red);
  EXPECT_EQ(colors[1].color, green);
  EXPECT_EQ(colors[2].color, blue);
  EXPECT_EQ(f.ForeColor(), black);
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(f.OpsOf(PlotOpKind::kText)[t].color, colors[t].color);
  }
}

TEST(FStatDrawingTest, DriftPathsOfThePickedPopulationsAtEveryLocus) {
  Random random;
  random.SetFixedSeed(41);
  FStatState state;
  // 2 loci, 6 generations, 5 populations and 4 paths plotted.
  RunFStat(state, random, Parameters(2, 10, 0.1f, 0.5, 0, 6, 5, 4));
  RecordingSurface drift(349, 377);
  SetFStatScales(drift, drift);
  drift.ForgetOps();
  const std::vector<int> picks = PickDriftPopulations(state, random);
  ASSERT_EQ(picks.size(), 4u);
  printdrift(state, picks, drift);

  const std::vector<PlotSegment> segments = drift.Segments();
  ASSERT_EQ(segments.size(), 2u * 4 * 6);
  const float s = 100.0f / 6;
  std::size_t k = 0;
  for (int i = 0; i < 2; ++i) {
    for (int c = 0; c < 4; ++c) {
      // Picks are population numbers from 1, so they are shifted to index from 0.
      const int j = picks[static_cast<std::size_t>(c)] - 1;
      for (int g = 1; g <= 6; ++g, ++k) {
        const PlotSegment& seg = segments[k];
        EXPECT_EQ(seg.x1, static_cast<float>(g - 1) * s);
        // Paths are drawn as y = 1 - p, with x at g × 100/6 formed in float.
        EXPECT_EQ(seg.y1, 1 - state.Allele(g - 1, i, j));
        EXPECT_EQ(seg.x2, static_cast<float>(g) * s);
        EXPECT_EQ(seg.y2, 1 - state.Allele(g, i, j));
        EXPECT_EQ(seg.color, (Rgb{0, 0, 0}));
      }
    }
  }

  // S = 0 draws nothing; no run, nothing either.
  state.run.plotted = 0;
  drift.ForgetOps();
  const std::vector<int> none = PickDriftPopulations(state, random);
  EXPECT_TRUE(none.empty());
  printdrift(state, none, drift);
  EXPECT_TRUE(drift.Segments().empty());
  // A default state holds no run. It yields no picks and draws nothing, even with picks from
  // another run.
  EXPECT_TRUE(PickDriftPopulations(FStatState{}, random).empty());
  printdrift(FStatState{}, picks, drift);
  EXPECT_TRUE(drift.Segments().empty());
}

// r = the nearest integer to u (K - 1) + 1, ties to even: the two end numbers
// are half as likely as the others.
TEST(FStatDrawingTest, PicksFavourNoInnerPopulation) {
  Random random;
  random.SetFixedSeed(51);
  FStatState state;
  // K = 5 populations and 20000 picks. r = 1 needs u × 4 < 0.5 and r = 5 needs u × 4 > 3.5, so
  // each has probability 1/8, and the middle three have 1/4 each.
  RunFStat(state, random, Parameters(1, 2, 0.1f, 0.5, 0, 1, 5, 20000));
  const std::vector<int> picks = PickDriftPopulations(state, random);
  std::vector<FitCell> cells(5);
  const double probabilities[] = {0.125, 0.25, 0.25, 0.25, 0.125};
  for (std::size_t r = 0; r < 5; ++r) cells[r].probability = probabilities[r];
  for (int r : picks) {
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 5);
    ++cells[static_cast<std::size_t>(r - 1)].observed;
  }
  const ChiSquareResult fit = ChiSquareFit(cells, static_cast<std::int64_t>(picks.size()));
  EXPECT_FALSE(fit.Rejects()) << fit.statistic;

  // One population: every pick is 1.
  RunFStat(state, random, Parameters(1, 2, 0.1f, 0.5, 0, 1, 1, 50));
  // With K = 1, u × 0 + 1 is always 1.
  for (int r : PickDriftPopulations(state, random)) EXPECT_EQ(r, 1);
}

// The window runs "Ok" as a job and draws it in pieces: the same numbers from
// the same generator, and the same drawing calls, as the whole run.
TEST(FStatSimulationTest, SteppedRunAndDrawingInPiecesMatchTheWholeRun) {
  // 300 generations, 50 populations and 7 paths over 2 loci.
  const FStatParameters p = Parameters(2, 10, 0.1f, 0.5, -0.1, 300, 50, 7);
  Random whole_random, job_random;
  whole_random.SetFixedSeed(5);
  job_random.SetFixedSeed(5);
  FStatState whole;
  RunFStat(whole, whole_random, p);
  RecordingSurface whole_f, whole_drift;
  printF(whole, whole_f);
  const std::vector<int> whole_picks = PickDriftPopulations(whole, whole_random);
  printdrift(whole, whole_picks, whole_drift);

  // The job draws from job_random, which was seeded like the whole run's generator.
  FStatSimulation job(job_random, p);
  EXPECT_EQ(job.Progress(), 0);
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 300);
  const FStatState& stepped = job.State();
  EXPECT_EQ(stepped.AlleleFrequency, whole.AlleleFrequency);
  EXPECT_EQ(stepped.HI, whole.HI);
  EXPECT_EQ(stepped.FIS, whole.FIS);
  EXPECT_EQ(stepped.FIT, whole.FIT);
  EXPECT_EQ(stepped.FST, whole.FST);
  EXPECT_EQ(job.Picks(), whole_picks);
  // The generator is left where the whole run leaves it.
  EXPECT_EQ(job_random.Uniform(), whole_random.Uniform());

  RecordingSurface f, drift;
  // Blocks of 37 generations. The last asks for 297 to 333, past generation 300, and the drawings
  // still match.
  for (int g = 1; g <= 300; g += 37) PrintFGenerations(stepped, f, g, g + 36);
  PrintFLegend(f);
  // 7 picks × 2 loci = 14 paths, drawn 3 at a time with a last block of 2.
  const std::int64_t paths = DriftPathCount(stepped, job.Picks());
  EXPECT_EQ(paths, 14);
  for (std::int64_t k = 0; k < paths; k += 3) DrawDriftPaths(stepped, job.Picks(), drift, k, 3);
  EXPECT_TRUE(testing::SameDrawing(f, whole_f));
  EXPECT_TRUE(testing::SameDrawing(drift, whole_drift));
}

// A generation of more populations than a step draws is drawn over several
// steps, with the same numbers.
TEST(FStatSimulationTest, ManyPopulationsAreDrawnInBlocksWithTheSameNumbers) {
  const FStatParameters p = Parameters(3, 20, 0.2f, 0.4, 0, 2, 30000);
  // 3 loci × 30000 populations = 90000 cells, more than one step handles.
  ASSERT_GT(static_cast<std::size_t>(p.loci) * p.populations, kFStatCellsPerStep);
  Random whole_random, job_random;
  whole_random.SetFixedSeed(8);
  job_random.SetFixedSeed(8);
  FStatState whole;
  RunFStat(whole, whole_random, p);
  FStatSimulation job(job_random, p);
  int steps = 0;
  // Step is called until Finished, and the count of steps is kept.
  for (; !job.Finished(); ++steps) job.Step();
  // Each generation takes two steps of drawing and one for the rest.
  EXPECT_GT(steps, 3 * p.generations);
  EXPECT_EQ(job.State().AlleleFrequency, whole.AlleleFrequency);
  EXPECT_EQ(job.State().FST, whole.FST);
}

}  // namespace
}  // namespace maravel
