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

HTimeInputs Inputs(double generations, double p, double size, bool enabled, double replicates) {
  HTimeInputs in;
  in.generations = generations;
  in.p = p;
  in.size = size;
  in.replicates_enabled = enabled;
  in.replicates = replicates;
  return in;
}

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
    EXPECT_EQ(plan.messages, c.messages);
    EXPECT_EQ(plan.replicates, c.replicates);
    EXPECT_EQ(plan.clear_plot, c.clear);
  }
  EXPECT_EQ(std::string(kHTimeGenerationsChangedMessage),
            "Generation number set is different from the previous run. The graph will be cleared");
}

TEST(HTimeRunTest, DefaultsGiveTheExpectedCurve) {
  Random random;
  random.SetFixedSeed(3);
  RecordingSurface plot;
  const HTimeRun run = RunHTime(PlanHTimeRun(HTimeInputs{}, 0), random, plot);
  ASSERT_EQ(run.expected.size(), 101u);
  EXPECT_EQ(FormatNumber(run.expected[0], "0.0000"), "0.0950");
  EXPECT_EQ(FormatNumber(run.expected[100], "0.0000"), "0.0575");
  EXPECT_NEAR(run.expected[100], run.expected[0] * std::pow(1 - 1 / 200.0, 100), 1e-15);
  ASSERT_EQ(run.replicates.size(), 6u);
  for (const auto& h : run.replicates) {
    ASSERT_EQ(h.size(), 101u);
    EXPECT_EQ(h[0], run.expected[0]);
    for (const double value : h) {
      EXPECT_GE(value, 0);
      EXPECT_LE(value, 0.5);
    }
  }
}

TEST(HTimeRunTest, ZeroFrequencyKeepsEverySeriesAtZero) {
  Random random;
  random.SetFixedSeed(3);
  RecordingSurface plot;
  const HTimeRun run = RunHTime(PlanHTimeRun(Inputs(20, 0, 10, true, 3), 0), random, plot);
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
  plot.ForgetOps();
  const HTimeRun run = RunHTime(PlanHTimeRun(Inputs(4, 0.5, 10, true, 16), 0), random, plot);

  const auto& ops = plot.ops();
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, PlotOpKind::kLine);
  EXPECT_EQ(ops[0].args, (std::vector<double>{0, 0, 0, 0.5}));
  EXPECT_EQ(ops[1].kind, PlotOpKind::kLineTo);
  EXPECT_EQ(ops[1].args, (std::vector<double>{0, 0.5, 1, 0.5}));

  EXPECT_EQ(plot.Texts(), (std::vector<std::string>{"Generations", "H", "(2pq)",
                                                    "Ht = Ht - 1(1-1/(2Ne))", " 4 ", "0", ".5"}));

  // The black dots: the expected curve at generations 1 .. 4 (p = 0.5 starts
  // at the top), then the legend mark; then one dot per replicate generation.
  const auto points = plot.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 4u + 6u + 16u * 4u);
  for (std::size_t g = 1; g <= 4; ++g) {
    EXPECT_EQ(points[g - 1].args, (std::vector<double>{g / 4.0, 0.5 - run.expected[g]}));
    EXPECT_EQ(points[g - 1].width, 2);
    EXPECT_EQ(points[g - 1].color, (Rgb{0, 0, 0}));
  }
  EXPECT_DOUBLE_EQ(run.expected[0], 0.5);
  EXPECT_EQ(points[4].args, (std::vector<double>{1, -0.01}));
  EXPECT_EQ(points[9].args, (std::vector<double>{0.95, -0.01}));

  // Eleven left ticks and eleven bottom ticks, 0 .. 1 by 0.1.
  int left_ticks = 0, bottom_ticks = 0;
  for (const PlotSegment& s : plot.Segments()) {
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
    const PlotOp& dot = points[10 + 4 * r + 3];
    EXPECT_EQ(dot.color, ConsoleColor(r));
    EXPECT_EQ(dot.width, 2);
  }
  EXPECT_EQ(plot.DrawWidth(), 1);
}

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

// The frequency after one generation, as a count of A among Ne copies.
using Tally = std::map<double, std::int64_t>;

ChiSquareResult FitBinomial(float p, int ne, const Tally& seen, std::int64_t draws) {
  const double pi = GeneCopyProbability(p);
  std::vector<FitCell> cells;
  std::int64_t listed = 0;
  for (int k = 0; k <= ne; ++k) {
    const double log_p = std::lgamma(ne + 1.0) - std::lgamma(k + 1.0) - std::lgamma(ne - k + 1.0) +
                         k * std::log(pi) + (ne - k) * std::log1p(-pi);
    const auto it = seen.find(static_cast<double>(k) / ne);
    const std::int64_t observed = it == seen.end() ? 0 : it->second;
    listed += observed;
    cells.push_back({std::exp(log_p), observed});
  }
  return ChiSquareFit(cells, draws, draws - listed);
}

using Sampler = std::function<double(Random&, float, int)>;

double EngineGeneration(Random& random, float p, int ne) {
  return SimulateReplicateFrequencies(random, p, ne, 1)[1];
}

// The description itself: Ne copies, each A when the frequency beats its draw.
double PerCopyGeneration(Random& random, float p, int ne) {
  int a = 0;
  for (int i = 0; i < ne; ++i) a += p > random.Uniform() ? 1 : 0;
  return static_cast<double>(a) / ne;
}

// A plausible mistake: diploid sampling of 2Ne copies.
double DiploidGeneration(Random& random, float p, int ne) {
  return static_cast<double>(random.Binomial(2 * ne, p)) / (2 * ne);
}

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
const LawCase kLawCases[] = {{0.05f, 100}, {0.5f, 10}, {0.3f, 37}, {0.01f, 20}, {0.45f, 1}};

TEST(HTimeReplicateLawTest, EngineAndPerCopyDescriptionMatchTheBinomial) {
  const std::int64_t draws = 20000;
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

TEST(HTimeReplicateLawTest, DiploidSamplingIsRejected) {
  const std::int64_t draws = 20000;
  for (const LawCase& c : {LawCase{0.3f, 37}, LawCase{0.5f, 10}}) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{c.p, c.ne}));
    const ChiSquareResult fit =
        FitBinomial(c.p, c.ne, Draws(DiploidGeneration, c.p, c.ne, draws, 7), draws);
    EXPECT_TRUE(fit.Rejects()) << fit.statistic;
  }
}

TEST(HTimeReplicateLawTest, EveryReplicateReseedsAndTheSessionRepeats) {
  Random first;
  first.SetFixedSeed(11);
  const auto a = SimulateReplicateH(first, 0.5f, 50, 30);
  const auto b = SimulateReplicateH(first, 0.5f, 50, 30);
  EXPECT_NE(a, b);
  Random again;
  again.SetFixedSeed(11);
  EXPECT_EQ(SimulateReplicateH(again, 0.5f, 50, 30), a);
  EXPECT_EQ(SimulateReplicateH(again, 0.5f, 50, 30), b);
}

// Over many generations the replicates lose heterozygosity as Ne haploid
// copies do: E[H_t] = H_0 (1 − 1/Ne)^t.
TEST(HTimeReplicateLawTest, MeanHeterozygosityFollowsHaploidDrift) {
  Random random;
  random.SetFixedSeed(21);
  const int ne = 20, generations = 15, runs = 4000;
  const float p = 0.3f;
  double sum = 0, sum_sq = 0;
  for (int i = 0; i < runs; ++i) {
    const double h = SimulateReplicateH(random, p, ne, generations)[generations];
    sum += h;
    sum_sq += h * h;
  }
  const double mean = sum / runs;
  const double sd = std::sqrt((sum_sq / runs - mean * mean) / runs);
  const double pi = GeneCopyProbability(p);
  const double expected = 2 * pi * (1 - pi) * std::pow(1 - 1.0 / ne, generations);
  EXPECT_NEAR(mean, expected, 4 * sd);
}

}  // namespace
}  // namespace maravel
