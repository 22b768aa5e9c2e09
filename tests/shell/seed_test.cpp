/*
 * Tests ReadSeed on typed seed text: blank means seed from the clock, and a plain whole number
 * from 0 to 9223372036854775807, trimmed of spaces and with leading zeros allowed, fixes the seed.
 * Signs, fractions, exponents, inner spaces, words and larger values are refused.
 */
#include "shell/seed.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

TEST(SeedTest, ReadsWholeNumbersUpToTheLargestSignedSixtyFourBitValue) {
  const struct {
    const char* text;
    SeedAnswer answer;
    std::uint64_t seed;
  } cases[] = {
      {"", SeedAnswer::kClock, 0},
      {"  \t ", SeedAnswer::kClock, 0},
      {"0", SeedAnswer::kFixed, 0},
      {" 42 ", SeedAnswer::kFixed, 42},
      {"007", SeedAnswer::kFixed, 7},
      {"9223372036854775807", SeedAnswer::kFixed, 9223372036854775807ULL},
      {"9223372036854775808", SeedAnswer::kRefused, 0},
      {"18446744073709551616", SeedAnswer::kRefused, 0},
      {"-1", SeedAnswer::kRefused, 0},
      {"+5", SeedAnswer::kRefused, 0},
      {"1.5", SeedAnswer::kRefused, 0},
      {"1e3", SeedAnswer::kRefused, 0},
      {"4 2", SeedAnswer::kRefused, 0},
      {"seed", SeedAnswer::kRefused, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SeedReading reading = ReadSeed(c.text);
    EXPECT_EQ(reading.answer, c.answer);
    // The seed value is checked only when the answer is kFixed.
    if (c.answer == SeedAnswer::kFixed) {
      EXPECT_EQ(reading.seed, c.seed);
    }
  }
}

}  // namespace
}  // namespace maravel
