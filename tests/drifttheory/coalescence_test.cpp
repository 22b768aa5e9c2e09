#include "drifttheory/coalescence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "common/chi_square.h"
#include "common/recording_surface.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::FitCell;

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

TEST(CoalescenceParametersTest, BoxesReadAsNumbers) {
  struct Case {
    const char* gen;
    const char* lineages;
    const char* increments;
    const char* ne;
    CoalescenceParameters expected;
  };
  const Case cases[] = {
      {"100", "10", "0.5", "100", {100, 10, 0.5, 100}},
      {"", "", "", "", {0, 0, 0, 0}},
      {"abc", "x1", "-", "Ne", {0, 0, 0, 0}},
      {"2.5", "3.7lineages", "1e-3", "12.5", {2, 3.7, 0.001, 12.5}},
      {"99999", "-4", " 2", "-1", {0, -4, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gen);
    EXPECT_EQ(ReadCoalescenceParameters(c.gen, c.lineages, c.increments, c.ne), c.expected);
  }
}

TEST(CoalescenceParametersTest, RefusesWhatIsOutOfRange) {
  // Each refused box is emptied and focused.
  const Refusal lineages{{"txt_lineages"}, kCoalescenceLineagesMessage};
  const Refusal ne{{"txt_ne"}, kCoalescenceNeMessage};
  struct Case {
    CoalescenceParameters typed;  // G, n, increments, Ne
    Refusals refusals;
    CoalescenceSettings settings;  // n, Ne, G, increments when accepted
  };
  const Case cases[] = {
      {{100, 10, 0, 100}, {}, {10, 100, 100, 0}},
      {{100, 2, 10, 1}, {}, {2, 1, 100, 10}},
      {{10000, 50, 100, 10000}, {}, {50, 10000, 10000, 100}},
      // A negative increment draws no ticks, as 0 does; G of 0 takes any.
      {{100, 10, -5, 100}, {}, {10, 100, 100, 0}},
      {{0, 10, 0.001, 100}, {}, {10, 100, 0, 0.001}},
      {{100, 10, 0.001, 100}, {}, {10, 100, 100, 0.001}},
      {{100, 1, 0, 100}, {lineages}, {}},
      {{100, 51, 0, 100}, {lineages}, {}},
      {{100, 2.5, 0, 100}, {lineages}, {}},
      {{100, 0, 0, 100}, {lineages}, {}},
      {{100, 10, 0, 0}, {ne}, {}},
      {{100, 10, 0, 10001}, {ne}, {}},
      {{100, 10, 0, 99.5}, {ne}, {}},
      {{100, 0, 0.5, 0}, {lineages, ne}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.typed.generations << " " << c.typed.lineages << " "
                                      << c.typed.time_increment << " " << c.typed.effective_size);
    CoalescenceSettings settings;
    EXPECT_EQ(CheckCoalescenceParameters(c.typed, &settings), c.refusals);
    if (c.refusals.empty()) {
      EXPECT_EQ(settings, c.settings);
    }
  }
}

// Two lineages among 2Ne copies share a parent with chance 1/(2Ne) each
// generation: their time to the ancestor is geometric on 1, 2, ...
TEST(GenealogyLawTest, TwoLineagesMergeWithChanceOneOverTwoNe) {
  const int ne = 2, runs = 20000;
  Random random;
  random.SetFixedSeed(5);
  std::map<std::int64_t, std::int64_t> seen;
  for (int r = 0; r < runs; ++r) {
    const Genealogy g = SimulateGenealogy(random, 2, ne, kNoLimit);
    ASSERT_TRUE(g.tmrca.has_value());
    ASSERT_EQ(g.mergers.size(), 1u);
    EXPECT_EQ(g.mergers[0].children, (std::vector<int>{0, 1}));
    EXPECT_EQ(g.mergers[0].generation, *g.tmrca);
    EXPECT_EQ(g.remaining, (std::vector<int>{2}));
    ++seen[*g.tmrca];
  }
  const auto fit = [&](double p) {
    std::vector<FitCell> cells;
    std::int64_t listed = 0;
    for (std::int64_t t = 1; t <= 40; ++t) {
      cells.push_back({std::pow(1 - p, static_cast<double>(t - 1)) * p, seen[t]});
      listed += seen[t];
    }
    return ChiSquareFit(cells, runs, runs - listed);
  };
  EXPECT_FALSE(fit(1.0 / (2 * ne)).Rejects());
  // The haploid mistake: Ne copies.
  EXPECT_TRUE(fit(1.0 / ne).Rejects());
}

// Three lineages among four copies (Ne = 2): a generation leaves them apart
// with chance 3/4 x 2/4, merges two of them with chance 9/16 and all three
// with 1/16; the first merger's generation and kind follow that law.
TEST(GenealogyLawTest, ThreeLineagesMayMergeAtOnce) {
  const int runs = 20000;
  Random random;
  random.SetFixedSeed(6);
  std::map<std::pair<std::int64_t, std::size_t>, std::int64_t> seen;
  for (int r = 0; r < runs; ++r) {
    const Genealogy g = SimulateGenealogy(random, 3, 2, kNoLimit);
    ASSERT_FALSE(g.mergers.empty());
    ++seen[{g.mergers[0].generation, g.mergers[0].children.size()}];
  }
  const auto fit = [&](double all_three, double two) {
    const double apart = 1 - all_three - two;
    std::vector<FitCell> cells;
    std::int64_t listed = 0;
    for (std::int64_t t = 1; t <= 12; ++t) {
      const double wait = std::pow(apart, static_cast<double>(t - 1));
      for (const auto& [kind, chance] : {std::pair<std::size_t, double>{3, all_three}, {2, two}}) {
        cells.push_back({wait * chance, seen[{t, kind}]});
        listed += seen[{t, kind}];
      }
    }
    return ChiSquareFit(cells, runs, runs - listed);
  };
  EXPECT_FALSE(fit(1.0 / 16, 9.0 / 16).Rejects());
  // Pairwise mergers only, at the same total rate: rejected.
  EXPECT_TRUE(fit(0, 10.0 / 16).Rejects());
}

// The description itself: every generation each lineage picks its parent
// among the 2Ne copies, and lineages with one parent merge. A merger is
// written down as its generation and the sampled copies below each branch
// it joins.
using Signature = std::vector<std::pair<std::int64_t, std::set<std::set<int>>>>;

Signature Describe(const Genealogy& g) {
  std::vector<std::set<int>> below(static_cast<std::size_t>(g.sample_size) + g.mergers.size());
  for (int tip = 0; tip < g.sample_size; ++tip) below[static_cast<std::size_t>(tip)] = {tip};
  Signature signature;
  for (std::size_t m = 0; m < g.mergers.size(); ++m) {
    std::set<std::set<int>> joined;
    for (const int child : g.mergers[m].children) {
      joined.insert(below[static_cast<std::size_t>(child)]);
      below[static_cast<std::size_t>(g.sample_size) + m].insert(
          below[static_cast<std::size_t>(child)].begin(),
          below[static_cast<std::size_t>(child)].end());
    }
    signature.emplace_back(g.mergers[m].generation, std::move(joined));
  }
  std::sort(signature.begin(), signature.end());
  return signature;
}

Signature LiteralGenealogy(Random& random, int n, int ne) {
  std::vector<std::set<int>> lineages;
  for (int tip = 0; tip < n; ++tip) lineages.push_back({tip});
  Signature signature;
  for (std::int64_t t = 1; lineages.size() > 1; ++t) {
    std::map<std::int64_t, std::vector<std::set<int>>> by_parent;
    for (const std::set<int>& lineage : lineages) {
      const auto parent =
          static_cast<std::int64_t>(random.UniformDouble() * static_cast<double>(2 * ne));
      by_parent[parent].push_back(lineage);
    }
    lineages.clear();
    for (auto& [parent, children] : by_parent) {
      std::set<int> merged;
      for (const std::set<int>& child : children) merged.insert(child.begin(), child.end());
      if (children.size() > 1) {
        signature.emplace_back(t, std::set<std::set<int>>(children.begin(), children.end()));
      }
      lineages.push_back(std::move(merged));
    }
  }
  std::sort(signature.begin(), signature.end());
  return signature;
}

TEST(GenealogyLawTest, WholeGenealogiesFollowTheGenerationByGenerationDescription) {
  const int runs = 20000;
  for (const auto& [n, ne] : {std::pair{4, 2}, std::pair{5, 3}}) {
    SCOPED_TRACE(::testing::Message() << n << " lineages, Ne " << ne);
    Random engine_random, literal_random;
    engine_random.SetFixedSeed(7);
    literal_random.SetFixedSeed(8);
    std::map<Signature, std::int64_t> engine, literal, wrong;
    for (int r = 0; r < runs; ++r) {
      ++engine[Describe(SimulateGenealogy(engine_random, n, ne, kNoLimit))];
      ++literal[LiteralGenealogy(literal_random, n, ne)];
      // A wrong law for power: a population half as large.
      ++wrong[Describe(SimulateGenealogy(engine_random, n, (ne + 1) / 2, kNoLimit))];
    }
    const testing::ChiSquareResult same = testing::SameLaw(engine, literal);
    EXPECT_FALSE(same.Rejects()) << same.statistic << " on " << same.degrees;
    EXPECT_GT(same.degrees, 20);
    EXPECT_TRUE(testing::SameLaw(engine, wrong).Rejects());
  }
}

// The mean time to the ancestor over many genealogies is the coalescent's
// 4Ne (1 - 1/n), well within its sampling error; 2Ne (1 - 1/n), the haploid
// mistake, lies dozens of standard errors away.
TEST(GenealogyLawTest, MeanTimeToTheAncestorIsFourNeTimesOneMinusOneOverN) {
  const int runs = 4000;
  for (const auto& [n, ne] : {std::pair{10, 1000}, std::pair{50, 500}, std::pair{2, 300}}) {
    SCOPED_TRACE(::testing::Message() << n << " lineages, Ne " << ne);
    Random random;
    random.SetFixedSeed(static_cast<std::uint64_t>(n));
    double sum = 0, sum_sq = 0;
    for (int r = 0; r < runs; ++r) {
      const Genealogy g = SimulateGenealogy(random, n, ne, kNoLimit);
      ASSERT_TRUE(g.tmrca.has_value());
      const auto t = static_cast<double>(*g.tmrca);
      sum += t;
      sum_sq += t * t;
    }
    const double mean = sum / runs;
    const double standard_error = std::sqrt((sum_sq / runs - mean * mean) / (runs - 1));
    const double coalescent = ExpectedTmrca(n, ne);
    EXPECT_DOUBLE_EQ(coalescent, 4.0 * ne * (1 - 1.0 / n));
    EXPECT_LT(std::abs(mean - coalescent), 4 * standard_error) << mean << " against " << coalescent;
    const double haploid = 2.0 * ne * (1 - 1.0 / n);
    EXPECT_GT(std::abs(mean - haploid), 4 * standard_error);
  }
}

TEST(GenealogyTest, TheLimitStopsTheWalkWithTheLineagesLeft) {
  Random random;
  random.SetFixedSeed(9);
  const Genealogy g = SimulateGenealogy(random, 10, 10000, 100);
  EXPECT_FALSE(g.tmrca.has_value());
  EXPECT_GT(g.remaining.size(), 1u);
  std::size_t joined = 0;
  for (const CoalescentMerger& m : g.mergers) {
    EXPECT_GE(m.generation, 1);
    EXPECT_LE(m.generation, 100);
    joined += m.children.size() - 1;
  }
  // Every merger takes away all but one of the lineages it joins.
  EXPECT_EQ(g.remaining.size(), 10 - joined);
  EXPECT_EQ(TmrcaText(g), "not reached");
  EXPECT_EQ(RemainingText(g),
            std::to_string(g.remaining.size()) + " lineages remain after 100 generations");

  const Genealogy none = SimulateGenealogy(random, 5, 100, 0);
  EXPECT_TRUE(none.mergers.empty());
  EXPECT_EQ(none.remaining, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(none.tmrca.has_value());

  // Ne = 1: fifty lineages among two copies merge into two at once.
  const Genealogy crowd = SimulateGenealogy(random, 50, 1, kNoLimit);
  ASSERT_TRUE(crowd.tmrca.has_value());
  EXPECT_EQ(crowd.mergers.front().generation, 1);
  EXPECT_EQ(TmrcaText(crowd), std::to_string(*crowd.tmrca));
  EXPECT_EQ(RemainingText(crowd), "");
}

TEST(GenealogyTest, EachRunReseedsAndASessionRepeats) {
  Random first;
  first.SetFixedSeed(11);
  const Genealogy a = SimulateGenealogy(first, 20, 100, kNoLimit);
  const Genealogy b = SimulateGenealogy(first, 20, 100, kNoLimit);
  EXPECT_NE(a.mergers, b.mergers);
  Random again;
  again.SetFixedSeed(11);
  EXPECT_EQ(SimulateGenealogy(again, 20, 100, kNoLimit).mergers, a.mergers);
  EXPECT_EQ(SimulateGenealogy(again, 20, 100, kNoLimit).mergers, b.mergers);
}

// Four copies: 0 and 2 merge at 5, 1 and 3 at 12, the two at 30.
Genealogy FourTips() {
  Genealogy g;
  g.sample_size = 4;
  g.effective_size = 7;
  g.generation_limit = 100;
  g.mergers = {{5, {0, 2}}, {12, {1, 3}}, {30, {4, 5}}};
  g.tmrca = 30;
  g.remaining = {6};
  return g;
}

bool HasSegment(const std::vector<PlotSegment>& segments, double x1, double y1, double x2,
                double y2, Rgb color) {
  return std::any_of(segments.begin(), segments.end(), [&](const PlotSegment& s) {
    return std::abs(s.x1 - x1) < 1e-12 && std::abs(s.y1 - y1) < 1e-12 &&
           std::abs(s.x2 - x2) < 1e-12 && std::abs(s.y2 - y2) < 1e-12 && s.color == color;
  });
}

// Every branch (x1, y1, x2, y2) drawn in the branch colour.
void ExpectBranches(const std::vector<PlotSegment>& segments,
                    const std::vector<std::vector<double>>& branches) {
  for (const std::vector<double>& b : branches) {
    EXPECT_TRUE(HasSegment(segments, b[0], b[1], b[2], b[3], {0, 0, 128}))
        << b[0] << " " << b[1] << " " << b[2] << " " << b[3];
  }
}

TEST(GenealogyPlotTest, TipsAlongTheBottomMergersAsNodesTimeGoingUp) {
  RecordingSurface plot(492, 560, 13);
  DrawGenealogy(FourTips(), 10, plot);
  // Up to the ancestor, time going up: generation t at y = -t.
  const PlotOp& scale = plot.ops().front();
  ASSERT_EQ(scale.kind, PlotOpKind::kSetUserScale);
  EXPECT_LT(scale.args[1], -30);
  EXPECT_GT(scale.args[1] + scale.args[3], 0);
  EXPECT_LT(scale.args[0], -0.1);
  EXPECT_GT(scale.args[0] + scale.args[2], 1);

  // Tips in the order that keeps the branches apart: 0, 2, 1, 3.
  const std::vector<PlotSegment> lines = plot.Segments();
  ExpectBranches(lines, {{0.125, 0, 0.125, -5},
                         {0.375, 0, 0.375, -5},
                         {0.125, -5, 0.375, -5},
                         {0.625, 0, 0.625, -12},
                         {0.875, 0, 0.875, -12},
                         {0.25, -5, 0.25, -30},
                         {0.75, -12, 0.75, -30},
                         {0.25, -30, 0.75, -30}});
  // The time axis and a tick every 10 generations.
  EXPECT_TRUE(HasSegment(lines, -0.02, 0, -0.02, -30, {0, 0, 0}));
  for (const double t : {0.0, 10.0, 20.0, 30.0}) {
    EXPECT_TRUE(HasSegment(lines, -0.04, -t, -0.02, -t, {0, 0, 0})) << t;
  }
  EXPECT_FALSE(HasSegment(lines, -0.04, -40, -0.02, -40, {0, 0, 0}));

  std::vector<std::vector<double>> tips, nodes;
  for (const PlotOp& op : plot.OpsOf(PlotOpKind::kPoint)) {
    (op.color == Rgb{0, 0, 0} ? tips : nodes).push_back(op.args);
  }
  EXPECT_EQ(tips,
            (std::vector<std::vector<double>>{{0.125, 0}, {0.625, 0}, {0.375, 0}, {0.875, 0}}));
  EXPECT_EQ(nodes, (std::vector<std::vector<double>>{{0.25, -5}, {0.75, -12}, {0.5, -30}}));

  const std::vector<std::string> texts = plot.Texts();
  for (const char* text :
       {"0", "30", "10", "20", "Generations ago", "Most recent common ancestor, generation 30",
        "4 gene copies sampled today, Ne = 7"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
  // Every text starts inside the surface.
  for (const PlotOp& at : plot.OpsOf(PlotOpKind::kMoveTo)) {
    EXPECT_GE(at.args[0], scale.args[0]);
    EXPECT_GE(at.args[1], scale.args[1]);
    EXPECT_LT(at.args[1], scale.args[1] + scale.args[3]);
  }
}

TEST(GenealogyPlotTest, CrowdedTicksAreThinnedToWholeMultiples) {
  // A tick every 0.01 generation up to 30 would be 3001 ticks: every 50th is
  // drawn, one each half generation.
  RecordingSurface plot(492, 560, 13);
  DrawGenealogy(FourTips(), 0.01, plot);
  std::vector<double> ticks;
  for (const PlotSegment& s : plot.Segments()) {
    if (s.x1 == -0.04 && s.x2 == -0.02) ticks.push_back(-s.y1);
  }
  ASSERT_EQ(ticks.size(), 61u);
  for (std::size_t i = 0; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i], 0.5 * static_cast<double>(i), 1e-9);
}

TEST(GenealogyPlotTest, UnfinishedLineagesRunToTheLimitAndMultipleMergersJoinAll) {
  Genealogy g;
  g.sample_size = 5;
  g.effective_size = 3;
  g.generation_limit = 50;
  // Three copies merge at once; two lineages are left at G.
  g.mergers = {{8, {1, 3, 4}}};
  g.remaining = {0, 2, 5};
  RecordingSurface plot(492, 560, 13);
  DrawGenealogy(g, 0, plot);
  const std::vector<PlotSegment> lines = plot.Segments();
  // Tips 0, 2, then 1, 3, 4 under the merger.
  ExpectBranches(lines, {{0.5, 0, 0.5, -8},
                         {0.7, 0, 0.7, -8},
                         {0.9, 0, 0.9, -8},
                         {0.5, -8, 0.9, -8},
                         {0.1, 0, 0.1, -50},
                         {0.3, 0, 0.3, -50},
                         {0.7, -8, 0.7, -50}});
  EXPECT_TRUE(HasSegment(lines, 0, -50, 1, -50, {160, 160, 160}));
  // No ticks: only the axis itself in black.
  int black = 0;
  for (const PlotSegment& s : lines) black += s.color == Rgb{0, 0, 0} ? 1 : 0;
  EXPECT_EQ(black, 1);
  const std::vector<std::string> texts = plot.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "G = 50: 3 lineages remain"), texts.end());
}

TEST(TmrcaHistogramTest, BinsTheTimesAndMarksTheExpectationAndTheMean) {
  CoalescenceTally tally;
  // Expected 20: the plot spans 2 x 20 rounded up to 50, in bins of 2.5.
  const CoalescenceSettings settings{2, 10, 100, 0};
  Genealogy g;
  for (const std::int64_t t : {1, 3, 3, 21, 39}) {
    g.tmrca = t;
    tally.Add(settings, g);
  }
  g.tmrca.reset();
  tally.Add(settings, g);
  EXPECT_EQ(tally.ReachedTimes(), (std::vector<std::int64_t>{1, 3, 3, 21, 39}));
  ASSERT_TRUE(tally.MeanTmrca().has_value());
  EXPECT_DOUBLE_EQ(*tally.MeanTmrca(), 67.0 / 5);

  RecordingSurface plot(380, 200, 13);
  DrawTmrcaHistogram(tally, settings, plot);
  std::vector<std::vector<double>> bars;
  for (const PlotOp& op : plot.OpsOf(PlotOpKind::kFillBox)) bars.push_back(op.args);
  EXPECT_EQ(bars, (std::vector<std::vector<double>>{
                      {0, -1, 2.5, 0}, {2.5, -2, 5, 0}, {20, -1, 22.5, 0}, {37.5, -1, 40, 0}}));
  const std::vector<PlotSegment> lines = plot.Segments();
  const auto vertical_at = [&](double x, Rgb color) {
    return std::any_of(lines.begin(), lines.end(), [&](const PlotSegment& s) {
      return s.x1 == x && s.x2 == x && s.y1 == 0 && s.y2 < -2 && s.color == color;
    });
  };
  EXPECT_TRUE(vertical_at(20, {192, 0, 0}));
  EXPECT_TRUE(vertical_at(67.0 / 5, {0, 0, 192}));
  const std::vector<std::string> texts = plot.Texts();
  for (const char* text : {"4Ne(1-1/n) = 20.0", "mean = 13.4", "0", "50", "2"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }

  // Before any run reaches the ancestor, only the expectation is marked.
  plot.ForgetOps();
  DrawTmrcaHistogram(CoalescenceTally{}, settings, plot);
  EXPECT_TRUE(plot.OpsOf(PlotOpKind::kFillBox).empty());
  EXPECT_EQ(plot.Texts().back(), "No run has reached the ancestor yet");
}

TEST(CoalescenceTextsTest, LabelsAndReport) {
  EXPECT_EQ(ExpectedTmrcaText(10, 100), "360.0");
  EXPECT_EQ(ExpectedTmrcaText(3, 100, ','), "266,7");
  CoalescenceTally tally;
  EXPECT_EQ(MeanTmrcaText(tally), "");

  Genealogy reached = FourTips();
  tally.Add({4, 7, 100, 10}, reached);
  Genealogy short_of_it;
  short_of_it.mergers = {{3, {0, 1}}};
  tally.Add({3, 7, 20, 0.5}, short_of_it);
  EXPECT_EQ(MeanTmrcaText(tally), "30.0");
  EXPECT_EQ(CoalescenceReport(tally, '.'),
            "Coalescence\r\n"
            "Number of lineages sampled :  3 \r\n"
            "Effective population size (Ne) :  7 \r\n"
            "Generations to run :  20 \r\n"
            "Time increments :  0.5 \r\n"
            "Expected time to the most recent common ancestor 4Ne(1-1/n) : 18.7\r\n"
            "Runs :  2 \r\n"
            "Mean time to the most recent common ancestor : 30.0\r\n"
            "\r\n"
            "run           n             Ne            TMRCA         merger generations\r\n"
            " 1            "
            " 4            "
            " 7            "
            " 30           "
            " 5            "
            " 12           "
            " 30           \r\n"
            " 2            "
            " 3            "
            " 7            "
            "not reached   "
            " 3            \r\n");
}

}  // namespace
}  // namespace maravel
