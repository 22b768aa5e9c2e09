#pragma once

#include <optional>

namespace maravel {

// A typed generation count the selection and mutation tools can run: a whole
// number from 1 to 32767. Anything else (0, negative, fractional, beyond 16
// bits, not a number) gives nullopt, so the window refuses it before it
// touches earlier results.
std::optional<int> WholeGenerationCount(double typed);

inline constexpr const char* kInvalidGenerationsMessage =
    "The number of generations must be a whole number from 1 to 32767. Please restart.";

}  // namespace maravel
