/*
 * Parses the numbers users type. ReadNumber takes the longest leading decimal number of a text and
 * passes it to std::from_chars, turning overflow into a signed infinity and underflow into a
 * signed zero. WithDecimalPoint and CheckTypedNumber deal with a decimal comma before that parse.
 * The rounding helpers turn a double into a 16- or 32-bit integer, rounding half to even, and give
 * nothing when the result does not fit.
 */
#include "common/numeric_input.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace maravel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Int>
std::optional<Int> RoundTiesToEven(double value) {
  if (std::isnan(value)) return std::nullopt;
  double whole = std::floor(value);
  // value - floor(value) is exact for every finite double, so the tie test is reliable.
  const double fraction = value - whole;
  // Example: 2.5 gives whole 2 and fraction 0.5, and 2 is even, so 2. 3.5 gives 4. -2.5 floors to
  // -3, which is odd, so -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  constexpr double kLow = std::numeric_limits<Int>::min();
  constexpr double kHigh = std::numeric_limits<Int>::max();
  // A negated range test, so NaN and infinities (whose fraction is NaN and whose whole stays
  // infinite) fail it.
  if (!(whole >= kLow && whole <= kHigh)) return std::nullopt;
  return static_cast<Int>(whole);
}

}  // namespace

double ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  const std::size_t mantissa_begin = i;
  std::size_t digit_count = 0;
  // Decimal exponent of the first significant digit, used only to tell overflow from underflow.
  long long lead_exponent = 0;
  bool seen_significant = false;
  long long integer_digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (!seen_significant && text[i] != '0') seen_significant = true;
    if (seen_significant) ++integer_digits;
    ++digit_count;
    ++i;
  }
  // With integer digits, the first significant digit stands at exponent count - 1, so '120' gives
  // 2. With none, the value is -1 until a fraction digit sets it: '0.05' gives -2.
  lead_exponent = integer_digits - 1;
  if (i < text.size() && text[i] == '.') {
    ++i;
    long long position = 0;
    while (i < text.size() && IsDigit(text[i])) {
      --position;
      if (!seen_significant && text[i] != '0') {
        seen_significant = true;
        lead_exponent = position;
      }
      ++digit_count;
      ++i;
    }
  }
  // Text with no digit at all, such as '', '-', '.' or 'e5', reads as 0.
  if (digit_count == 0) return 0.0;
  std::size_t mantissa_end = i;

  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      exponent_negative = text[j] == '-';
      ++j;
    }
    // An 'e' with no digits after it stays outside the number, so '2e' and '2e+' read as 2.
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) {
        // Saturate: any exponent this large already means infinity or zero.
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
        ++j;
      }
      if (exponent_negative) exponent = -exponent;
      mantissa_end = j;
    }
  }

  const double sign = negative ? -1.0 : 1.0;
  // Zero keeps its sign: '-0' and '-0.000' give -0.0.
  if (!seen_significant) return sign * 0.0;

  // The slice starts after the sign, because from_chars accepts no '+'; the sign is applied
  // afterwards.
  std::string number(text.substr(mantissa_begin, mantissa_end - mantissa_begin));
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Example: '1e400' gives 0 + 400 > 0, so infinity; '1e-400' gives -400, so zero.
    return lead_exponent + exponent > 0 ? sign * std::numeric_limits<double>::infinity()
                                        : sign * 0.0;
  }
  if (ec != std::errc() || ptr != number.data() + number.size()) return 0.0;
  return sign * value;
}

namespace {

// Where the whole part of the text's leading number ends: after blanks, a
// sign and digits. `digits` tells whether there were any.
std::size_t WholePartEnd(std::string_view text, bool& digits) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  digits = i > first;
  return i;
}

}  // namespace

std::string WithDecimalPoint(std::string_view text, char decimal) {
  std::string read(text);
  if (decimal != ',') return read;
  bool digits = false;
  const std::size_t end = WholePartEnd(text, digits);
  // A comma right after the whole part becomes a point when a digit stands on either side of it:
  // '0,5' becomes '0.5', ',5' becomes '.5', and '5,' becomes '5.'. Only that first comma changes.
  const bool digit_after = end + 1 < text.size() && IsDigit(text[end + 1]);
  if (end < text.size() && text[end] == ',' && (digits || digit_after)) read[end] = '.';
  return read;
}

NumberFault CheckTypedNumber(std::string_view text, char decimal) {
  if (decimal != ',') {
    bool digits = false;
    std::size_t i = WholePartEnd(text, digits);
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && IsDigit(text[i])) {
        digits = true;
        ++i;
      }
    }
    // With a point as the separator, a comma between a number and a digit, as in '0,5' or '1.5,2',
    // is taken as a decimal comma the user meant.
    if (digits && i + 1 < text.size() && text[i] == ',' && IsDigit(text[i + 1])) {
      return NumberFault::kDecimalComma;
    }
  }
  // Text that is not a number reads as 0 and passes, so only an overflowing text such as '1e999'
  // is refused here.
  if (!std::isfinite(ReadNumber(WithDecimalPoint(text, decimal)))) return NumberFault::kNotFinite;
  return NumberFault::kNone;
}

std::string DecimalCommaMessage(std::string_view box_name) {
  return "Please type decimals with a point in \"" + std::string(box_name) + "\" (0.5, not 0,5).";
}

std::string NotFiniteMessage(std::string_view box_name) {
  return "The number in \"" + std::string(box_name) + "\" is too large. Please restart.";
}

std::optional<std::int16_t> RoundToInt16(double value) {
  return RoundTiesToEven<std::int16_t>(value);
}

std::optional<std::int32_t> RoundToInt32(double value) {
  return RoundTiesToEven<std::int32_t>(value);
}

}  // namespace maravel
