#pragma once

#include "common/refusal.h"

namespace maravel {

// Mutation rates are probabilities per generation; outside 0 .. 1 they would
// drive p out of its range and, run after run, towards infinity. The focus
// goes to txt_m and the boxes are kept.
inline constexpr char kInvalidMutationRateMessage[] = "Invalid mutation rate. Please restart.";
[[nodiscard]] Refusals CheckMutationRates(double m, double v);

}  // namespace maravel
