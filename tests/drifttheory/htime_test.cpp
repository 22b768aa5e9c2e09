/*
 * Tests the heterozygosity-decline computation end to end. PlanHTimeRun checks and caps the typed
 * inputs into a plan. SimulateHTime turns a plan and a seeded generator into an expected curve
 * plus replicate series. DrawHTime renders that run onto a recording surface without recomputing
 * it, and HTimeReport formats it as text. The law tests check one engine generation against a
 * binomial over 2Ne gene copies by chi-square, and check that sampling only Ne copies is rejected.
 * Every generator gets a fixed seed, so each test repeats exactly.
 */
#include "drifttheory/htime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/chi_square.h"
#include "common/colors.h"
#include "common/recording_surface.h"
#include "report/number_format.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::ChiSquareResult;
using testing::FitCell;

// Sets only the five fields the plan tests vary; every other field of HTimeInputs keeps its
// default.
HTimeInputs Inputs(double generations, double p, double size, bool enabled, double replicates) {
  HTimeInputs in;
  in.generations = generations;
  in.p = p;
  in.size = size;
  in.replicates_enabled = enabled;
  in.replicates = replicates;
  return in;
}

// Each case gives the whole plan outcome: whether it is accepted, the messages in order, the
// replicate count and whether the plot is cleared. previous is the generation count of the prior
// run, with 0 meaning none.
TEST(HTimePlanTest, ChecksAndCaps) {
  struct Case {
    const char* name;
    HTimeInputs inputs;
    int previous;
    bool accepted;
    std::vector<std::string> messages;
    int replicates;
    bool clear;
  };
  // Some outcomes are not obvious. A count above 16 is capped to 16 with a message but still
  // accepted. A negative count becomes 0 silently. A G that differs from previous (50 against 100,
  // or 0 against 100) sets clear_plot. In single precision, 0.50000001 lies within half a float
  // spacing (about 6e-8) of 0.5 and becomes exactly 0.5. 0.5000001 becomes the float about 1.2e-7
  // above 0.5 and is refused.
  const Case cases[] = {
      {"defaults", Inputs(100, 0.05, 100, true, 6), 0, true, {}, 6, false},
      {"p at the top", Inputs(100, 0.5, 100, true, 6), 0, true, {}, 6, false},
      {"p zero", Inputs(100, 0, 100, true, 6), 0, true, {}, 6, false},
      // Checked as held, in single precision.
      {"p one half in single precision",
       Inputs(100, 0.50000001, 100, true, 6),
       0,
       true,
       {},
       6,
       false},
      {"p just above one half",
       Inputs(100, 0.5000001, 100, true, 6),
       0,
       false,
       {kHTimeAboveHalfMessage},
       0,
       false},
      {"p above one half",
       Inputs(100, 0.6, 100, true, 6),
       0,
       false,
       {kHTimeAboveHalfMessage},
       0,
       false},
      {"p negative", Inputs(100, -0.1, 100, true, 6), 0, false, {kHTimeNegativeMessage}, 0, false},
      {"box disabled", Inputs(100, 0.05, 100, false, 6), 0, true, {}, 0, false},
      {"twenty replicates",
       Inputs(100, 0.05, 100, true, 20),
       0,
       true,
       {kHTimeTooManyMessage},
       16,
       false},
      {"replicates beyond 16 bits",
       Inputs(100, 0.05, 100, true, 1e9),
       0,
       true,
       {kHTimeTooManyMessage},
       16,
       false},
      {"negative replicates", Inputs(100, 0.05, 100, true, -3), 0, true, {}, 0, false},
      {"replicates round ties to even", Inputs(100, 0.05, 100, true, 2.5), 0, true, {}, 2, false},
      {"same G as before", Inputs(100, 0.05, 100, true, 6), 100, true, {}, 6, false},
      {"other G",
       Inputs(50, 0.05, 100, true, 20),
       100,
       true,
       {kHTimeTooManyMessage, kHTimeGenerationsChangedMessage},
       16,
       true},
      {"G zero after a run",
       Inputs(0, 0.05, 100, true, 1),
       100,
       true,
       {kHTimeGenerationsChangedMessage},
       1,
       true},
      {"size zero", Inputs(100, 0.05, 0, true, 6), 0, false, {kHTimeSizeMessage}, 0, false},
      {"size negative", Inputs(100, 0.05, -10, true, 6), 0, false, {kHTimeSizeMessage}, 0, false},
      {"size beyond 16 bits",
       Inputs(100, 0.05, 40000, true, 6),
       0,
       false,
       {kHTimeSizeMessage},
       0,
       false},
      {"G negative",
       Inputs(-10, 0.05, 100, true, 6),
       0,
       false,
       {kHTimeGenerationsMessage},
       0,
       false},
      {"G beyond 16 bits",
       Inputs(100000, 0.05, 100, true, 6),
       0,
       false,
       {kHTimeGenerationsMessage},
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HTimePlan plan = PlanHTimeRun(c.inputs, c.previous);
    EXPECT_EQ(plan.accepted, c.accepted);
    std::vector<std::string> told;
    // Messages are compared as a sequence, so order matters: the too-many message comes before the
    // generations-changed one.
    for (const Refusal& refusal : plan.refusals) {
      told.push_back(refusal.message);
      // Told plainly, blaming no box.
      EXPECT_EQ(refusal.tone, Tone::kPlain);
      EXPECT_TRUE(refusal.boxes.empty());
    }
    EXPECT_EQ(told, c.messages);
    EXPECT_EQ(plan.replicates, c.replicates);
    EXPECT_EQ(plan.clear_plot, c.clear);
  }
  // Pins the exact wording, since the case table only refers to the constant.
  EXPECT_EQ(std::string(kHTimeGenerationsChangedMessage),
            "Generation number set is different from the previous run. The graph will be cleared");
}

// With default inputs the series hold G + 1 = 101 values, generations 0 to 100. The default size
// acts as Ne, so H falls by 1 − 1/200 each generation: 0.095 × 0.995^100 ≈ 0.095 × 0.606 ≈ 0.0575.
// Here 0.095 is 2pq at p = 0.05.
TEST(HTimeRunTest, DefaultsGiveTheExpectedCurve) {
  Random random;
  random.SetFixedSeed(3);
  const HTimeRun run = SimulateHTime(PlanHTimeRun(HTimeInputs{}, 0), random);
  ASSERT_EQ(run.expected.size(), 101u);
  EXPECT_EQ(FormatNumber(run.expected[0], "0.0000"), "0.0950");
  EXPECT_EQ(FormatNumber(run.expected[100], "0.0000"), "0.0575");
  EXPECT_NEAR(run.expected[100], run.expected[0] * std::pow(1 - 1 / 200.0, 100), 1e-15);
  ASSERT_EQ(run.replicates.size(), 6u);
  for (const auto& h : run.replicates) {
    ASSERT_EQ(h.size(), 101u);
    // Each replicate starts from the same H as the expected curve. It can never leave [0, 0.5],
    // because 2pq peaks at 0.5 when p = 0.5.
    EXPECT_EQ(h[0], run.expected[0]);
    for (const double value : h) {
      EXPECT_GE(value, 0);
      EXPECT_LE(value, 0.5);
    }
  }
}

// With no A copies at the start, no generation can produce any, so every series stays exactly
// zero.
TEST(HTimeRunTest, ZeroFrequencyKeepsEverySeriesAtZero) {
  Random random;
  random.SetFixedSeed(3);
  const HTimeRun run = SimulateHTime(PlanHTimeRun(Inputs(20, 0, 10, true, 3), 0), random);
  for (const double h : run.expected) EXPECT_EQ(h, 0);
  for (const auto& series : run.replicates) {
    for (const double h : series) EXPECT_EQ(h, 0);
  }
}

TEST(HTimeRunTest, DrawsAxesCurveCaptionsTicksAndColouredReplicates) {
  Random random;
  random.SetFixedSeed(5);
  RecordingSurface plot;
  SetHTimeScale(plot);
  EXPECT_DOUBLE_EQ(plot.ScaleLeft(), -0.07);
  EXPECT_DOUBLE_EQ(plot.ScaleLeft() + plot.ScaleWidth(), 1.06);
  EXPECT_DOUBLE_EQ(plot.ScaleTop(), -0.025);
  EXPECT_DOUBLE_EQ(plot.ScaleTop() + plot.ScaleHeight(), 0.525);
  // Forgetting the scale operation makes the first recorded operations the ones DrawHTime emits.
  plot.ForgetOps();
  const HTimeRun run = SimulateHTime(PlanHTimeRun(Inputs(4, 0.5, 10, true, 16), 0), random);
  // Computing draws nothing; the drawing reads the run.
  EXPECT_TRUE(plot.Ops().empty());
  DrawHTime(run, plot);

  const auto& ops = plot.Ops();
  ASSERT_GE(ops.size(), 2u);
  // The y axis points down: H is plotted as 0.5 − H. The left axis runs from (0, 0) to (0, 0.5),
  // and the bottom axis continues along y = 0.5, where H = 0.
  EXPECT_EQ(ops[0].kind, PlotOpKind::kLine);
  EXPECT_EQ(ops[0].args, (std::vector<double>{0, 0, 0, 0.5}));
  EXPECT_EQ(ops[1].kind, PlotOpKind::kLineTo);
  EXPECT_EQ(ops[1].args, (std::vector<double>{0, 0.5, 1, 0.5}));

  EXPECT_EQ(plot.Texts(), (std::vector<std::string>{"Generations", "H", "(2pq)",
                                                    "Ht = Ht - 1(1-1/(2Ne))", " 4 ", "0", ".5"}));

  // The black dots: the expected curve at generations 1 .. 4 (p = 0.5 starts
  // at the top), then the legend mark; then one dot per replicate generation.
  const auto points = plot.OpsOf(PlotOpKind::kPoint);
  // Four expected-curve dots, then six dots along y = −0.01 (indices 4 to 9, from x = 1 to 0.95),
  // then four dots per replicate. Generation 0 of a replicate gets no dot.
  ASSERT_EQ(points.size(), 4u + 6u + 16u * 4u);
  for (std::size_t g = 1; g <= 4; ++g) {
    EXPECT_EQ(points[g - 1].args,
              (std::vector<double>{static_cast<double>(g) / 4.0, 0.5 - run.expected[g]}));
    EXPECT_EQ(points[g - 1].width, 2);
    EXPECT_EQ(points[g - 1].color, (Rgb{0, 0, 0}));
  }
  EXPECT_DOUBLE_EQ(run.expected[0], 0.5);
  EXPECT_EQ(points[4].args, (std::vector<double>{1, -0.01}));
  EXPECT_EQ(points[9].args, (std::vector<double>{0.95, -0.01}));

  // Eleven left ticks and eleven bottom ticks, 0 .. 1 by 0.1.
  int left_ticks = 0, bottom_ticks = 0;
  for (const PlotSegment& s : plot.Segments()) {
    // Ticks are told apart by their exact end coordinates: left ticks span x −0.01 to 0, bottom
    // ticks span y 0.505 to 0.5.
    if (s.x1 == -0.01 && s.x2 == 0) ++left_ticks;
    if (s.y1 == 0.505 && s.y2 == 0.5) ++bottom_ticks;
  }
  EXPECT_EQ(left_ticks, 11);
  EXPECT_EQ(bottom_ticks, 11);

  // Replicate r in console colour r, through every generation of its series.
  const auto paths = plot.OpsOf(PlotOpKind::kPolyline);
  ASSERT_EQ(paths.size(), 16u);
  for (int r = 0; r < 16; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(paths[r].color, ConsoleColor(r));
    // From where the replicate starts, H = 0.5 at the top.
    std::vector<double> expected_path{0, 0};
    for (int g = 1; g <= 4; ++g) {
      expected_path.push_back(g / 4.0);
      expected_path.push_back(0.5 - run.replicates[r][g]);
    }
    EXPECT_EQ(paths[r].args, expected_path);
    // Replicate r's dots start at index 10 + 4r, so + 3 picks its generation-4 dot, the last of
    // its four.
    const PlotOp& dot = points[10 + 4 * r + 3];
    EXPECT_EQ(dot.color, ConsoleColor(r));
    EXPECT_EQ(dot.width, 2);
  }
  // The 2-wide dots must leave the pen at width 1 afterwards.
  EXPECT_EQ(plot.DrawWidth(), 1);
}

// Columns are 14 characters wide, with one Drift column per replicate. Integers print with a space
// on each side, H values with four decimals, and the separator passed in replaces the decimal
// point.
TEST(HTimeReportTest, ColumnsPerReplicateWithTrailingZones) {
  HTimeRun run;
  run.ne = 2;
  run.generations = 1;
  run.expected = {0.5, 0.375};
  run.replicates = {{0.5, 0}, {0.5, 0.5}};
  EXPECT_EQ(HTimeReport(run, '.'),
            "H decay over time\r\n"
            "Effective population size :  2 \r\n"
            "Number of generations :  1 \r\n"
            "\r\n"
            "\r\n"
            "gen.          H             Drift 1       Drift 2       \r\n"
            " 0            0.5000        0.5000        0.5000        \r\n"
            " 1            0.3750        0.0000        0.5000        \r\n");
  run.replicates.clear();
  EXPECT_EQ(HTimeReport(run, ','),
            "H decay over time\r\n"
            "Effective population size :  2 \r\n"
            "Number of generations :  1 \r\n"
            "\r\n"
            "\r\n"
            "gen.          H             \r\n"
            " 0            0,5000        \r\n"
            " 1            0,3750        \r\n");
}

// A frequency goes to single precision and then up to the next multiple of 2^-24, and negatives
// give 0. For example, 1e-9 becomes 1e-9 × 2^24 ≈ 0.017 in grid units, rounds up to 1, and so
// gives 2^-24 ≈ 6e-8.
TEST(GeneCopyProbabilityTest, SingleValueRoundedUpToTheDrawGrid) {
  EXPECT_EQ(GeneCopyProbability(0), 0);
  EXPECT_EQ(GeneCopyProbability(-0.2), 0);
  EXPECT_EQ(GeneCopyProbability(0.5), 0.5);
  EXPECT_EQ(GeneCopyProbability(1), 1);
  for (const double f : {0.1, 0.05, 0.3333333, 1e-9, 0.99}) {
    SCOPED_TRACE(f);
    const double pi = GeneCopyProbability(f);
    const double single = static_cast<float>(f);
    // The count of 24-bit draws k / 2^24 below the single value.
    EXPECT_EQ(pi * 0x1p24, std::ceil(single * 0x1p24));
  }
}

// The frequency after one generation, as a count of A among the 2Ne copies.
using Tally = std::map<double, std::int64_t>;

ChiSquareResult FitBinomial(float p, int ne, const Tally& seen, std::int64_t draws) {
  // The binomial uses GeneCopyProbability(p), the chance each copy actually gets, rather than the
  // typed p.
  const double pi = GeneCopyProbability(p);
  const int copies = 2 * ne;
  std::vector<FitCell> cells;
  std::int64_t listed = 0;
  for (int k = 0; k <= copies; ++k) {
    // Binomial probabilities go through lgamma and logs, so C(200, k) never overflows when Ne =
    // 100.
    const double log_p = std::lgamma(copies + 1.0) - std::lgamma(k + 1.0) -
                         std::lgamma(copies - k + 1.0) + k * std::log(pi) +
                         (copies - k) * std::log1p(-pi);
    // Keys must equal k / copies exactly. A frequency that matches no k is left out of listed and
    // counts in the remainder passed to ChiSquareFit.
    const auto it = seen.find(static_cast<double>(k) / copies);
    const std::int64_t observed = it == seen.end() ? 0 : it->second;
    listed += observed;
    cells.push_back({std::exp(log_p), observed});
  }
  return ChiSquareFit(cells, draws, draws - listed);
}

// One generation of a replicate from the frequency p.
using Sampler = std::function<double(Random&, float, int)>;

double EngineGeneration(Random& random, float p, int ne) {
  // Index 0 of the series is the starting frequency, so index 1 is the frequency after one
  // generation.
  return SimulateReplicateFrequencies(random, p, ne, 1)[1];
}

// The description itself: 2Ne copies, each A when the frequency beats its draw.
double PerCopyGeneration(Random& random, float p, int ne) {
  int a = 0;
  // A copy is A when the float frequency beats its uniform draw, which the binomial fit models
  // with GeneCopyProbability(p).
  for (int i = 0; i < 2 * ne; ++i) a += p > random.Uniform() ? 1 : 0;
  return static_cast<double>(a) / (2 * ne);
}

// The plausible mistake: Ne copies, as if the individuals were haploid.
double HaploidGeneration(Random& random, float p, int ne) {
  // The same per-copy chance as the engine, but only Ne draws, and the result is divided by Ne.
  return static_cast<double>(random.Binomial(ne, GeneCopyProbability(p))) / ne;
}

// Each call seeds its own generator, so a tally depends only on the sampler, p, Ne, the count and
// the seed.
Tally Draws(const Sampler& sampler, float p, int ne, std::int64_t draws, std::uint64_t seed) {
  Random random;
  random.SetFixedSeed(seed);
  Tally tally;
  for (std::int64_t i = 0; i < draws; ++i) ++tally[sampler(random, p, ne)];
  return tally;
}

struct LawCase {
  float p;
  int ne;
};
// The cases cover mostly-zero outcomes (p = 0.01 over 40 copies), the top p = 0.5, an odd Ne, and
// Ne = 1 with only two copies.
const LawCase kLawCases[] = {{0.05f, 100}, {0.5f, 10}, {0.3f, 37}, {0.01f, 20}, {0.45f, 1}};

TEST(HTimeReplicateLawTest, EngineAndPerCopyDescriptionMatchTheBinomial) {
  const std::int64_t draws = 20000;
  // The seed is incremented before each use, so the five cases times two samplers use seeds 41 to
  // 50, one each.
  std::uint64_t seed = 40;
  for (const LawCase& c : kLawCases) {
    for (const auto& [name, sampler] :
         {std::pair<const char*, Sampler>{"engine", EngineGeneration},
          std::pair<const char*, Sampler>{"per copy", PerCopyGeneration}}) {
      SCOPED_TRACE(::testing::PrintToString(std::tuple{name, c.p, c.ne}));
      const ChiSquareResult fit =
          FitBinomial(c.p, c.ne, Draws(sampler, c.p, c.ne, draws, ++seed), draws);
      EXPECT_FALSE(fit.Rejects()) << fit.statistic << " on " << fit.degrees << " degrees, critical "
                                  << fit.critical;
    }
  }
}

TEST(HTimeReplicateLawTest, HaploidSamplingIsRejected) {
  const std::int64_t draws = 20000;
  // Only these two cases are required to reject the haploid law.
  for (const LawCase& c : {LawCase{0.3f, 37}, LawCase{0.5f, 10}}) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{c.p, c.ne}));
    const ChiSquareResult fit =
        FitBinomial(c.p, c.ne, Draws(HaploidGeneration, c.p, c.ne, draws, 7), draws);
    EXPECT_TRUE(fit.Rejects()) << fit.statistic;
  }
}

TEST(HTimeReplicateLawTest, EveryReplicateReseedsAndTheSessionRepeats) {
  Random first;
  first.SetFixedSeed(11);
  // Two replicates drawn one after the other from one generator differ. A fresh generator with the
  // same seed then reproduces both, in the same order.
  const auto a = SimulateReplicateH(first, 0.5f, 50, 30);
  const auto b = SimulateReplicateH(first, 0.5f, 50, 30);
  EXPECT_NE(a, b);
  Random again;
  again.SetFixedSeed(11);
  EXPECT_EQ(SimulateReplicateH(again, 0.5f, 50, 30), a);
  EXPECT_EQ(SimulateReplicateH(again, 0.5f, 50, 30), b);
}

// A sample's mean against a value it should have, in standard errors.
struct SampleMean {
  double mean = 0;
  double standard_error = 0;
  double Sigmas(double expected) const { return std::abs(mean - expected) / standard_error; }
};

SampleMean MeanOf(const std::vector<double>& values) {
  double sum = 0, sum_sq = 0;
  for (const double v : values) {
    sum += v;
    sum_sq += v * v;
  }
  const auto n = static_cast<double>(values.size());
  const double mean = sum / n;
  // (sum_sq/n − mean²)/(n − 1) equals the unbiased sample variance divided by n, so its root is
  // the standard error of the mean.
  return {mean, std::sqrt((sum_sq / n - mean * mean) / (n - 1))};
}

// H at generation t of many replicates, by the engine or by the haploid mistake.
using Replicate = std::function<double(Random&, float, int, int)>;

double EngineH(Random& random, float p, int ne, int t) {
  // The series holds t + 1 values, so index t is H after t generations.
  return SimulateReplicateH(random, p, ne, t)[static_cast<std::size_t>(t)];
}

double HaploidH(Random& random, float p, int ne, int t) {
  double f = p;
  for (int g = 0; g < t; ++g) f = HaploidGeneration(random, static_cast<float>(f), ne);
  // Converts the frequency to H = 2pq, the same quantity the engine reports.
  return (1 - f) * (2 * f);
}

// The replicates spread around the curve drawn beside them: the mean H at
// generation t is H0 (1 − 1/(2Ne))^t. At these sizes the haploid mistake,
// H0 (1 − 1/Ne)^t, lies dozens of standard errors away.
TEST(HTimeReplicateLawTest, MeanHeterozygosityFollowsTheExpectedCurve) {
  // Here pi ≈ 0.3 and h0 ≈ 0.42. The curve is 0.42 × 0.975^15 ≈ 0.287, while the haploid curve is
  // 0.42 × 0.95^15 ≈ 0.195.
  const int ne = 20, t = 15, runs = 4000;
  const float p = 0.3f;
  const double pi = GeneCopyProbability(p);
  const double h0 = 2 * pi * (1 - pi);
  const double curve = h0 * std::pow(1 - 1.0 / (2 * ne), t);
  const double haploid_curve = h0 * std::pow(1 - 1.0 / ne, t);
  for (const auto& [name, replicate, fits] :
       {std::tuple<const char*, Replicate, bool>{"engine", EngineH, true},
        std::tuple<const char*, Replicate, bool>{"haploid", HaploidH, false}}) {
    SCOPED_TRACE(name);
    Random random;
    random.SetFixedSeed(21);
    std::vector<double> h(runs);
    for (double& value : h) value = replicate(random, p, ne, t);
    const SampleMean sample = MeanOf(h);
    // Each sampler must sit within 4 standard errors of its own curve and beyond 4 of the other.
    EXPECT_EQ(sample.Sigmas(curve) < 4, fits) << sample.mean << " against " << curve;
    EXPECT_EQ(sample.Sigmas(haploid_curve) < 4, !fits);
  }
}

// One generation spreads the frequency by p q / (2Ne); the haploid mistake
// spreads it twice as far.
TEST(HTimeReplicateLawTest, OneGenerationVarianceIsPqOverTwoNe) {
  const int ne = 25, runs = 20000;
  const float p = 0.4f;
  const double pi = GeneCopyProbability(p);
  // 0.4 × 0.6 / 50 = 0.0048. The haploid sampler, dividing by 25, should give about 0.0096.
  const double variance = pi * (1 - pi) / (2 * ne);
  for (const auto& [name, sampler, fits] :
       {std::tuple<const char*, Sampler, bool>{"engine", EngineGeneration, true},
        std::tuple<const char*, Sampler, bool>{"haploid", HaploidGeneration, false}}) {
    SCOPED_TRACE(name);
    Random random;
    random.SetFixedSeed(22);
    // Squared deviations from the known mean: their mean is the variance.
    std::vector<double> squares(runs);
    for (double& value : squares) {
      // Deviations are taken from the known pi, not from the sample mean, so the mean of the
      // squares estimates the variance without bias.
      const double d = sampler(random, p, ne) - pi;
      value = d * d;
    }
    const SampleMean sample = MeanOf(squares);
    EXPECT_EQ(sample.Sigmas(variance) < 4, fits) << sample.mean << " against " << variance;
  }
}

}  // namespace
}  // namespace maravel
