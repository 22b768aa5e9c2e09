/*
 * Computes the next value of a spinner's box.
 */
#include "drifttheory/spinner.h"

#include <algorithm>
#include <cmath>

#include "common/numeric_input.h"

namespace maravel {

int StepSpinnerValue(std::string_view typed, int delta, int low, int high) {
  double value = std::nearbyint(ReadNumber(typed));
  // A NaN reading starts from low, so low 1 and delta 1 give 2.
  if (std::isnan(value)) value = low;
  return static_cast<int>(
      std::clamp(value + delta, static_cast<double>(low), static_cast<double>(high)));
}

}  // namespace maravel
