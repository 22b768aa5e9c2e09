#pragma once

#include <optional>
#include <string>

namespace maravel {

// Mutation rates are probabilities per generation; outside 0 .. 1 they would
// drive p out of its range and, run after run, towards infinity.
inline constexpr char kInvalidMutationRateMessage[] = "Invalid mutation rate. Please restart.";
std::optional<std::string> CheckMutationRates(double m, double v);

}  // namespace maravel
