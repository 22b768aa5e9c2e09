#pragma once

#include <cstdint>

#include "common/random.h"

namespace maravel {

// Random::Uniform() gives k * 2^-24 for k = 0 .. 2^24 - 1, each equally likely.
// Counting the k that pass a comparison gives the exact probability of a
// single-precision draw, so an engine can replace many such draws by one draw
// from their joint law without changing it.
inline constexpr std::int64_t kUniformSteps = std::int64_t{1} << 24;

// How many of the 2^24 draws u satisfy u < x, and u <= x.
std::int64_t UniformStepsBelow(double x);
std::int64_t UniformStepsAtMost(double x);

// P(Uniform() < float(q)): the chance that one gene copy drawn against the
// frequency q, rounded to single precision, comes out A.
double ProbabilityDrawBelow(double q);

// A whole number uniform in [0, n), n = 1 .. 2^24, exactly (rejection from
// 24-bit draws).
std::int64_t UniformStepBelow(Random& random, std::int64_t n);

// The number of failures before the first success of independent trials that
// each succeed with probability p (0 < p <= 1), by inversion in double
// precision; huge counts are capped at 2^62.
std::int64_t GeometricFailures(Random& random, double p);
// The same from log(1 - p), for a caller that draws often with one p.
std::int64_t GeometricFailuresFromLog(Random& random, double log_failure);

}  // namespace maravel
