#pragma once

#include <cstdint>
#include <string_view>

namespace maravel {

// What a typed seed asks for: clock seeds again (an empty answer), a fixed
// seed, or nothing at all because the text is not a seed.
enum class SeedAnswer { kClock, kFixed, kRefused };

struct SeedReading {
  SeedAnswer answer = SeedAnswer::kRefused;
  std::uint64_t seed = 0;
};

// The largest seed a user may type: the largest signed 64-bit number, so that
// every seed reads the same in any tool that keeps it signed.
inline constexpr std::uint64_t kMaxSeed = 9223372036854775807ULL;

inline constexpr std::string_view kSeedPrompt =
    "Seed for the random numbers (empty: a new seed from the clock every run):";
inline constexpr std::string_view kSeedRefused =
    "The seed must be a whole number from 0 to 9223372036854775807.";

// Blanks around the text are ignored; the rest must be decimal digits only
// (no sign, no exponent, no decimal point) with a value up to kMaxSeed.
SeedReading ReadSeed(std::string_view text);

}  // namespace maravel
