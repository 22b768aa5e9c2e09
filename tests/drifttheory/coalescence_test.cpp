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

TEST(CoalescenceParametersTest, BoxesReadAsNumbers) {
  struct Case {
    const char* gen;
    const char* lineages;
    const char* increments;
    const char* ne;
    CoalescenceParameters expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"100", "10", "0.5", "100", {100, 10, 0.5, 100}},
      {"", "", "", "", {0, 0, 0, 0}},
      {"abc", "x1", "-", "Ne", {0, 0, 0, 0}},
      {"2.5", "3.7lineages", "1e-3", "12.5", {2.5, 3.7, 0.001, 12.5}},
      {"99999", "-4", "1e309", "-1", {99999, -4, inf, -1}},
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
  const Refusal increments{{"txt_increments"}, kCoalescenceIncrementsMessage};
  const Refusal gen{{"txt_gen"}, kCoalescenceGenerationsMessage};
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    CoalescenceParameters typed;  // G, n, increments, Ne
    Refusals refusals;
    CoalescenceSettings settings;  // n, Ne, G, increments when accepted
  };
  const Case cases[] = {
      {{100, 10, 0, 100}, {}, {10, 100, 100, 0}},
      {{1, 2, 10, 1}, {}, {2, 1, 1, 10}},
      {{32767, 50, 100, 10000}, {}, {50, 10000, 32767, 100}},
      // A negative increment draws no ticks, as 0 does; G is rounded, ties to even.
      {{100, 10, -5, 100}, {}, {10, 100, 100, 0}},
      {{2.5, 10, 0.001, 100}, {}, {10, 100, 2, 0.001}},
      {{3.5, 10, 1e300, 100}, {}, {10, 100, 4, 1e300}},
      {{100, 1, 0, 100}, {lineages}, {}},
      {{100, 51, 0, 100}, {lineages}, {}},
      {{100, 2.5, 0, 100}, {lineages}, {}},
      {{100, 0, 0, 100}, {lineages}, {}},
      {{100, 10, 0, 0}, {ne}, {}},
      {{100, 10, 0, 10001}, {ne}, {}},
      {{100, 10, 0, 99.5}, {ne}, {}},
      {{100, 10, inf, 100}, {increments}, {}},
      {{100, 10, -inf, 100}, {increments}, {}},
      {{100, 10, nan, 100}, {increments}, {}},
      {{0, 10, 0, 100}, {gen}, {}},
      {{0.5, 10, 0, 100}, {gen}, {}},
      {{-10, 10, 0, 100}, {gen}, {}},
      {{32768, 10, 0, 100}, {gen}, {}},
      {{inf, 10, 0, 100}, {gen}, {}},
      {{nan, 10, 0, 100}, {gen}, {}},
      {{0, 0, inf, 0}, {lineages, ne, increments, gen}, {}},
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
    const Genealogy g = SimulateGenealogy(random, 2, ne);
    ASSERT_EQ(g.mergers.size(), 1u);
    EXPECT_EQ(g.mergers[0].children, (std::vector<int>{0, 1}));
    EXPECT_EQ(g.mergers[0].generation, g.tmrca);
    ++seen[g.tmrca];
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
    const Genealogy g = SimulateGenealogy(random, 3, 2);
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
      ++engine[Describe(SimulateGenealogy(engine_random, n, ne))];
      ++literal[LiteralGenealogy(literal_random, n, ne)];
      // A wrong law for power: a population half as large.
      ++wrong[Describe(SimulateGenealogy(engine_random, n, (ne + 1) / 2))];
    }
    const testing::ChiSquareResult same = testing::SameLaw(engine, literal);
    EXPECT_FALSE(same.Rejects()) << same.statistic << " on " << same.degrees;
    EXPECT_GT(same.degrees, 20);
    EXPECT_TRUE(testing::SameLaw(engine, wrong).Rejects());
  }
}

// Stirling numbers of the second kind and falling factorials, exactly for
// small cases: the occupancy law written out as the textbook writes it.
long double OccupancyByStirling(int k, int j, int copies) {
  std::vector<std::vector<long double>> s(
      static_cast<std::size_t>(k) + 1, std::vector<long double>(static_cast<std::size_t>(k) + 1));
  s[0][0] = 1;
  for (std::size_t a = 1; a <= static_cast<std::size_t>(k); ++a) {
    for (std::size_t b = 1; b <= a; ++b) {
      s[a][b] = static_cast<long double>(b) * s[a - 1][b] + s[a - 1][b - 1];
    }
  }
  long double falling = 1;
  for (int i = 0; i < j; ++i) falling *= static_cast<long double>(copies - i);
  return falling * s[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] /
         std::pow(static_cast<long double>(copies), static_cast<long double>(k));
}

TEST(ExactExpectationTest, ParentCountsFollowTheOccupancyLaw) {
  for (const int copies : {2, 3, 7, 20, 20000}) {
    for (const int k : {1, 2, 3, 6, 12}) {
      SCOPED_TRACE(::testing::Message() << k << " lineages among " << copies);
      const std::vector<double> law = ParentCountLaw(k, copies);
      ASSERT_EQ(law.size(), static_cast<std::size_t>(k) + 1);
      double total = 0;
      for (int j = 0; j <= k; ++j) {
        const double exact =
            j == 0 || j > copies ? 0.0 : static_cast<double>(OccupancyByStirling(k, j, copies));
        EXPECT_NEAR(law[static_cast<std::size_t>(j)], exact, 1e-14 + 1e-12 * exact) << j;
        total += law[static_cast<std::size_t>(j)];
      }
      EXPECT_NEAR(total, 1, 1e-14);
    }
  }
  // Fifty lineages between two copies: all on one of them with chance 2^-49.
  const std::vector<double> two = ParentCountLaw(50, 2);
  EXPECT_DOUBLE_EQ(two[1], std::ldexp(1.0, -49));
  EXPECT_DOUBLE_EQ(two[2], 1 - std::ldexp(1.0, -49));
  EXPECT_EQ(std::count(two.begin() + 3, two.end(), 0.0), 48);
}

TEST(ExactExpectationTest, HandValuesAndTheLargePopulationLimit) {
  struct Case {
    int n;
    int ne;
    double exact;
    double kingman;
  };
  const Case cases[] = {
      // Two copies wait a geometric time with mean 2Ne, as Kingman says.
      {2, 1, 2, 2},
      {2, 100, 200, 200},
      {2, 10000, 20000, 20000},
      // Three among four copies: E = (1 + 9/16 x 4) / (1 - 3/8).
      {3, 2, 5.2, 16.0 / 3},
      // Fifty between two copies: one generation to two lineages (all fifty on
      // one copy with chance 2^-49), then 2 on average.
      {50, 1, 3 - std::ldexp(1.0, -48), 3.92},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << " lineages, Ne " << c.ne);
    EXPECT_NEAR(ExactExpectedTmrca(c.n, c.ne), c.exact, 1e-12 * c.exact);
    EXPECT_DOUBLE_EQ(KingmanExpectedTmrca(c.n, c.ne), c.kingman);
  }
  // Large populations: the two agree to the generation, the discrete model
  // a little quicker (it may merge several lineages in one generation).
  for (const auto& [n, ne] : {std::pair{10, 100}, std::pair{50, 10000}, std::pair{10, 10000}}) {
    SCOPED_TRACE(::testing::Message() << n << " lineages, Ne " << ne);
    const double exact = ExactExpectedTmrca(n, ne), kingman = KingmanExpectedTmrca(n, ne);
    EXPECT_LT(exact, kingman);
    EXPECT_GT(exact, kingman - 1);
  }
  EXPECT_EQ(ExactTmrcaText(50, 1), "3.0");
  EXPECT_EQ(KingmanTmrcaText(50, 1), "3.9");
  EXPECT_EQ(KingmanTmrcaText(3, 100, ','), "266,7");
  EXPECT_EQ(ExactTmrcaText(10, 100), "359.5");
}

// The mean time to the ancestor over many genealogies is the exact
// expectation of the model, well within its sampling error; Kingman's
// 4Ne (1 - 1/n) is told apart where the sample is not small next to 2Ne,
// and 2Ne (1 - 1/n), the haploid mistake, always lies far away.
TEST(GenealogyLawTest, MeanTimeToTheAncestorIsTheExactExpectation) {
  const int runs = 20000;
  struct Case {
    int n;
    int ne;
    bool kingman_apart;
  };
  for (const Case& c : {Case{50, 1, true}, Case{20, 2, true}, Case{20, 5, true},
                        Case{10, 1000, false}, Case{50, 500, false}}) {
    SCOPED_TRACE(::testing::Message() << c.n << " lineages, Ne " << c.ne);
    Random random;
    random.SetFixedSeed(static_cast<std::uint64_t>(c.n * 100 + c.ne));
    double sum = 0, sum_sq = 0;
    for (int r = 0; r < runs; ++r) {
      const auto t = static_cast<double>(SimulateGenealogy(random, c.n, c.ne).tmrca);
      sum += t;
      sum_sq += t * t;
    }
    const double mean = sum / runs;
    const double standard_error = std::sqrt((sum_sq / runs - mean * mean) / (runs - 1));
    const double exact = ExactExpectedTmrca(c.n, c.ne);
    EXPECT_LT(std::abs(mean - exact), 4 * standard_error) << mean << " against " << exact;
    const double kingman = KingmanExpectedTmrca(c.n, c.ne);
    if (c.kingman_apart) {
      EXPECT_GT(std::abs(mean - kingman), 4 * standard_error) << mean << " against " << kingman;
    }
    const double haploid = 2.0 * c.ne * (1 - 1.0 / c.n);
    EXPECT_GT(std::abs(mean - haploid), 4 * standard_error);
  }
}

TEST(GenealogyTest, EveryRunReachesTheAncestorWhateverTheSize) {
  Random random;
  random.SetFixedSeed(9);
  // The largest population: a few hundred thousand generations at most.
  for (int r = 0; r < 20; ++r) {
    const Genealogy g = SimulateGenealogy(random, 10, 10000);
    std::size_t joined = 0;
    for (const CoalescentMerger& m : g.mergers) joined += m.children.size() - 1;
    // Every merger takes away all but one of the lineages it joins.
    EXPECT_EQ(joined, 9u);
    EXPECT_EQ(g.tmrca, g.mergers.back().generation);
    EXPECT_EQ(LineagesAt(g, g.tmrca), (std::vector<int>{static_cast<int>(g.mergers.size()) + 9}));
    EXPECT_EQ(TmrcaText(g), std::to_string(g.tmrca));
  }
  // Ne = 1: fifty lineages between two copies merge into two at once.
  const Genealogy crowd = SimulateGenealogy(random, 50, 1);
  EXPECT_EQ(crowd.mergers.front().generation, 1);
  EXPECT_EQ(RemainingText(crowd, 100), "");
}

TEST(GenealogyTest, EachRunReseedsAndASessionRepeats) {
  Random first;
  first.SetFixedSeed(11);
  const Genealogy a = SimulateGenealogy(first, 20, 100);
  const Genealogy b = SimulateGenealogy(first, 20, 100);
  EXPECT_NE(a.mergers, b.mergers);
  Random again;
  again.SetFixedSeed(11);
  EXPECT_EQ(SimulateGenealogy(again, 20, 100).mergers, a.mergers);
  EXPECT_EQ(SimulateGenealogy(again, 20, 100).mergers, b.mergers);
}

// Four copies: 0 and 2 merge at 5, 1 and 3 at 12, the two at 30.
Genealogy FourTips() {
  Genealogy g;
  g.sample_size = 4;
  g.effective_size = 7;
  g.mergers = {{5, {0, 2}}, {12, {1, 3}}, {30, {4, 5}}};
  g.tmrca = 30;
  return g;
}

// Five copies: 1, 3 and 4 merge at once at 8, 0 and 2 at 20, the two at 35.
Genealogy FiveTips() {
  Genealogy g;
  g.sample_size = 5;
  g.effective_size = 3;
  g.mergers = {{8, {1, 3, 4}}, {20, {0, 2}}, {35, {5, 6}}};
  g.tmrca = 35;
  return g;
}

TEST(GenealogyTest, LineagesLeftAtEachGeneration) {
  const Genealogy g = FiveTips();
  struct Case {
    std::int64_t generation;
    std::vector<int> lineages;
    const char* remaining;
  };
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4}, "5 lineages remain after 0 generations"},
      {7, {0, 1, 2, 3, 4}, "5 lineages remain after 7 generations"},
      {8, {0, 2, 5}, "3 lineages remain after 8 generations"},
      {34, {5, 6}, "2 lineages remain after 34 generations"},
      {35, {7}, ""},
      {3000, {7}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    EXPECT_EQ(LineagesAt(g, c.generation), c.lineages);
    EXPECT_EQ(RemainingText(g, c.generation), c.remaining);
  }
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

bool HasText(const RecordingSurface& plot, const std::string& text) {
  const std::vector<std::string> texts = plot.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(GenealogyPlotTest, TipsAlongTheBottomMergersAsNodesTimeGoingUp) {
  RecordingSurface plot(492, 576, 13);
  // G beyond the ancestor: the tree goes up to the ancestor, not to G.
  DrawGenealogy(FourTips(), 3000, 10, plot);
  const PlotOp& scale = plot.Ops().front();
  ASSERT_EQ(scale.kind, PlotOpKind::kSetUserScale);
  EXPECT_LT(scale.args[1], -30);
  EXPECT_GT(scale.args[1], -40);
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
  // The time axis and a tick every 10 generations; no limit line.
  EXPECT_TRUE(HasSegment(lines, -0.02, 0, -0.02, -30, {0, 0, 0}));
  for (const double t : {0.0, 10.0, 20.0, 30.0}) {
    EXPECT_TRUE(HasSegment(lines, -0.04, -t, -0.02, -t, {0, 0, 0})) << t;
  }
  EXPECT_FALSE(HasSegment(lines, -0.04, -40, -0.02, -40, {0, 0, 0}));
  EXPECT_FALSE(HasSegment(lines, 0, -30, 1, -30, {160, 160, 160}));

  std::vector<std::vector<double>> tips, nodes;
  for (const PlotOp& op : plot.OpsOf(PlotOpKind::kPoint)) {
    (op.color == Rgb{0, 0, 0} ? tips : nodes).push_back(op.args);
  }
  EXPECT_EQ(tips,
            (std::vector<std::vector<double>>{{0.125, 0}, {0.625, 0}, {0.375, 0}, {0.875, 0}}));
  EXPECT_EQ(nodes, (std::vector<std::vector<double>>{{0.25, -5}, {0.75, -12}, {0.5, -30}}));

  for (const char* text :
       {"0", "30", "10", "20", "Generations ago", "Most recent common ancestor, generation 30",
        "4 gene copies sampled today, Ne = 7"}) {
    EXPECT_TRUE(HasText(plot, text)) << text;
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
  RecordingSurface plot(492, 576, 13);
  DrawGenealogy(FourTips(), 100, 0.01, plot);
  std::vector<double> ticks;
  for (const PlotSegment& s : plot.Segments()) {
    if (s.x1 == -0.04 && s.x2 == -0.02) ticks.push_back(-s.y1);
  }
  ASSERT_EQ(ticks.size(), 61u);
  for (std::size_t i = 0; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i], 0.5 * static_cast<double>(i), 1e-9);
}

TEST(GenealogyPlotTest, ShortOfTheAncestorTheLineagesLeftRunUpToG) {
  RecordingSurface plot(492, 576, 13);
  DrawGenealogy(FiveTips(), 12, 0, plot);
  // Up to G = 12, not to the ancestor at 35.
  const PlotOp& scale = plot.Ops().front();
  EXPECT_LT(scale.args[1], -12);
  EXPECT_GT(scale.args[1], -15);
  const std::vector<PlotSegment> lines = plot.Segments();
  // Tips 1, 3, 4 under the first merger, then 0, 2.
  ExpectBranches(lines, {{0.1, 0, 0.1, -8},
                         {0.3, 0, 0.3, -8},
                         {0.5, 0, 0.5, -8},
                         {0.1, -8, 0.5, -8},
                         {0.3, -8, 0.3, -12},
                         {0.7, 0, 0.7, -12},
                         {0.9, 0, 0.9, -12}});
  EXPECT_TRUE(HasSegment(lines, 0, -12, 1, -12, {160, 160, 160}));
  // Nothing above G: every line stays at or below it, one merger node drawn.
  for (const PlotSegment& s : lines) {
    EXPECT_GE(std::min(s.y1, s.y2), -12);
  }
  EXPECT_EQ(plot.OpsOf(PlotOpKind::kPoint).size(), 6u);
  // No ticks: only the axis itself in black.
  int black = 0;
  for (const PlotSegment& s : lines) black += s.color == Rgb{0, 0, 0} ? 1 : 0;
  EXPECT_EQ(black, 1);
  EXPECT_TRUE(HasText(plot, "G = 12: 3 lineages remain; their ancestor is at generation 35"));
}

CoalescenceSettings Setting(int n, int ne, int g, double increments = 0) {
  return {n, ne, g, increments};
}

Genealogy WithTime(std::int64_t t) {
  Genealogy g;
  g.sample_size = 2;
  g.mergers = {{t, {0, 1}}};
  g.tmrca = t;
  return g;
}

TEST(CoalescenceHistoryTest, ANewNOrNeStartsANewTally) {
  CoalescenceHistory history;
  EXPECT_TRUE(history.Current().runs.empty());
  EXPECT_FALSE(history.Current().MeanTmrca().has_value());
  struct Step {
    CoalescenceSettings settings;
    std::int64_t time;
    bool new_tally;
    std::size_t tallies;
    double mean;
  };
  const Step steps[] = {
      {Setting(2, 10, 100), 10, false, 1, 10},
      // G and the ticks only change the drawing.
      {Setting(2, 10, 5, 3), 30, false, 1, 20},
      {Setting(3, 10, 5), 7, true, 2, 7},
      {Setting(3, 10, 5), 9, false, 2, 8},
      {Setting(3, 11, 5), 100, true, 3, 100},
      // Back to an earlier setting: still a tally of its own.
      {Setting(2, 10, 100), 40, true, 4, 40},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.time);
    EXPECT_EQ(history.Add(step.settings, WithTime(step.time)), step.new_tally);
    EXPECT_EQ(history.tallies.size(), step.tallies);
    EXPECT_EQ(history.Current().lineages, step.settings.lineages);
    EXPECT_EQ(history.Current().effective_size, step.settings.effective_size);
    ASSERT_TRUE(history.Current().MeanTmrca().has_value());
    EXPECT_DOUBLE_EQ(*history.Current().MeanTmrca(), step.mean);
  }
  EXPECT_EQ(history.tallies[0].Times(), (std::vector<std::int64_t>{10, 30}));
  EXPECT_EQ(history.tallies[0].runs[1].settings, Setting(2, 10, 5, 3));
  EXPECT_EQ(MeanTmrcaText(history.tallies[1]), "8.0");
  EXPECT_EQ(MeanTmrcaText(CoalescenceTally{}), "");
}

TEST(TmrcaHistogramTest, BinsTheTimesAndMarksBothExpectationsAndTheMean) {
  // n = 2, Ne = 10: both expectations 20; the plot spans 2 x 20 rounded up
  // to 50, in bins of 2.5.
  CoalescenceHistory history;
  for (const std::int64_t t : {1, 3, 3, 21, 39}) history.Add(Setting(2, 10, 100), WithTime(t));
  RecordingSurface plot(380, 200, 13);
  DrawTmrcaHistogram(history.Current(), plot);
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
  EXPECT_TRUE(vertical_at(20, {0, 128, 0}));
  EXPECT_TRUE(vertical_at(67.0 / 5, {0, 0, 192}));
  for (const char* text : {"4Ne(1-1/n) = 20.0", "exact = 20.0", "mean = 13.4", "0", "50", "2"}) {
    EXPECT_TRUE(HasText(plot, text)) << text;
  }

  // Fifty copies between two: the exact 3.0 and Kingman's 3.9 apart.
  plot.ForgetOps();
  CoalescenceHistory crowd;
  crowd.Add(Setting(50, 1, 100), WithTime(3));
  DrawTmrcaHistogram(crowd.Current(), plot);
  EXPECT_TRUE(HasText(plot, "4Ne(1-1/n) = 3.9"));
  EXPECT_TRUE(HasText(plot, "exact = 3.0"));
  // Every text starts inside the surface.
  const PlotOp& scale = plot.Ops().front();
  ASSERT_EQ(scale.kind, PlotOpKind::kSetUserScale);
  for (const PlotOp& at : plot.OpsOf(PlotOpKind::kMoveTo)) {
    EXPECT_GE(at.args[1], scale.args[1]);
  }
}

TEST(CoalescenceTextsTest, ReportNamesEveryRunsSettingsAndMergers) {
  CoalescenceHistory history;
  history.Add(Setting(4, 7, 100, 10), FourTips());
  Genealogy triple = FourTips();
  triple.mergers = {{7, {0, 1, 2}}, {19, {3, 4}}};
  triple.tmrca = 19;
  history.Add(Setting(4, 7, 20, 0.5), triple);
  history.Add(Setting(5, 3, 12), FiveTips());
  EXPECT_EQ(CoalescenceReport(history, '.'),
            "Coalescence\r\n"
            "\r\n"
            "Number of lineages sampled :  4 \r\n"
            "Effective population size (Ne) :  7 \r\n"
            "Runs :  2 \r\n"
            "Mean time to the most recent common ancestor : 24.5\r\n"
            "Expected time, exact for this model : 20.8\r\n"
            "Expected time, Kingman's coalescent 4Ne(1-1/n) : 21.0\r\n"
            "\r\n"
            "run           n             Ne            G             TMRCA         "
            "each merger: generation, lineages joined\r\n"
            " 1            "
            " 4            "
            " 7            "
            " 100          "
            " 30           "
            " 5            "
            " 2            "
            " 12           "
            " 2            "
            " 30           "
            " 2            \r\n"
            " 2            "
            " 4            "
            " 7            "
            " 20           "
            " 19           "
            " 7            "
            " 3            "
            " 19           "
            " 2            \r\n"
            "\r\n"
            "Number of lineages sampled :  5 \r\n"
            "Effective population size (Ne) :  3 \r\n"
            "Runs :  1 \r\n"
            "Mean time to the most recent common ancestor : 35.0\r\n"
            "Expected time, exact for this model : 9.3\r\n"
            "Expected time, Kingman's coalescent 4Ne(1-1/n) : 9.6\r\n"
            "\r\n"
            "run           n             Ne            G             TMRCA         "
            "each merger: generation, lineages joined\r\n"
            " 3            "
            " 5            "
            " 3            "
            " 12           "
            " 35           "
            " 8            "
            " 3            "
            " 20           "
            " 2            "
            " 35           "
            " 2            \r\n");
  EXPECT_EQ(CoalescenceReport(CoalescenceHistory{}, '.'), "Coalescence\r\n");
}

}  // namespace
}  // namespace maravel
