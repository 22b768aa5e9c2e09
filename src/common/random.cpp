#include "common/random.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/vector_state.h"

namespace maravel {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

std::uint64_t Mix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The Stirling remainder log(k!) - [(k + 1/2) log(k + 1) - (k + 1) + log(2 pi) / 2].
double StirlingTail(double k) {
  static constexpr double kTable[10] = {
      0.08106146679532726,  0.04134069595540929, 0.02767792568499834, 0.02079067210376509,
      0.01664469118982119,  0.01387612882307075, 0.01189670994589177, 0.01041126526197209,
      0.009255462182712733, 0.008330563433362871};
  if (k < 10) return kTable[static_cast<int>(k)];
  const double r = 1.0 / (k + 1);
  const double rr = r * r;
  return (1.0 / 12 - (1.0 / 360 - 1.0 / 1260 * rr) * rr) * r;
}

// 1 / (k + 1) for the first steps of the inversion.
constexpr int kReciprocals = 64;
constexpr auto kReciprocal = [] {
  std::array<double, kReciprocals> table{};
  for (int k = 0; k < kReciprocals; ++k) table[k] = 1.0 / (k + 1);
  return table;
}();

}  // namespace

Random::Random() { ReseedFromClock(); }

void Random::Seed(std::uint64_t seed) {
  // splitmix64: consecutive states of one seed fill the four words.
  for (std::uint64_t& word : m_s) {
    seed += kGolden;
    word = Mix64(seed);
  }
}

std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
  const std::uint64_t t = m_s[1] << 17;
  m_s[2] ^= m_s[0];
  m_s[3] ^= m_s[1];
  m_s[1] ^= m_s[2];
  m_s[0] ^= m_s[3];
  m_s[2] ^= t;
  m_s[3] = Rotl(m_s[3], 45);
  return result;
}

float Random::Uniform() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }

double Random::UniformDouble() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

void Random::ReseedFromClock() {
  // Every Monte-Carlo run starts here, often right after a large drawing.
  ClearUpperVectorState();
  const std::uint64_t count = m_reseed_count++;
  if (m_fixed_seed) {
    // Mixed twice, so that neighbouring counts give unrelated splitmix states.
    Seed(Mix64(*m_fixed_seed ^ Mix64(count + kGolden)));
    return;
  }
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto address = reinterpret_cast<std::uintptr_t>(this);
  std::uint64_t seed = Mix64(static_cast<std::uint64_t>(wall));
  seed = Mix64(seed ^ static_cast<std::uint64_t>(steady));
  // The stream so far tells apart reseeds within one clock tick, the address
  // generators that start in the same tick.
  seed = Mix64(seed ^ m_s[0] ^ Rotl(m_s[3], 32));
  seed = Mix64(seed ^ static_cast<std::uint64_t>(address));
  seed = Mix64(seed ^ count);
  Seed(seed);
}

void Random::SetFixedSeed(std::optional<std::uint64_t> seed) {
  m_fixed_seed = seed;
  if (seed) {
    // Counting restarts here, so a session run after this call is reproducible
    // whatever happened to the generator before.
    m_reseed_count = 0;
    ReseedFromClock();
  }
}

std::int64_t Random::Binomial(std::int64_t n, double p) {
  if (n <= 0 || !(p > 0)) return 0;
  if (p >= 1) return n;
  if (p > 0.5) return n - Binomial(n, 1 - p);

  const double nd = static_cast<double>(n);
  const double q = 1 - p;
  if (nd * p < 10) {
    // Inversion: walk up the probabilities from k = 0.
    const double s = p / q;
    const double a = (nd + 1) * s;
    const double p0 = std::exp(nd * std::log1p(-p));
    while (true) {
      double u = UniformDouble();
      double f = p0;
      // Rounding can leave a sliver of probability past the support (or let f
      // underflow first); such a draw is simply made again.
      for (std::int64_t k = 0; k <= n && f > 0; ++k) {
        if (u < f) return k;
        u -= f;
        // Means below 10 rarely walk far: reciprocals from the table spare a
        // division at each step.
        const double next = static_cast<double>(k + 1);
        f *= (k < kReciprocals ? a * kReciprocal[k] : a / next) - s;
      }
    }
  }

  // BTRD, transformed rejection with decomposition (Hormann 1993). Most draws
  // end in the first test, so only what it needs comes before the loop; the
  // first test and its u use v_r * b to keep divisions off that path.
  const double sqrt_npq = std::sqrt(nd * p * q);
  const double b = 1.15 + 2.53 * sqrt_npq;
  const double a = -0.0873 + 0.0248 * b + 0.01 * p;
  const double c = nd * p + 0.5;
  const double v_r_b = 0.92 * b - 4.2;
  const double u_rv_r_b = 0.86 * v_r_b;
  double v_r = 0, alpha = 0, m = 0, r = 0, npq = 0;
  bool slow_setup = false;

  while (true) {
    double v = UniformDouble();
    double u;
    if (v * b <= u_rv_r_b) {
      // Given this branch, v / v_r - 0.43 is uniform on [-0.43, 0.43] and v
      // serves for nothing else: a fresh uniform gives u the same law without
      // waiting on a division, and 2a/us u is taken as 2a (u/us) so that the
      // one division left runs alongside the square root.
      u = 0.86 * UniformDouble() - 0.43;
      const double x = 2 * a * (u / (0.5 - std::fabs(u))) + b * u + c;
      // k = floor(x) on the support; x outside it is drawn again.
      if (x >= 0 && x < nd + 1) return static_cast<std::int64_t>(x);
      continue;
    }
    if (!slow_setup) {
      slow_setup = true;
      v_r = v_r_b / b;
      alpha = (2.83 + 5.1 / b) * sqrt_npq;
      m = std::floor((nd + 1) * p);
      r = p / q;
      npq = nd * p * q;
    }
    if (v >= v_r) {
      u = UniformDouble() - 0.5;
    } else {
      u = v / v_r - 0.93;
      u = (u < 0 ? -0.5 : 0.5) - u;
      v = UniformDouble() * v_r;
    }

    const double us = 0.5 - std::fabs(u);
    const double x = 2 * a * (u / us) + b * u + c;
    if (!(x >= 0 && x < nd + 1)) continue;
    const double k = static_cast<double>(static_cast<std::int64_t>(x));
    const double us2 = us * us;
    v = v * alpha * us2 / (a + b * us2);
    const double km = std::fabs(k - m);

    if (km <= 15) {
      // The ratio f(k) / f(m) by recursion, each step r (n + 1 - i) / i; the
      // numerators and denominators are multiplied apart to spare divisions.
      double up = 1, down = 1;
      if (m < k) {
        for (double i = m + 1; i <= k; ++i) {
          up *= r * (nd + 1 - i);
          down *= i;
        }
      } else if (m > k) {
        for (double i = k + 1; i <= m; ++i) {
          down *= r * (nd + 1 - i);
          up *= i;
        }
      }
      if (v * down <= up) return static_cast<std::int64_t>(k);
      continue;
    }

    // Squeeze on log f(k) / f(m), then the exact comparison.
    v = std::log(v);
    const double rho = (km / npq) * (((km / 3 + 0.625) * km + 1.0 / 6) / npq + 0.5);
    const double t = -km * km / (2 * npq);
    if (v < t - rho) return static_cast<std::int64_t>(k);
    if (v > t + rho) continue;

    const double nm = nd - m + 1;
    const double h =
        (m + 0.5) * std::log((m + 1) / (r * nm)) + StirlingTail(m) + StirlingTail(nd - m);
    const double nk = nd - k + 1;
    if (v <= h + (nd + 1) * std::log(nm / nk) + (k + 0.5) * std::log(nk * r / (k + 1)) -
                 StirlingTail(k) - StirlingTail(nd - k)) {
      return static_cast<std::int64_t>(k);
    }
  }
}

}  // namespace maravel
