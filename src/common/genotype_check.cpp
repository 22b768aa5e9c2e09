/*
 * Validates a pair of genotype frequencies and turns the failures into refusals for the windows.
 * Every test runs whatever the earlier ones found, so one call can give up to three messages.
 * GenotypeRefusals lets only the last of them name boxes, empty them and take the focus.
 */
#include "common/genotype_check.h"

namespace maravel {
namespace {

// Written as a negated range test so that NaN fails it too.
bool IsFrequency(double value) { return value >= 0.0 && value <= 1.0; }

}  // namespace

GenotypeCheckResult GenotypeFrequencyCheck(double dominant, double heterozygous) {
  GenotypeCheckResult result;
  if (!IsFrequency(dominant)) {
    result.code = 1;
    result.messages.emplace_back("Invalid frequency of homozygotes AA. Please restart.");
  }
  if (!IsFrequency(heterozygous)) {
    result.code = 2;
    result.messages.emplace_back("Invalid frequency of heterozygotes Aa. Please restart.");
  }
  // Example: D = 0.7 and H = 0.4 pass both range tests but sum to 1.1, so code 3 is given alone. A
  // NaN makes this comparison false, so it adds no third message.
  if (dominant + heterozygous > 1.0) {
    result.code = 3;
    result.messages.emplace_back("P(AA) + P(Aa) are over 1. Please restart.");
  }
  return result;
}

Refusals GenotypeRefusals(double dominant, double heterozygous, const std::string& dominant_box,
                          const std::string& heterozygous_box) {
  const GenotypeCheckResult check = GenotypeFrequencyCheck(dominant, heterozygous);
  Refusals refusals;
  for (const std::string& message : check.messages) {
    refusals.push_back({{}, message, Tone::kWarning, false, false});
  }
  if (refusals.empty()) return refusals;
  Refusal& last = refusals.back();
  switch (check.code) {
    case 1:
      last.boxes = {dominant_box};
      break;
    case 2:
      last.boxes = {heterozygous_box};
      break;
    // Code 3 names both boxes with the dominant box first, so that box takes the focus.
    default:
      last.boxes = {dominant_box, heterozygous_box};
      break;
  }
  last.empty_boxes = true;
  last.focus = true;
  return refusals;
}

}  // namespace maravel
