#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "assortative/assortative_state.h"
#include "common/refusal.h"
#include "common/restriction_kind.h"

namespace maravel {

// One autosomal locus with alleles A and a under restricted mating: some of
// the six mating types are excluded, either forbidden (every female still
// finds a partner among those she may mate with) or sterile (mating at random,
// excluded crosses leave no offspring).

// A population as P(AA) = D and P(Aa) = H; P(aa) is always (1 - D) - H.
struct Genotypes {
  double D = 0;
  double H = 0;
  friend bool operator==(const Genotypes&, const Genotypes&) = default;
};

// The six mating types, always in this order.
inline constexpr int kMatingTypeCount = 6;
inline constexpr std::array<std::string_view, kMatingTypeCount> kMatingTypeNames = {
    "AA.AA", "AA.Aa", "AA.aa", "Aa.Aa", "Aa.aa", "aa.aa"};

// True where a mating type is allowed (fertile under sterile exclusion).
using AllowedMatings = std::array<bool, kMatingTypeCount>;

inline constexpr int kRestrictedModelCount = 14;

// The model type (1..14) whose allowed set is exactly `allowed`, or nullopt
// for every other set (the empty and the full set included).
std::optional<int> ClassifyRestrictedModel(const AllowedMatings& allowed);

// The model the user's marks stand for, or the refusal told when they stand
// for none (type 0 then).
struct RestrictedModelChoice {
  Refusals refusals;
  int type = 0;
};
[[nodiscard]] RestrictedModelChoice ChooseRestrictedModel(const AllowedMatings& allowed);

// The allowed set of model type 1..14.
AllowedMatings AllowedMatingsOf(int type);

// The model's closed forms with their guards, exactly as the tools define
// them. On a few single-genotype populations a form divides by zero and the
// result is not finite.
Genotypes ClosedFormGeneration(RestrictionKind kind, int type, double d, double h);

// The two rules the closed forms stand for, for any allowed set. A forbidden
// female without any partner present, and under sterility a population without
// any fertile mating, leave no offspring; nullopt when nobody reproduces.
std::optional<Genotypes> MatingRuleGeneration(RestrictionKind kind, const AllowedMatings& allowed,
                                              double d, double h);

// One generation: the closed form, or where it divides by zero the rule
// (types 2 and 5 use the forbidden rule under both kinds, as their closed
// forms do). nullopt when the model leaves that population without offspring.
std::optional<Genotypes> NextRestrictedGeneration(RestrictionKind kind, int type, double d,
                                                  double h);

// "forbidden" or "sterile" followed by the excluded mating types, the group
// the reports name: type 1 forbidden gives "forbidden AA.aa Aa.aa".
std::string RestrictedGroupLabel(RestrictionKind kind, int type);

// Told when a run reaches a population the model leaves without offspring.
inline constexpr std::string_view kUndefinedPopulationMessage =
    "No mating of the chosen model can take place in this population, so the next generation "
    "is undefined. Please restart.";

// The largest generation count the windows' spinner offers.
inline constexpr int kMaxAssortGenerations = 10000;

// Progress of a run: called with (0.1, G + 1.1) at the start and then with the
// value advanced by 1 after each generation.
using RunProgress = std::function<void(double value, double maximum)>;

// What a run gives: the final population (generation G + 1), or why there is
// none.
struct RestrictedRun {
  Refusals refusals;
  Genotypes final;
};

// G + 1 generations of the model from (d0, h0). On success the shared history
// becomes generations 0..G+1, AssortGenerationCount G and the group label that
// of the model. A run that reaches a population without offspring is refused
// with kUndefinedPopulationMessage and leaves the shared state as it was; so
// is a G outside 0..10000 or a type outside 1..14, which no window offers.
[[nodiscard]] RestrictedRun RunRestrictedMating(AssortativeState& state, RestrictionKind kind,
                                                int type, double d0, double h0, int generations,
                                                const RunProgress& progress = {});

}  // namespace maravel
