#include "drift/mutation_check.h"

namespace maravel {

Refusals CheckMutationRates(double m, double v) {
  // Written so that NaN fails too.
  const bool valid = m >= 0 && m <= 1 && v >= 0 && v <= 1;
  if (valid) return {};
  return {Refusal{{"txt_m"}, kInvalidMutationRateMessage, Tone::kWarning, false, true}};
}

}  // namespace maravel
