#include "drift/mutation_check.h"

namespace maravel {

std::optional<std::string> CheckMutationRates(double m, double v) {
  // Written so that NaN fails too.
  const bool valid = m >= 0 && m <= 1 && v >= 0 && v <= 1;
  if (valid) return std::nullopt;
  return std::string(kInvalidMutationRateMessage);
}

}  // namespace maravel
