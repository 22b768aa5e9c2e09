/*
 * Counts how many of the 2^24 equally likely single-precision uniforms pass a comparison, giving
 * exact draw probabilities, and draws exact uniform integers and geometric waits from the Random
 * passed in.
 */
#include "drift/uniform_steps.h"

#include <cmath>

namespace maravel {

// Example: x = 0.5 gives 2^23 values of k; NaN and x <= 0 give 0.
std::int64_t UniformStepsBelow(double x) {
  if (!(x > 0)) return 0;
  if (x >= 1) return kUniformSteps;
  // k 2^-24 < x  <=>  k < x 2^24, a product that is exact.
  return static_cast<std::int64_t>(std::ceil(x * static_cast<double>(kUniformSteps)));
}

std::int64_t UniformStepsAtMost(double x) {
  if (!(x >= 0)) return 0;
  if (x >= 1) return kUniformSteps;
  // The + 1 counts k = floor(x 2^24) itself; x = 0.5 gives 2^23 + 1.
  return static_cast<std::int64_t>(std::floor(x * static_cast<double>(kUniformSteps))) + 1;
}

double ProbabilityDrawBelow(double q) {
  // Checked before narrowing: a double beyond the float range has no float.
  if (!(q > 0)) return 0;
  if (q >= 1) return 1;
  return static_cast<double>(UniformStepsBelow(static_cast<float>(q))) /
         static_cast<double>(kUniformSteps);
}

std::int64_t UniformStepBelow(Random& random, std::int64_t n) {
  if (n <= 1) return 0;
  // Only the first limit steps are kept, so every residue comes equally often; n = 3 gives limit =
  // 2^24 - 1.
  const std::int64_t limit = kUniformSteps - kUniformSteps % n;
  while (true) {
    const auto k = static_cast<std::int64_t>(random.Uniform() * static_cast<float>(kUniformSteps));
    if (k < limit) return k % n;
  }
}

std::int64_t GeometricFailures(Random& random, double p) {
  if (p >= 1) return 0;
  return GeometricFailuresFromLog(random, std::log1p(-p));
}

std::int64_t GeometricFailuresFromLog(Random& random, double log_failure) {
  const double u = 1 - random.UniformDouble();  // (0, 1]
  const double failures = std::floor(std::log(u) / log_failure);
  constexpr double kCap = 0x1p62;
  // NaN and quotients of 2^62 or more come back as 2^62.
  if (!(failures < kCap)) return static_cast<std::int64_t>(kCap);
  return static_cast<std::int64_t>(failures);
}

}  // namespace maravel
