/*
 * Computes generations of a one-locus population under the 14 restricted-mating models and runs
 * them into the shared history. Each model is a fixed set of allowed mating types. A step first
 * tries the model's closed form, and when that is not finite it falls back to the general mating
 * rule built from the allowed set, kPairType and kOffspring. RunRestrictedMating repeats the step,
 * reports progress, and writes the history only when every step is defined.
 */
#include "assortative/assortative.h"

#include <cmath>

namespace maravel {

namespace {

using Set = AllowedMatings;
constexpr std::array<Set, kRestrictedModelCount> kAllowedSets = {{
    {true, true, false, true, false, true},    // 1
    {true, false, false, true, false, true},   // 2
    {false, true, true, false, true, false},   // 3
    {false, true, true, true, true, false},    // 4
    {false, true, true, false, true, true},    // 5
    {false, false, true, false, true, true},   // 6
    {true, true, true, false, true, true},     // 7
    {false, true, true, true, true, true},     // 8
    {true, false, true, true, false, true},    // 9
    {false, false, true, true, false, false},  // 10
    {true, true, false, false, true, true},    // 11
    {false, false, true, false, true, false},  // 12
    {false, true, false, false, true, false},  // 13
    {true, true, true, true, false, false},    // 14
}};

// Mating type of the unordered pair of genotypes i, j (0 AA, 1 Aa, 2 aa).
constexpr int kPairType[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};

// Offspring AA, Aa, aa of each mating type.
constexpr double kOffspring[kMatingTypeCount][3] = {{1, 0, 0},         {0.5, 0.5, 0}, {0, 1, 0},
                                                    {0.25, 0.5, 0.25}, {0, 0.5, 0.5}, {0, 0, 1}};

// A 0/0 gives NaN and x/0 gives an infinity; both fail here and send the step to the mating rule.
bool Finite(const Genotypes& g) { return std::isfinite(g.D) && std::isfinite(g.H); }

}  // namespace

// Rows are compared first to last, so a set equal to a row maps to the lowest such type.
std::optional<int> ClassifyRestrictedModel(const AllowedMatings& allowed) {
  for (int type = 1; type <= kRestrictedModelCount; ++type) {
    if (kAllowedSets[type - 1] == allowed) return type;
  }
  return std::nullopt;
}

RestrictedModelChoice ChooseRestrictedModel(const AllowedMatings& allowed) {
  if (const std::optional<int> type = ClassifyRestrictedModel(allowed)) return {{}, *type};
  return {{Refusal{{},
                   "The selected group of crossings does not represent a assortative matings "
                   "model. Check Help file for more information",
                   Tone::kWarning,
                   false,
                   false}},
          0};
}

// An out-of-range type gives a value-initialised array, all false, under which no mating is
// allowed.
AllowedMatings AllowedMatingsOf(int type) {
  if (type < 1 || type > kRestrictedModelCount) return {};
  return kAllowedSets[type - 1];
}

// R is P(aa). Example for type 2: D = 0.2, H = 0.4 gives D + H/4 = 0.3 and H/2 = 0.2.
Genotypes ClosedFormGeneration(RestrictionKind kind, int type, double D, double H) {
  const bool forbidden = kind == RestrictionKind::kForbidden;
  const double R = (1 - D) - H;
  switch (type) {
    case 1:
      if (forbidden) {
        // Example: D = 0.25, H = 0.5 gives 2D + H = 1 and D + H = 0.75, so the next D = 1/3 and
        // the next H = 0.5/1.5 = 1/3.
        if (D + H == 0) return {0, 0};
        return {(2 * D + H) * (2 * D + H) / (4 * (D + H)), (2 * D + H) * H / (2 * (D + H))};
      } else {
        const double den = R * R + (D + H) * (D + H);
        const double p = D + H / 2;
        return {p * p / den, H * p / den};
      }
    case 2:
      return {D + H / 4, H / 2};
    case 3:
      // These guards return fixed populations before the forms are evaluated when there is no AA
      // or no aa.
      if (D == 0) return {0, 0.5};
      if (D + H == 1) return {0.5, 0.5};
      if (forbidden) {
        return {(2 - D - H) * H * D / (2 * (1 - H) * (1 - D)),
                0.5 + R * (1 + H) * D / (2 * (D + H) * (1 - D))};
      } else {
        const double den = 2 * (H * D + R * (D + H));
        return {H * D / den, 0.5 + R * D / den};
      }
    case 4:
      if (forbidden) {
        return {(2 - D) * H * D / (2 * (1 - D)) + H * H / 4,
                0.5 + R * (1 + H) * D / (2 * (D + H) * (1 - D))};
      } else {
        const double den = 1 - D * D - R * R;
        return {(4 * H * D + H * H) / (4 * den),
                (2 * H * D + 4 * R * D + 2 * R * H + H * H) / (2 * den)};
      }
    case 5:
      if (D + H == 1) return {0.5, 0.5};
      return {(2 - D - H) * H * D / (2 * (R + H * D)),
              (1 - R * R) / 2 + (2 - D) * R * D / (2 * (1 - D))};
    case 6:
      if (forbidden) return {0, (2 - D - H) * (D + H / 2)};
      return {0, (2 * D + H) / (1 + D + H)};
    case 7:
      if (forbidden) return {(D + H / 2 + H / (2 * (1 - H))) * D, H + 2 * R * D - H * H / 2};
      return {(D + H) * D / (1 - H * H), (H * D + R * (2 * D + H)) / (1 - H * H)};
    case 8:
      if (forbidden) {
        return {(D / (1 - D) + D + H / 2) * H / 2,
                (1 - R * R) / 2 + R * (2 - D) * D / (2 * (1 - D))};
      }
      return {(4 * D + H) * H / (4 * (1 - D * D)), (H + 2 * R) * (2 * D + H) / (2 * (1 - D * D))};
    case 9:
      if (forbidden) return {D * D / (1 - H) + H / 4, 2 * R * D / (1 - H) + H / 2};
      // A population that is all AA to within 1e-7 is returned as exactly all AA without
      // evaluating the form.
      if (D > 0.9999999) return {1, 0};
      {
        const double den = 1 - 2 * (1 - H) * H;
        return {(4 * D * D + H * H) / (4 * den), (4 * R * D + H * H) / (2 * den)};
      }
    case 10:
      if (forbidden) return {H / 4, 1 - H / 2};
      if (D + H == 0) return {0, 0};
      {
        const double den = H * H + 2 * R * D;
        return {(H * H / 4) / den, (H * H / 2 + 2 * R * D) / den};
      }
    case 11:
      if (forbidden) {
        if (D + H == 0) return {0, 0};
        return {(2 * D + H) * D / (2 * (D + H)) + H * D / (2 * (1 - H)),
                (2 + D / (D + H) - H / (1 - D)) * H / 2};
      } else {
        const double den = 1 - 2 * R * D - H * H;
        return {(1 - R) * D / den, (1 - H) * H / den};
      }
    case 12:
      if (D + H == 0) return {0, 0};
      return {0, (D + H / 2) / (D + H)};
    case 13:
      return {D / (2 * (1 - H)), 0.5};
    case 14:
      if (D + H == 0) return {0, 0};
      if (forbidden) return {(D + H / 2) * (D + H / (2 * (D + H))), (1 - (D + H / 2)) * (1 + D)};
      {
        const double p = D + H / 2;
        const double den = (D + H) * (D + H) + 2 * R * D;
        return {p * p / den, (H * p + 2 * R * D) / den};
      }
    default:
      // Any other type yields NaN, which Finite rejects.
      return {std::nan(""), std::nan("")};
  }
}

std::optional<Genotypes> MatingRuleGeneration(RestrictionKind kind, const AllowedMatings& allowed,
                                              double d, double h) {
  // x holds AA, Aa and aa frequencies; the pair loops visit ordered pairs, so each mixed pair
  // counts from both sides.
  const double x[3] = {d, h, (1 - d) - h};
  double out[3] = {0, 0, 0};
  double total = 0;
  // Example, type 13 (only AA.Aa and Aa.aa allowed) with d = h = 0.5: each of AA and Aa has
  // partners 0.5 and weight 0.5, total is 1, and the result is {0.5, 0.5}, the same as the closed
  // form.
  if (kind == RestrictionKind::kForbidden) {
    for (int i = 0; i < 3; ++i) {
      // Absent genotypes contribute neither offspring nor weight to total.
      if (x[i] <= 0) continue;
      double partners = 0;
      for (int j = 0; j < 3; ++j) {
        if (allowed[kPairType[i][j]]) partners += x[j];
      }
      // A present genotype whose allowed partners are all absent is left out of total, so it has
      // no offspring and the rest are renormalised.
      if (partners <= 0) continue;
      total += x[i];
      for (int j = 0; j < 3; ++j) {
        if (!allowed[kPairType[i][j]]) continue;
        const double w = x[i] * x[j] / partners;
        for (int k = 0; k < 3; ++k) out[k] += w * kOffspring[kPairType[i][j]][k];
      }
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        if (!allowed[kPairType[i][j]]) continue;
        // Under sterility, total is the share of random matings that are fertile, and dividing by
        // it renormalises the offspring.
        const double w = x[i] * x[j];
        total += w;
        for (int k = 0; k < 3; ++k) out[k] += w * kOffspring[kPairType[i][j]][k];
      }
    }
  }
  // Written as a negation so that a NaN total is also refused.
  if (!(total > 0)) return std::nullopt;
  return Genotypes{out[0] / total, out[1] / total};
}

std::optional<Genotypes> NextRestrictedGeneration(RestrictionKind kind, int type, double d,
                                                  double h) {
  // Checked first, since an out-of-range type would otherwise reach the NaN default and the empty
  // allowed set.
  if (type < 1 || type > kRestrictedModelCount) return std::nullopt;
  const Genotypes closed = ClosedFormGeneration(kind, type, d, h);
  if (Finite(closed)) return closed;
  const RestrictionKind rule_kind = (type == 2 || type == 5) ? RestrictionKind::kForbidden : kind;
  return MatingRuleGeneration(rule_kind, AllowedMatingsOf(type), d, h);
}

// Example: type 13 sterile gives "sterile AA.AA AA.aa Aa.Aa aa.aa".
std::string RestrictedGroupLabel(RestrictionKind kind, int type) {
  std::string label = kind == RestrictionKind::kForbidden ? "forbidden" : "sterile";
  const AllowedMatings allowed = AllowedMatingsOf(type);
  for (int m = 0; m < kMatingTypeCount; ++m) {
    if (allowed[m]) continue;
    label += ' ';
    label += kMatingTypeNames[m];
  }
  return label;
}

RestrictedRun RunRestrictedMating(AssortativeState& state, RestrictionKind kind, int type,
                                  double d0, double h0, int generations,
                                  const RunProgress& progress) {
  // Built once and returned for every refusal here; its final population is {0, 0}.
  const RestrictedRun undefined{
      {Refusal{{}, std::string(kUndefinedPopulationMessage), Tone::kWarning, false, false}}, {}};
  if (generations < 0 || generations > kMaxAssortGenerations) return undefined;
  if (type < 1 || type > kRestrictedModelCount) return undefined;
  // G + 2 slots hold generations 0..G+1.
  const std::size_t size = static_cast<std::size_t>(generations) + 2;
  std::vector<double> dominant(size);
  std::vector<double> heterozygous(size);
  dominant[0] = d0;
  heterozygous[0] = h0;
  // Both values pass through float precision; G = 5 gives about 6.0999999, which Tenths still
  // rounds to 61.
  const double maximum = static_cast<float>(generations + 1.1);
  double value = static_cast<float>(0.1);
  if (progress) progress(value, maximum);
  Genotypes current{d0, h0};
  // Runs G + 1 steps, so G = 0 still computes one generation from (d0, h0).
  for (std::size_t i = 1; i < size; ++i) {
    const std::optional<Genotypes> next =
        NextRestrictedGeneration(kind, type, current.D, current.H);
    // Returns before the state is written, so a failure at any step leaves the history untouched
    // even though progress was already reported.
    if (!next) return undefined;
    current = *next;
    dominant[i] = current.D;
    heterozygous[i] = current.H;
    value += 1;
    if (progress) progress(value, maximum);
  }
  // The history is written only after all steps succeed; the count stored is G although each
  // vector holds G + 2 entries.
  state.AssortHistoryAA = std::move(dominant);
  state.AssortHistoryAa = std::move(heterozygous);
  state.AssortGenerationCount = generations;
  state.AssortGroupLabel = RestrictedGroupLabel(kind, type);
  return {{}, current};
}

}  // namespace maravel
