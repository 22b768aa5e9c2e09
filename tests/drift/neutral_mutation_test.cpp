/*
 * Exercises the neutral-mutation simulation in the order its functions are called.
 * SettleFreqMutInputs turns typed values into FreqMutSettings or refusals, and NewMutationPaths
 * sizes a run. mutPoints seeds each later path at 1 / (2 Ne) where it arises, and driftMut moves
 * the paths by random drift from a seeded Random. The drift's distribution is tested with a
 * chi-square fit against a two-generation binomial law computed here. The two drawing functions
 * are checked through the segments, texts and moves a RecordingSurface records.
 */
#include "drift/neutral_mutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/chi_square.h"
#include "common/colors.h"
#include "common/recording_surface.h"
#include "common/uniform_steps.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::FitCell;

TEST(FreqMutInputsTest, SettlesKeptValuesAndRefusesWhatCannotRun) {
  // Each refused box is emptied and focused.
  const auto R = [](const char* box, const char* message) { return Refusal{{box}, message}; };
  // kept_ne and kept_interval stand for values accepted earlier, with 0 meaning none was kept. A
  // typed Ne or interval that is not positive, or that rounds to 0, falls back to them.
  struct Case {
    double ne, interval, generations;
    int kept_ne, kept_interval;
    FreqMutSettings settings;  // when accepted
    Refusals refusals;
  };
  // An out-of-range refusal leaves settings empty, while the too-many-paths refusal still reports
  // the settled settings alongside it.
  const std::vector<Case> cases = {
      {10, 30, 200, 0, 0, {10, 30, 200}, {}},
      // Rounded to nearest, ties to even.
      {10.5, 29.5, 200.5, 0, 0, {10, 30, 200}, {}},
      // Nothing positive typed: the kept values stay.
      {0, -3, 200, 7, 4, {7, 4, 200}, {}},
      // Positive but rounding to 0: kept as well.
      {0.4, 0.5, 50, 7, 4, {7, 4, 50}, {}},
      // Nothing valid ever typed.
      {0, 30, 200, 0, 0, {}, {R("txt_ne", kFreqMutNeMessage)}},
      {10, 0, 200, 0, 0, {}, {R("txt_int", kFreqMutIntervalMessage)}},
      // Too large for 16 bits, whatever was kept.
      {40000, 30, 200, 10, 30, {}, {R("txt_ne", kFreqMutNeMessage)}},
      {10, 1e9, 200, 10, 30, {}, {R("txt_int", kFreqMutIntervalMessage)}},
      {10, 30, 0, 10, 30, {}, {R("txt_gen", kGenerationsRangeMessage)}},
      {10, 30, -5, 10, 30, {}, {R("txt_gen", kGenerationsRangeMessage)}},
      {10, 30, 32768, 10, 30, {}, {R("txt_gen", kGenerationsRangeMessage)}},
      {0,
       0,
       0,
       0,
       0,
       {},
       {R("txt_ne", kFreqMutNeMessage), R("txt_int", kFreqMutIntervalMessage),
        R("txt_gen", kGenerationsRangeMessage)}},
      // (G / T + 1) (G + 2) cells: 1999 x 2000 fit, 2001 x 2002 do not.
      {10, 1, 1998, 0, 0, {10, 1, 1998}, {}},
      {10, 1, 2000, 0, 0, {10, 1, 2000}, {R("txt_gen", kFreqMutTooManyPathsMessage)}},
      {10, 30, 32767, 0, 0, {10, 30, 32767}, {R("txt_gen", kFreqMutTooManyPathsMessage)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ne << " " << c.interval << " " << c.generations
                                      << " kept " << c.kept_ne << " " << c.kept_interval);
    const FreqMutCheck check =
        SettleFreqMutInputs(c.ne, c.interval, c.generations, c.kept_ne, c.kept_interval);
    EXPECT_EQ(check.refusals, c.refusals);
    EXPECT_EQ(check.settings, c.settings);
  }
}

TEST(NeutralMutationTest, MutationsAriseEveryIntervalAtOneOverTwoNe) {
  struct Case {
    FreqMutSettings settings;
    int last_mutation;
  };
  // last_mutation is G / T in integer division: 200 / 30 = 6, 200 / 250 = 0, 5 / 5 = 1 and 4 / 1 =
  // 4.
  for (const Case& c :
       {Case{{10, 30, 200}, 6}, Case{{10, 250, 200}, 0}, Case{{4, 5, 5}, 1}, Case{{3, 1, 4}, 4}}) {
    SCOPED_TRACE(c.settings.interval);
    NeutralMutationRun run = NewMutationPaths(c.settings);
    ASSERT_EQ(run.last_mutation, c.last_mutation);
    // Each path holds generations + 2 cells, 0 through G + 1; for 10, 30, 200 that is 7 x 202 =
    // 1414.
    ASSERT_EQ(run.paths.size(),
              static_cast<std::size_t>(c.last_mutation + 1) * (c.settings.generations + 2));
    mutPoints(run);
    const double start = 1.0 / (2 * c.settings.effective_size);
    for (int k = 0; k <= run.last_mutation; ++k) {
      for (int g = 0; g <= run.generations + 1; ++g) {
        // Path 0 stays all zero here, since mutPoints seeds only k > 0. Path k holds the start in
        // generation k x T, so with Ne 10 and T 30, path 2 is 0.05 at generation 60.
        const bool arises = k > 0 && g == k * c.settings.interval;
        EXPECT_EQ(run.F(k, g), arises ? start : 0) << "k " << k << " g " << g;
      }
    }
  }
}

TEST(NeutralMutationTest, DriftStartsAtEachArisingAndAbsorbs) {
  Random random;
  random.SetFixedSeed(5);
  // Ne = 1: two gene copies per generation, so a mutation is at 0, 1/2 or 1,
  // and once lost or fixed it stays.
  NeutralMutationRun run = NewMutationPaths({1, 3, 12});
  // With interval 3 over 12 generations, last_mutation is 12 / 3 = 4, so five paths arise at
  // generations 0, 3, 6, 9 and 12.
  mutPoints(run);
  driftMut(run, random);
  // driftMut gives path 0 its start at generation 0, which mutPoints alone leaves at 0.
  EXPECT_EQ(run.F(0, 0), 0.5);
  for (int k = 0; k <= run.last_mutation; ++k) {
    const int arising = k * 3;
    for (int g = 0; g < arising; ++g) EXPECT_EQ(run.F(k, g), 0);
    EXPECT_EQ(run.F(k, arising), 0.5);
    for (int g = arising + 1; g <= 12; ++g) {
      const double before = run.F(k, g - 1), now = run.F(k, g);
      EXPECT_TRUE(now == 0 || now == 0.5 || now == 1) << "k " << k << " g " << g;
      // Lost or fixed is absorbing: with no copies of the other kind left, a draw cannot move the
      // frequency.
      if (before == 0 || before == 1) {
        EXPECT_EQ(now, before) << "k " << k << " g " << g;
      }
    }
  }
}

std::vector<double> BinomialLaw(int n, double p) {
  // Gives binomial probabilities for 0..n successes, with the coefficient taken from lgamma so n!
  // is never formed. For n = 2, p = 0.5 the law is 0.25, 0.5, 0.25.
  std::vector<double> law(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    law[static_cast<std::size_t>(k)] =
        std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0)) *
        std::pow(p, k) * std::pow(1 - p, n - k);
  }
  return law;
}

// The law of a mutation's frequency two generations after it arises at
// `start`, when every generation draws `copies` gene copies against the
// single-precision frequency, as cells k / `cells` (the frequencies both laws
// below can reach).
std::vector<double> TwoGenerationLaw(double start, int copies, int cells) {
  std::vector<double> second(static_cast<std::size_t>(cells) + 1);
  // The first generation draws `copies` times with success probability
  // ProbabilityDrawBelow(start), not start itself.
  const std::vector<double> first = BinomialLaw(copies, ProbabilityDrawBelow(start));
  for (int c1 = 0; c1 <= copies; ++c1) {
    // Given c1 copies after the first generation, the second draws again from the frequency c1 /
    // copies.
    const std::vector<double> next =
        BinomialLaw(copies, ProbabilityDrawBelow(static_cast<double>(c1) / copies));
    for (int c2 = 0; c2 <= copies; ++c2) {
      // Folds a count into the shared cell grid. With 5 copies and 10 cells, c2 = 3 lands in cell
      // 3 x 10 / 5 = 6, so that law only reaches even cells.
      const auto cell = static_cast<std::size_t>(c2 * cells / copies);
      // Sums over every first-generation count, weighting each two-step path by both of its
      // probabilities.
      second[cell] += first[static_cast<std::size_t>(c1)] * next[static_cast<std::size_t>(c2)];
    }
  }
  return second;
}

TEST(NeutralMutationTest, EachGenerationDrawsTwoNeCopiesAgainstTheSinglePrecisionFrequency) {
  // Ne = 5: the mutation arises at 1/10 and drifts among 10 gene copies.
  const std::vector<double> exact = TwoGenerationLaw(0.1, 10, 10);
  // The mistake of sampling Ne copies, with the same start.
  const std::vector<double> wrong = TwoGenerationLaw(0.1, 5, 10);

  Random random;
  random.SetFixedSeed(21);
  const int runs = 40000;
  std::vector<FitCell> cells(11), against_wrong(11);
  for (int r = 0; r < runs; ++r) {
    // An interval of 100 beyond 2 generations leaves only path 0, which starts at 1 / 10 at
    // generation 0.
    NeutralMutationRun run = NewMutationPaths({5, 100, 2});
    mutPoints(run);
    driftMut(run, random);
    // With 10 copies the frequency is a whole number of tenths, so f indexes one of the 11 cells.
    const double f = run.F(0, 2) * 10;
    ASSERT_EQ(f, std::round(f));
    const auto c = static_cast<std::size_t>(f);
    ++cells[c].observed;
    // The same tallies are kept twice, once for each law they are fitted against.
    ++against_wrong[c].observed;
  }
  for (std::size_t c = 0; c < cells.size(); ++c) {
    cells[c].probability = exact[c];
    against_wrong[c].probability = wrong[c];
  }
  // The samples must fit the 10-copy law and be rejected against the 5-copy one, so the second
  // check passes only if 40000 runs tell the two laws apart.
  EXPECT_FALSE(ChiSquareFit(cells, runs).Rejects());
  EXPECT_TRUE(ChiSquareFit(against_wrong, runs).Rejects());
}

TEST(NeutralMutationTest, AxesTicksAndLabels) {
  RecordingSurface surface;
  // The scale is set first: x runs from -0.1 to 1.1 and y from -0.05 to -0.05 + 1.13 = 1.08.
  SetFreqMutScale(surface);
  cartesian_freqmut(surface);
  EXPECT_EQ(surface.ScaleLeft(), -0.1);
  EXPECT_EQ(surface.ScaleTop(), -0.05);
  EXPECT_EQ(surface.ScaleWidth(), 1.2);
  EXPECT_EQ(surface.ScaleHeight(), 1.13);
  const std::vector<PlotSegment> segments = surface.Segments();
  // Two axis lines, 11 pairs of ticks and one last tick at x = 1.
  ASSERT_EQ(segments.size(), 2u + 22u + 1u);
  const auto expect = [&](std::size_t n, double x1, double y1, double x2, double y2) {
    SCOPED_TRACE(n);
    EXPECT_EQ(segments[n].x1, x1);
    EXPECT_EQ(segments[n].y1, y1);
    EXPECT_EQ(segments[n].x2, x2);
    EXPECT_EQ(segments[n].y2, y2);
    EXPECT_EQ(segments[n].color, (Rgb{0, 0, 0}));
    EXPECT_EQ(segments[n].width, 1);
  };
  // The vertical axis spans y 0..1 at x = 0, and the generation axis lies along y = 1, where p = 0
  // is drawn.
  expect(0, 0, 0, 0, 1);
  expect(1, 0, 1, 1.001, 1);
  double v = 0;
  // Pair n is a left tick at height v and a bottom tick at x = v, with v stepping by 0.1.
  for (std::size_t n = 0; n < 11; ++n, v += 0.1) {
    expect(2 + 2 * n, -0.01, v, 0, v);
    expect(3 + 2 * n, v, 1.01, v, 1);
  }
  // Ten sums of 0.1 give 0.9999999999999999, not 1, and the drawn top left tick, segment 22,
  // carries that same value.
  EXPECT_EQ(segments[22].y1, 0.9999999999999999);
  expect(24, 1, 1, 1, 1.02);
  EXPECT_EQ(surface.Texts(), (std::vector<std::string>{"p", "Generations", "1", "0"}));
  std::vector<std::vector<double>> moves;
  for (const PlotOp& op : surface.OpsOf(PlotOpKind::kMoveTo)) moves.push_back(op.args);
  EXPECT_EQ(moves, (std::vector<std::vector<double>>{
                       {-0.05, 0.1}, {0.9, 1.02}, {-0.03, -0.03}, {-0.03, 1}}));
}

TEST(NeutralMutationTest, EveryPathCoversAllGenerationsInItsColour) {
  Random random;
  random.SetFixedSeed(3);
  NeutralMutationRun run = NewMutationPaths({10, 30, 200});
  mutPoints(run);
  driftMut(run, random);
  RecordingSurface surface;
  cartesian_plot_freqmut(run, surface);
  const std::vector<PlotOp> polylines = surface.OpsOf(PlotOpKind::kPolyline);
  // Settings 10, 30, 200 give six arisings after path 0, so seven polylines of 200 segments each.
  ASSERT_EQ(polylines.size(), 7u);
  const std::vector<PlotSegment> segments = surface.Segments();
  ASSERT_EQ(segments.size(), 7u * 200u);
  // Path 0 starts at y = 1 - 1 / (2 x 10) = 0.95.
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(polylines[static_cast<std::size_t>(k)].color, ConsoleColor(k));
    double x = 0;
    for (int g = 1; g <= 200; ++g) {
      const PlotSegment& s = segments[static_cast<std::size_t>(k * 200 + g - 1)];
      // x grows by 1 / 200 per generation, and summed steps may differ in the last bit, hence the
      // near-equal check; y is 1 - F exactly.
      EXPECT_DOUBLE_EQ(s.x1, x);
      EXPECT_EQ(s.y1, 1 - run.F(k, g - 1));
      x += 1.0 / 200;
      EXPECT_DOUBLE_EQ(s.x2, x);
      EXPECT_EQ(s.y2, 1 - run.F(k, g));
    }
    // Before its arising a path runs along the generation axis.
    EXPECT_EQ(segments[static_cast<std::size_t>(k * 200)].y1, k == 0 ? 1 - 0.05 : 1);
  }
}

}  // namespace
}  // namespace maravel
