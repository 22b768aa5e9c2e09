#pragma once

#include <cstdint>
#include <optional>

namespace maravel {

// The workbench's one uniform generator (xoshiro256** seeded through
// splitmix64) with a binomial sampler of its own. Engines take a Random&.
class Random {
 public:
  Random();

  // Single precision in [0, 1) with 24-bit resolution.
  float Uniform();
  // Double precision in [0, 1) with 53-bit resolution.
  double UniformDouble();
  // An exact Bin(n, p) draw; n <= 0 or p <= 0 gives 0, p >= 1 gives n.
  std::int64_t Binomial(std::int64_t n, double p);

  // A new stream from the clock; two calls within one clock tick still differ.
  // While a fixed seed is set, the stream is derived from that seed and from
  // how many reseeds came before, so a whole session is reproducible.
  void ReseedFromClock();
  void SetFixedSeed(std::optional<std::uint64_t> seed);
  std::optional<std::uint64_t> FixedSeed() const { return m_fixed_seed; }

 private:
  void Seed(std::uint64_t seed);
  std::uint64_t Next();

  std::uint64_t m_s[4] = {};
  std::optional<std::uint64_t> m_fixed_seed;
  std::uint64_t m_reseed_count = 0;
};

}  // namespace maravel
