#pragma once

#include <string>
#include <vector>

namespace maravel {

// The result of validating (P(AA), P(Aa)): every failing test adds its
// message in order; `code` is that of the last failing test, 0 when valid.
struct GenotypeCheckResult {
  int code = 0;
  std::vector<std::string> messages;
};

GenotypeCheckResult GenotypeFrequencyCheck(double dominant, double heterozygous);

}  // namespace maravel
