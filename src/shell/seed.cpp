/*
 * Turns typed seed text into a request for clock seeds, a fixed seed, or a refusal; the default
 * SeedReading is the refusal.
 */
#include "shell/seed.h"

#include <charconv>

namespace maravel {

SeedReading ReadSeed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Empty or all-blank text asks for clock seeds again.
  if (first == std::string_view::npos) return SeedReading{SeedAnswer::kClock, 0};
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  for (const char c : text) {
    // Any character but a digit refuses, so "1 2", "+5" or "-3" returns the default kRefused
    // reading.
    if (c < '0' || c > '9') return {};
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Too many digits overflow uint64 and set an error; values above kMaxSeed are refused here.
  if (error != std::errc() || end != text.data() + text.size() || value > kMaxSeed) return {};
  return SeedReading{SeedAnswer::kFixed, value};
}

}  // namespace maravel
