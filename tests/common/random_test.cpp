/*
 * Checks Random. Uniform gives floats on a 2^-24 grid in [0, 1), and UniformDouble gives doubles
 * on a 2^-53 grid. A fixed seed makes streams reproducible, including those after clock reseeds.
 * Binomial matches exact probabilities under a chi-square fit from ChiSquareFit. Each statistical
 * check uses a fixed seed, so its outcome is the same on every run.
 */
#include "common/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "common/chi_square.h"

namespace maravel {
namespace {

using testing::ChiSquareFit;
using testing::FitCell;

// Collects count doubles from the stream, so two generators' outputs can be compared as vectors.
std::vector<double> Draws(Random& random, int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(random.UniformDouble());
  return out;
}

TEST(RandomTest, UniformHasTwentyFourBitsInTheUnitInterval) {
  Random random;
  random.SetFixedSeed(1);
  const int n = 1 << 20;
  int odd = 0;
  float low = 1, high = 0;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const float u = random.Uniform();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    // Scaling by 2^24 must give a whole number, so no value has bits below the 24th.
    const double scaled = static_cast<double>(u) * 0x1p24;
    ASSERT_EQ(scaled, std::floor(scaled)) << u;
    odd += static_cast<int>(static_cast<std::int64_t>(scaled) % 2);
    low = std::fmin(low, u);
    high = std::fmax(high, u);
    sum += u;
  }
  // The last of the 24 bits is used as often as not.
  EXPECT_NEAR(odd, n / 2, 5 * std::sqrt(n / 4.0));
  EXPECT_LT(low, 1e-4f);
  EXPECT_GT(high, 1 - 1e-4f);
  // One uniform draw has variance 1/12, so the mean of n draws has standard error sqrt(1/12/n).
  EXPECT_NEAR(sum / n, 0.5, 5 * std::sqrt(1.0 / 12 / n));
}

TEST(RandomTest, UniformDoubleHasFiftyThreeBits) {
  Random random;
  random.SetFixedSeed(2);
  const int n = 1 << 18;
  int odd = 0, finer_than_single = 0;
  for (int i = 0; i < n; ++i) {
    const double u = random.UniformDouble();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const double scaled = u * 0x1p53;
    ASSERT_EQ(scaled, std::floor(scaled)) << u;
    odd += static_cast<int>(static_cast<std::int64_t>(scaled) % 2);
    // Counts draws that have bits below 2^-24; all but at most 10 of them should.
    if (u * 0x1p24 != std::floor(u * 0x1p24)) ++finer_than_single;
  }
  EXPECT_NEAR(odd, n / 2, 5 * std::sqrt(n / 4.0));
  EXPECT_GT(finer_than_single, n - 10);
}

TEST(RandomTest, FixedSeedMakesSessionsReproducible) {
  Random a, b;
  b.ReseedFromClock();  // history before the seed is set does not matter
  a.SetFixedSeed(42);
  b.SetFixedSeed(42);
  const auto first = Draws(a, 8);
  EXPECT_EQ(first, Draws(b, 8));

  // After the same fixed seed, two clock reseeds still agree with each other, and each reseed
  // gives a stream different from the one before.
  a.ReseedFromClock();
  b.ReseedFromClock();
  const auto second = Draws(a, 8);
  EXPECT_EQ(second, Draws(b, 8));
  EXPECT_NE(first, second);  // each reseed starts a new stream

  a.ReseedFromClock();
  EXPECT_NE(Draws(a, 8), second);

  Random c;
  c.SetFixedSeed(43);
  EXPECT_NE(Draws(c, 8), first);

  // Back to the clock: the fixed stream is not repeated.
  c.SetFixedSeed(std::nullopt);
  c.ReseedFromClock();
  Random d;
  d.SetFixedSeed(42);
  d.ReseedFromClock();
  EXPECT_NE(Draws(c, 8), Draws(d, 8));
}

TEST(RandomTest, ClockReseedsInARowGiveDifferentStreams) {
  Random a;
  a.ReseedFromClock();
  const auto first = Draws(a, 4);
  a.ReseedFromClock();
  const auto second = Draws(a, 4);
  EXPECT_NE(first, second);

  Random b, c;
  // Two fresh generators with no seed set give different streams.
  EXPECT_NE(Draws(b, 4), Draws(c, 4));
}

TEST(RandomTest, BinomialEdgeValues) {
  Random random;
  random.SetFixedSeed(3);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Out-of-range arguments are clamped: n <= 0, p <= 0 or a NaN p give 0, and p >= 1 or an
  // infinite p gives n.
  EXPECT_EQ(random.Binomial(0, 0.5), 0);
  EXPECT_EQ(random.Binomial(-5, 0.5), 0);
  EXPECT_EQ(random.Binomial(10, 0), 0);
  EXPECT_EQ(random.Binomial(10, -0.5), 0);
  EXPECT_EQ(random.Binomial(10, nan), 0);
  EXPECT_EQ(random.Binomial(10, 1), 10);
  EXPECT_EQ(random.Binomial(10, 1.5), 10);
  EXPECT_EQ(random.Binomial(10, std::numeric_limits<double>::infinity()), 10);
  // Very large n in both regimes stays within the support.
  for (int i = 0; i < 100; ++i) {
    // The mean is 1 here, so staying below 20 holds with overwhelming probability. For p = 0.5 the
    // standard deviation is sqrt(2.5e11), about 5e5, and the bound is 10 of them.
    const std::int64_t rare = random.Binomial(1'000'000'000'000, 1e-12);
    EXPECT_GE(rare, 0);
    EXPECT_LT(rare, 20);
    const std::int64_t half = random.Binomial(1'000'000'000'000, 0.5);
    EXPECT_LT(std::fabs(static_cast<double>(half) - 5e11), 10 * 5e5);
  }
}

struct BinomialCase {
  std::int64_t n;
  double p;
};

// Draws against exact probabilities across both samplers (inversion below
// n·min(p, 1 − p) = 10, BTRD above) and both sides of p = 0.5.
TEST(RandomTest, BinomialMatchesExactProbabilities) {
  // n·min(p, 1 − p) ranges from 1.5 for {5, 0.3} to 5000 for {10000, 0.5}. {1000, 0.0105} gives
  // 10.5, just above the switch.
  const BinomialCase cases[] = {
      {5, 0.3},   {20, 0.5},    {100, 0.02},   {30, 0.31},       {1000, 0.0105},
      {200, 0.3}, {10000, 0.5}, {10000, 0.97}, {1000000, 0.001}, {57, 0.8},
  };
  const std::int64_t draws = 200000;
  Random random;
  random.SetFixedSeed(20240501);
  for (const BinomialCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", p = " << c.p);
    std::map<std::int64_t, std::int64_t> seen;
    double sum = 0, sum2 = 0;
    for (std::int64_t i = 0; i < draws; ++i) {
      const std::int64_t k = random.Binomial(c.n, c.p);
      ASSERT_GE(k, 0);
      ASSERT_LE(k, c.n);
      ++seen[k];
      sum += static_cast<double>(k);
      sum2 += static_cast<double>(k) * static_cast<double>(k);
    }

    const double n = static_cast<double>(c.n);
    const double mean = n * c.p;
    const double var = n * c.p * (1 - c.p);
    const double sd = std::sqrt(var);
    // Cells span mean ± (12 sd + 5), clamped to [0, n]. Draws outside that span go to ChiSquareFit
    // as the remainder, draws - listed.
    const auto lo = static_cast<std::int64_t>(std::fmax(0, std::floor(mean - 12 * sd - 5)));
    const auto hi = static_cast<std::int64_t>(std::fmin(n, std::ceil(mean + 12 * sd + 5)));
    std::vector<FitCell> cells;
    std::int64_t listed = 0;
    for (std::int64_t k = lo; k <= hi; ++k) {
      const double kd = static_cast<double>(k);
      // The log probability uses lgamma so the binomial coefficient cannot overflow for n up to
      // 10^6, and log1p keeps precision for small p.
      const double log_pmf = std::lgamma(n + 1) - std::lgamma(kd + 1) - std::lgamma(n - kd + 1) +
                             kd * std::log(c.p) + (n - kd) * std::log1p(-c.p);
      const auto it = seen.find(k);
      const std::int64_t observed = it == seen.end() ? 0 : it->second;
      listed += observed;
      cells.push_back({std::exp(log_pmf), observed});
    }
    const auto fit = ChiSquareFit(cells, draws, draws - listed);
    EXPECT_FALSE(fit.Rejects()) << "chi-square " << fit.statistic << " on " << fit.degrees
                                << " degrees, critical " << fit.critical;

    const double sample_mean = sum / draws;
    // The sample variance divides by draws - 1.
    const double sample_var = (sum2 - sum * sample_mean) / (draws - 1);
    EXPECT_NEAR(sample_mean, mean, 5 * sd / std::sqrt(draws));
    EXPECT_NEAR(sample_var, var, 5 * std::sqrt((2 * var * var + var) / draws));
  }
}

// A bias of 0.02 in the mean (what libstdc++'s sampler shows here) is about
// eight standard errors with this many draws.
TEST(RandomTest, BinomialMeanHasNoSmallBias) {
  Random random;
  random.SetFixedSeed(5);
  const std::int64_t n = 1000, draws = 2'000'000;
  const double p = 0.0105;
  double sum = 0;
  for (std::int64_t i = 0; i < draws; ++i) sum += static_cast<double>(random.Binomial(n, p));
  // se = sqrt(1000·0.0105·0.9895 / 2e6) ≈ 0.00228, so 4 se ≈ 0.0091, well under the 0.02 bias.
  const double se = std::sqrt(n * p * (1 - p) / draws);
  EXPECT_NEAR(sum / draws, n * p, 4 * se);
}

}  // namespace
}  // namespace maravel
