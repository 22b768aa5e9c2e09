#include "common/uniform_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/chi_square.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::FitCell;

// Counts by brute force over every draw Uniform() can give.
std::int64_t CountDraws(bool (*pass)(float u, double x), double x) {
  std::int64_t count = 0;
  for (std::int64_t k = 0; k < kUniformSteps; ++k) {
    if (pass(static_cast<float>(k) * 0x1p-24f, x)) ++count;
  }
  return count;
}

TEST(UniformStepsTest, CountsMatchEveryDrawCompared) {
  const double values[] = {-0.5, 0,      0x1p-24,     0x1p-25, 0.05, 1.0 / 3,
                           0.5,  0.7358, 1 - 0x1p-24, 1,       2};
  for (double x : values) {
    SCOPED_TRACE(x);
    EXPECT_EQ(UniformStepsBelow(x), CountDraws([](float u, double v) { return u < v; }, x));
    EXPECT_EQ(UniformStepsAtMost(x), CountDraws([](float u, double v) { return u <= v; }, x));
  }
  // A frequency is compared in single precision: 0.1 rounds up to a float
  // just above it, so the chance is that float rounded up to 24 bits.
  EXPECT_EQ(ProbabilityDrawBelow(0.1), std::ceil(static_cast<double>(0.1f) * 0x1p24) * 0x1p-24);
  EXPECT_EQ(ProbabilityDrawBelow(0), 0);
  EXPECT_EQ(ProbabilityDrawBelow(1), 1);
}

TEST(UniformStepsTest, WholeNumbersBelowNAreUniform) {
  Random random;
  random.SetFixedSeed(11);
  for (std::int64_t n : {std::int64_t{1}, std::int64_t{7}, std::int64_t{100}}) {
    SCOPED_TRACE(n);
    std::vector<FitCell> cells(static_cast<std::size_t>(n),
                               FitCell{1.0 / static_cast<double>(n), 0});
    const int draws = 70000;
    for (int d = 0; d < draws; ++d) {
      const std::int64_t k = UniformStepBelow(random, n);
      ASSERT_GE(k, 0);
      ASSERT_LT(k, n);
      ++cells[static_cast<std::size_t>(k)].observed;
    }
    EXPECT_FALSE(ChiSquareFit(cells, draws).Rejects());
  }
  // Just under 2^24: still in range.
  for (int d = 0; d < 1000; ++d)
    ASSERT_LT(UniformStepBelow(random, kUniformSteps - 3), kUniformSteps - 3);
}

TEST(UniformStepsTest, GeometricFailuresFollowTheirLaw) {
  Random random;
  random.SetFixedSeed(12);
  for (double p : {0.3, 0.02}) {
    SCOPED_TRACE(p);
    std::vector<FitCell> cells;
    for (int k = 0; k < 400; ++k) cells.push_back({std::pow(1 - p, k) * p, 0});
    const int draws = 60000;
    std::int64_t beyond = 0;
    for (int d = 0; d < draws; ++d) {
      const std::int64_t k = GeometricFailures(random, p);
      ASSERT_GE(k, 0);
      if (k < 400) {
        ++cells[static_cast<std::size_t>(k)].observed;
      } else {
        ++beyond;
      }
    }
    EXPECT_FALSE(ChiSquareFit(cells, draws, beyond).Rejects());
  }
  EXPECT_EQ(GeometricFailures(random, 1), 0);
  // A chance of one in 2^40: counts far beyond 32 bits, without overflow.
  EXPECT_GT(GeometricFailures(random, 0x1p-40), 0);
}

}  // namespace
}  // namespace maravel
