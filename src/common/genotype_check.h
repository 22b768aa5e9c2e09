#pragma once

#include <string>
#include <vector>

#include "common/refusal.h"

namespace maravel {

// The result of validating (P(AA), P(Aa)): every failing test adds its
// message in order; `code` is that of the last failing test, 0 when valid.
struct GenotypeCheckResult {
  int code = 0;
  std::vector<std::string> messages;
};

GenotypeCheckResult GenotypeFrequencyCheck(double dominant, double heterozygous);

// The same check as the windows tell it: one refusal per failing test, in
// order. Only the last one names boxes, as the user is to retype where the
// last message points: the P(AA) box for a bad P(AA), the P(Aa) box for a bad
// P(Aa), both for a sum over 1 (the focus going to P(AA)).
[[nodiscard]] Refusals GenotypeRefusals(double dominant, double heterozygous,
                                        const std::string& dominant_box = "txt_d",
                                        const std::string& heterozygous_box = "txt_h");

}  // namespace maravel
