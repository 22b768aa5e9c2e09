/*
 * Checks the restricted assortative-mating models. ClassifyRestrictedModel is run over all 64
 * subsets of the six mating types. The closed forms are checked against the general mating rules,
 * and NextRestrictedGeneration against known generations, including the fall-back to the rule
 * where a closed form divides by zero. RunRestrictedMating is checked to fill AssortativeState's
 * shared history and to refuse bad input without touching it. Mating types are indexed AA.AA,
 * AA.Aa, AA.aa, Aa.Aa, Aa.aa, aa.aa.
 */
#include "assortative/assortative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace maravel {
namespace {

constexpr RestrictionKind kF = RestrictionKind::kForbidden;
constexpr RestrictionKind kS = RestrictionKind::kSterile;

// Bit m stands for mating type m, so 0 is the empty set and 63 allows all six.
AllowedMatings SetFromBits(int bits) {
  AllowedMatings set{};
  for (int m = 0; m < kMatingTypeCount; ++m) set[m] = (bits >> m) & 1;
  return set;
}

TEST(ClassifyRestrictedModelTest, ExactlyTheFourteenSetsAreModels) {
  int models = 0;
  // Every subset is tried. Each one that classifies must map back to itself through
  // AllowedMatingsOf.
  for (int bits = 0; bits < 64; ++bits) {
    const AllowedMatings set = SetFromBits(bits);
    const std::optional<int> type = ClassifyRestrictedModel(set);
    if (!type) continue;
    ++models;
    EXPECT_EQ(AllowedMatingsOf(*type), set) << "type " << *type;
  }
  EXPECT_EQ(models, 14);
  EXPECT_FALSE(ClassifyRestrictedModel(SetFromBits(0)));
  EXPECT_FALSE(ClassifyRestrictedModel(SetFromBits(63)));
  // Only aa.aa excluded, only AA.Aa excluded: no models.
  EXPECT_FALSE(ClassifyRestrictedModel({true, true, true, true, true, false}));
  EXPECT_FALSE(ClassifyRestrictedModel({true, false, true, true, true, true}));
  // AA.Aa and Aa.aa excluded is type 9.
  EXPECT_EQ(ClassifyRestrictedModel({true, false, true, true, false, true}), 9);
}

TEST(ClassifyRestrictedModelTest, MarksThatAreNoModelAreRefused) {
  // A valid set is chosen with no refusals.
  const RestrictedModelChoice nine = ChooseRestrictedModel({true, false, true, true, false, true});
  EXPECT_TRUE(nine.refusals.empty());
  EXPECT_EQ(nine.type, 9);
  // A set that is no model comes back as type 0 with one warning. The warning names no box and
  // asks for neither emptying nor focus.
  const RestrictedModelChoice none = ChooseRestrictedModel(SetFromBits(63));
  EXPECT_EQ(none.type, 0);
  EXPECT_EQ(none.refusals,
            (Refusals{{{},
                       "The selected group of crossings does not represent a assortative matings "
                       "model. Check Help file for more information",
                       Tone::kWarning,
                       false,
                       false}}));
}

TEST(ClassifyRestrictedModelTest, ClassicModelsHaveTheirTypes) {
  // Positive with dominance, positive without, negative with dominance.
  EXPECT_EQ(ClassifyRestrictedModel({true, true, false, true, false, true}), 1);
  EXPECT_EQ(ClassifyRestrictedModel({true, false, false, true, false, true}), 2);
  EXPECT_EQ(ClassifyRestrictedModel({false, false, true, false, true, false}), 12);
}

TEST(ClassifyRestrictedModelTest, EveryGenotypeKeepsAPartner) {
  // kPair[i][j] is the mating type of genotypes i and j (0 AA, 1 Aa, 2 aa). The table is
  // symmetric.
  constexpr int kPair[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
  for (int type = 1; type <= 14; ++type) {
    const AllowedMatings set = AllowedMatingsOf(type);
    for (int i = 0; i < 3; ++i) {
      bool partner = false;
      // A genotype has a partner when any of its three matings is allowed.
      for (int j = 0; j < 3; ++j) partner = partner || set[kPair[i][j]];
      EXPECT_TRUE(partner) << "type " << type << " genotype " << i;
    }
  }
}

// The closed forms stand for the two rules wherever all three genotypes are
// present; types 2 and 5 follow the forbidden rule under both kinds.
TEST(ClosedFormTest, AgreesWithTheMatingRulesInsideTheTriangle) {
  for (RestrictionKind kind : {kF, kS}) {
    for (int type = 1; type <= 14; ++type) {
      const RestrictionKind rule = (type == 2 || type == 5) ? RestrictionKind::kForbidden : kind;
      // The grid keeps d and h at 0.05 or more, with d + h below 0.97.
      for (double d = 0.05; d < 0.95; d += 0.07) {
        for (double h = 0.05; d + h < 0.97; h += 0.07) {
          SCOPED_TRACE(testing::Message() << "type " << type << " sterile " << (kind == kS) << " d "
                                          << d << " h " << h);
          const Genotypes closed = ClosedFormGeneration(kind, type, d, h);
          const std::optional<Genotypes> expected =
              MatingRuleGeneration(rule, AllowedMatingsOf(type), d, h);
          // On this grid the rule always has offspring, so the closed form is compared with a
          // defined generation.
          ASSERT_TRUE(expected);
          EXPECT_NEAR(closed.D, expected->D, 1e-12);
          EXPECT_NEAR(closed.H, expected->H, 1e-12);
        }
      }
    }
  }
}

TEST(ClosedFormTest, SterileRuleReallyDiffersForTypesTwoAndFive) {
  // The reason the closed forms of 2 and 5 are shared: the sterile rule
  // would give something else.
  for (int type : {2, 5}) {
    // At (0.3, 0.4) the two results differ by more than 1e-3 in total.
    const Genotypes closed = ClosedFormGeneration(kS, type, 0.3, 0.4);
    const Genotypes sterile = *MatingRuleGeneration(kS, AllowedMatingsOf(type), 0.3, 0.4);
    EXPECT_GT(std::abs(closed.D - sterile.D) + std::abs(closed.H - sterile.H), 1e-3);
  }
}

struct EdgeCase {
  RestrictionKind kind;
  int type;
  double d, h;
  double next_d, next_h;
  double tolerance;  // 0: exact
};

TEST(NextRestrictedGenerationTest, KnownGenerations) {
  // Worked case: type 2 from (0.25, 0.5) gives 0.25 + 0.5/4 = 0.375 and 0.5/2 = 0.25 under both
  // kinds. The cases with d 0 or d + h = 1 check that the triangle's edges stay defined.
  const std::vector<EdgeCase> cases = {
      {kF, 2, 0.25, 0.5, 0.375, 0.25, 0},
      {kS, 2, 0.25, 0.5, 0.375, 0.25, 0},
      {kF, 3, 0.3, 0.4, 0.185714285714, 0.628571428571, 1e-9},
      {kS, 3, 0.3, 0.4, 0.181818181818, 0.636363636364, 1e-9},
      {kF, 1, 0.25, 0.5, 1.0 / 3, 1.0 / 3, 1e-15},
      {kS, 1, 0.25, 0.5, 0.4, 0.4, 1e-15},
      {kF, 3, 0, 0.7, 0, 0.5, 0},
      {kS, 3, 0, 0.2, 0, 0.5, 0},
      {kF, 3, 0.4, 0.6, 0.5, 0.5, 0},
      {kS, 3, 0.25, 0.75, 0.5, 0.5, 0},
      {kS, 9, 0.99999995, 0.00000005, 1, 0, 0},
      {kF, 12, 0.3, 0.4, 0, 0.714285714286, 1e-9},
      {kS, 12, 0.3, 0.4, 0, 0.714285714286, 1e-9},
      {kF, 12, 0, 0, 0, 0, 0},
      {kF, 13, 0.3, 0.4, 0.25, 0.5, 1e-15},
      {kS, 13, 0.25, 0.5, 0.25, 0.5, 0},
      {kF, 1, 0, 0, 0, 0, 0},
      {kS, 10, 0, 0, 0, 0, 0},
      {kF, 14, 0, 0, 0, 0, 0},
      {kS, 14, 0, 0, 0, 0, 0},
      {kF, 11, 0, 0, 0, 0, 0},
      {kF, 5, 0.5, 0.5, 0.5, 0.5, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " sterile " << (c.kind == kS)
                                    << " from " << c.d << ", " << c.h);
    const std::optional<Genotypes> next = NextRestrictedGeneration(c.kind, c.type, c.d, c.h);
    ASSERT_TRUE(next);
    // A tolerance of 0 demands exact equality, as for sterile type 9, which must round to exactly
    // (1, 0).
    if (c.tolerance == 0) {
      EXPECT_EQ(next->D, c.next_d);
      EXPECT_EQ(next->H, c.next_h);
    } else {
      EXPECT_NEAR(next->D, c.next_d, c.tolerance);
      EXPECT_NEAR(next->H, c.next_h, c.tolerance);
    }
  }
}

TEST(NextRestrictedGenerationTest, KindsAgreeForTypesTwoFiveTwelveThirteen) {
  // These four types give the same generation under both kinds at every point of a 0.1 grid,
  // including where both are undefined.
  for (int type : {2, 5, 12, 13}) {
    for (double d = 0; d <= 1; d += 0.1) {
      for (double h = 0; d + h <= 1; h += 0.1) {
        const auto f = NextRestrictedGeneration(kF, type, d, h);
        const auto s = NextRestrictedGeneration(kS, type, d, h);
        ASSERT_EQ(f.has_value(), s.has_value());
        if (f) {
          EXPECT_EQ(*f, *s) << "type " << type << " at " << d << ", " << h;
        }
      }
    }
  }
}

// Where a closed form divides by zero the rule takes over; where the rule has
// no offspring either, the generation is undefined.
TEST(NextRestrictedGenerationTest, ZeroDenominators) {
  struct Case {
    RestrictionKind kind;
    int type;
    double d, h;
    std::optional<Genotypes> next;
  };
  const std::vector<Case> cases = {
      {kF, 4, 1, 0, std::nullopt},         {kS, 4, 1, 0, std::nullopt},
      {kF, 4, 0, 0, std::nullopt},         {kS, 4, 0, 0, std::nullopt},
      {kF, 7, 0, 1, std::nullopt},         {kS, 7, 0, 1, std::nullopt},
      {kF, 8, 1, 0, std::nullopt},         {kS, 8, 1, 0, std::nullopt},
      {kF, 9, 0, 1, Genotypes{0.25, 0.5}}, {kS, 10, 1, 0, std::nullopt},
      {kF, 11, 1, 0, Genotypes{1, 0}},     {kF, 11, 0, 1, std::nullopt},
      {kS, 11, 0, 1, std::nullopt},        {kF, 13, 0, 1, std::nullopt},
      {kS, 13, 0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " sterile " << (c.kind == kS) << " at "
                                    << c.d << ", " << c.h);
    const Genotypes closed = ClosedFormGeneration(c.kind, c.type, c.d, c.h);
    // In every case the closed form gives a non-finite D or H.
    EXPECT_FALSE(std::isfinite(closed.D) && std::isfinite(closed.H));
    // The result then comes from the mating rule. Forbidden type 9 from all Aa still allows Aa.Aa
    // and gives (0.25, 0.5), and forbidden type 11 from all AA gives (1, 0).
    EXPECT_EQ(NextRestrictedGeneration(c.kind, c.type, c.d, c.h), c.next);
  }
  // Types outside 1–14 are undefined.
  EXPECT_FALSE(NextRestrictedGeneration(kF, 0, 0.3, 0.3));
  EXPECT_FALSE(NextRestrictedGeneration(kF, 15, 0.3, 0.3));
}

TEST(RestrictedGroupLabelTest, NamesKindAndExcludedTypes) {
  // Each label is the kind followed by the excluded matings, in mating-type order.
  EXPECT_EQ(RestrictedGroupLabel(kF, 1), "forbidden AA.aa Aa.aa");
  EXPECT_EQ(RestrictedGroupLabel(kS, 9), "sterile AA.Aa Aa.aa");
  EXPECT_EQ(RestrictedGroupLabel(kF, 12), "forbidden AA.AA AA.Aa Aa.Aa aa.aa");
}

TEST(RunRestrictedMatingTest, FillsTheSharedHistory) {
  AssortativeState state;
  std::vector<std::pair<double, double>> progress;
  const RestrictedRun run = RunRestrictedMating(
      state, kF, 2, 0.25, 0.5, 100, [&](double v, double m) { progress.emplace_back(v, m); });
  // Each progress report passes two numbers. There are 102 reports; the first pair is (0.1, 101.1)
  // and the last first number is about 101.1.
  ASSERT_EQ(run.refusals, Refusals{});
  // A run of 100 generations stores entries 0 to 101, one generation more than the count.
  // run.final is entry 101.
  ASSERT_EQ(state.AssortHistoryAA.size(), 102u);
  ASSERT_EQ(state.AssortHistoryAa.size(), 102u);
  EXPECT_EQ(state.AssortGenerationCount, 100);
  EXPECT_EQ(state.AssortGroupLabel, "forbidden AA.Aa AA.aa Aa.aa");
  EXPECT_EQ(state.AssortHistoryAA[0], 0.25);
  EXPECT_EQ(state.AssortHistoryAa[0], 0.5);
  EXPECT_EQ(state.AssortHistoryAA[1], 0.375);
  EXPECT_EQ(state.AssortHistoryAa[1], 0.25);
  EXPECT_EQ(run.final.D, state.AssortHistoryAA[101]);
  EXPECT_NEAR(run.final.D, 0.5, 5e-5);
  EXPECT_NEAR(run.final.H, 0, 5e-5);
  for (std::size_t i = 0; i < 102; ++i) {
    // p = D + H/2 stays at 0.5 in every generation of type 2.
    EXPECT_DOUBLE_EQ(state.AssortHistoryAA[i] + state.AssortHistoryAa[i] / 2, 0.5);
  }
  ASSERT_EQ(progress.size(), 102u);
  EXPECT_FLOAT_EQ(static_cast<float>(progress.front().first), 0.1f);
  EXPECT_FLOAT_EQ(static_cast<float>(progress.front().second), 101.1f);
  EXPECT_NEAR(progress.back().first, 101.1, 1e-5);
}

TEST(RunRestrictedMatingTest, PositiveWithDominanceKeepsPAndSlowerThanWithout) {
  AssortativeState with, without;
  const RestrictedRun p1 = RunRestrictedMating(with, kF, 1, 0.25, 0.5, 10);
  const RestrictedRun p2 = RunRestrictedMating(without, kF, 2, 0.25, 0.5, 10);
  ASSERT_TRUE(p1.refusals.empty() && p2.refusals.empty());
  // Type 1 keeps p as well, but after ten generations it holds more heterozygotes than type 2.
  EXPECT_NEAR(p1.final.D + p1.final.H / 2, 0.5, 1e-12);
  EXPECT_GT(p1.final.H, p2.final.H);
  EXPECT_EQ(with.AssortGroupLabel, "forbidden AA.aa Aa.aa");
}

TEST(RunRestrictedMatingTest, ZeroGenerationsComputesOne) {
  AssortativeState state;
  const RestrictedRun run = RunRestrictedMating(state, kF, 13, 0.3, 0.4, 0);
  ASSERT_TRUE(run.refusals.empty());
  // Zero generations still computes one, leaving two entries. Entry 1 is about 0.25, as in the
  // known generation of type 13 forbidden from (0.3, 0.4).
  EXPECT_EQ(state.AssortHistoryAA.size(), 2u);
  EXPECT_EQ(state.AssortGenerationCount, 0);
  EXPECT_NEAR(run.final.D, 0.25, 1e-15);
}

TEST(RunRestrictedMatingTest, RefusedRunsLeaveTheHistory) {
  AssortativeState state;
  ASSERT_TRUE(RunRestrictedMating(state, kS, 3, 0.3, 0.4, 5).refusals.empty());
  const AssortativeState before = state;
  // Told as a warning with no box to blame.
  const Refusals undefined{
      {{}, std::string(kUndefinedPopulationMessage), Tone::kWarning, false, false}};
  EXPECT_EQ(RunRestrictedMating(state, kF, 4, 1, 0, 5).refusals, undefined);  // no partner for AA
  // Generation counts of −1 and 10001, and type 0, are refused with the same warning.
  EXPECT_EQ(RunRestrictedMating(state, kF, 2, 0.3, 0.4, -1).refusals, undefined);
  EXPECT_EQ(RunRestrictedMating(state, kF, 2, 0.3, 0.4, 10001).refusals, undefined);
  EXPECT_EQ(RunRestrictedMating(state, kF, 0, 0.3, 0.4, 5).refusals, undefined);
  EXPECT_EQ(state.AssortHistoryAA, before.AssortHistoryAA);
  EXPECT_EQ(state.AssortHistoryAa, before.AssortHistoryAa);
  EXPECT_EQ(state.AssortGroupLabel, before.AssortGroupLabel);
  // The count is still 5, from the last run that was accepted.
  EXPECT_EQ(state.AssortGenerationCount, 5);
}

TEST(RunRestrictedMatingTest, RuleCarriesAnEdgeThatTheFormCannot) {
  // Type 9 forbidden from all Aa: the form divides by zero, Aa.Aa is allowed.
  AssortativeState state;
  // The same edge as the ZeroDenominators case: forbidden type 9 from (0, 1).
  ASSERT_TRUE(RunRestrictedMating(state, kF, 9, 0, 1, 3).refusals.empty());
  EXPECT_EQ(state.AssortHistoryAA[1], 0.25);
  EXPECT_EQ(state.AssortHistoryAa[1], 0.5);
}

}  // namespace
}  // namespace maravel
