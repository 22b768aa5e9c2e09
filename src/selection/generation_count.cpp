/*
 * Accepts a typed count only if it is finite, whole and from 1 to 32767.
 */
#include "selection/generation_count.h"

#include <cmath>

namespace maravel {

std::optional<int> WholeGenerationCount(double typed) {
  if (!std::isfinite(typed) || typed < 1 || typed > 32767 || std::floor(typed) != typed) {
    return std::nullopt;
  }
  return static_cast<int>(typed);
}

}  // namespace maravel
