#include "report/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace maravel {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// A finite value as sign, significant digits d0 d1 ... (no leading zero unless the value is 0)
// and the decimal exponent of d0: value = d0.d1d2... x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

template <typename Real>
Decimal ToDecimal(Real value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

template <typename Int>
Decimal IntegerToDecimal(Int value) {
  Decimal d;
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  d.digits = std::string(text);
  d.exponent = static_cast<int>(d.digits.size()) - 1;
  return d;
}

bool IsZero(const Decimal& d) {
  return std::all_of(d.digits.begin(), d.digits.end(), [](char c) { return c == '0'; });
}

void StripTrailingZeros(std::string& digits, std::size_t keep_at_least) {
  while (digits.size() > keep_at_least && digits.back() == '0') digits.pop_back();
}

// Adds one unit in the last place of a digit string; returns true when a carry grew it by
// a digit (999 -> 1000).
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// Rounds to `count` significant digits, halves away from zero (the digits past the 15th or
// 7th are already gone, so a next digit of 5 or more means at least a half).
void RoundSignificant(Decimal& d, std::size_t count) {
  if (d.digits.size() <= count) return;
  const bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up && Increment(d.digits)) {
    d.digits.pop_back();
    ++d.exponent;
  }
}

std::string ExponentText(int exponent, bool always_sign, char letter) {
  std::string text(1, letter);
  if (exponent < 0) {
    text += '-';
  } else if (always_sign) {
    text += '+';
  }
  const std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) text += '0';
  return text + digits;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

std::string ShortText(Decimal d, int significant, char decimal) {
  if (IsZero(d)) return "0";
  StripTrailingZeros(d.digits, 1);
  std::string text = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < -4 || d.exponent >= significant) {
    text += d.digits[0];
    if (count > 1) {
      text += decimal;
      text.append(d.digits, 1);
    }
    return text + ExponentText(d.exponent, true, 'E');
  }
  if (d.exponent < 0) {
    text += '0';
    text += decimal;
    text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    return text + d.digits;
  }
  const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole) {
    text += d.digits;
    return text.append(whole - d.digits.size(), '0');
  }
  text.append(d.digits, 0, whole);
  text += decimal;
  return text.append(d.digits, whole);
}

template <typename Real>
std::string RealText(Real value, int significant, char decimal) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return ShortText(ToDecimal(value, significant), significant, decimal);
}

// A pattern of digit placeholders: '0' is a digit always shown, '#' one shown only when
// significant. A scientific pattern carries an exponent part after E+, E-, e+ or e-.
struct Pattern {
  int min_integer = 0;
  bool point = false;
  int min_decimals = 0;
  int max_decimals = 0;
  bool scientific = false;
  char exponent_letter = 'E';
  bool exponent_always_sign = false;
  int min_exponent_digits = 0;
};

Pattern ParsePattern(std::string_view text) {
  Pattern p;
  std::size_t i = 0;
  for (; i < text.size() && (text[i] == '#' || text[i] == '0'); ++i) {
    if (text[i] == '0') ++p.min_integer;
  }
  if (i < text.size() && text[i] == '.') {
    p.point = true;
    for (++i; i < text.size() && (text[i] == '#' || text[i] == '0'); ++i) {
      ++p.max_decimals;
      if (text[i] == '0') p.min_decimals = p.max_decimals;
    }
  }
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E') &&
      (text[i + 1] == '+' || text[i + 1] == '-')) {
    p.scientific = true;
    p.exponent_letter = text[i];
    p.exponent_always_sign = text[i + 1] == '+';
    for (i += 2; i < text.size() && (text[i] == '#' || text[i] == '0'); ++i) {
      ++p.min_exponent_digits;
    }
  }
  return p;
}

std::string FixedText(Decimal d, const Pattern& p, char decimal) {
  const int decimals = p.max_decimals;
  // The digits kept are those worth at least 10^-decimals; `scaled` is the rounded value
  // times 10^decimals.
  const long long keep = static_cast<long long>(d.exponent) + decimals + 1;
  std::string scaled;
  if (keep >= 0) {
    const std::size_t k = static_cast<std::size_t>(keep);
    if (k < d.digits.size()) {
      const bool up = d.digits[k] >= '5';
      scaled = d.digits.substr(0, k);
      if (up) Increment(scaled);
    } else {
      scaled = d.digits;
      scaled.append(k - d.digits.size(), '0');
    }
  }
  const std::size_t first = std::min(scaled.find_first_not_of('0'), scaled.size());
  scaled.erase(0, first);
  const bool zero = scaled.empty();
  const std::size_t width = static_cast<std::size_t>(decimals);
  if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');

  std::string integer = scaled.substr(0, scaled.size() - width);
  std::string fraction = scaled.substr(scaled.size() - width);
  const std::size_t min_integer = static_cast<std::size_t>(p.min_integer);
  if (integer.size() < min_integer) integer.insert(0, min_integer - integer.size(), '0');
  StripTrailingZeros(fraction, static_cast<std::size_t>(p.min_decimals));

  // A value that rounds to zero shows no sign: -0.00001 with four decimals reads 0.0000.
  std::string text = d.negative && !zero ? "-" : "";
  text += integer;
  if (p.point) {
    text += decimal;
    text += fraction;
  }
  return text;
}

std::string ScientificText(Decimal d, const Pattern& p, int significant, char decimal) {
  if (IsZero(d)) {
    d.digits.assign(1, '0');
    d.exponent = 0;
    d.negative = false;
  }
  std::size_t min_decimals = static_cast<std::size_t>(p.min_decimals);
  if (p.max_decimals == 0) {
    // A mantissa without decimal places ("0e+") would print a rate such as 0.0015 as 2e-03;
    // such a mantissa keeps every significant digit the value has instead.
    RoundSignificant(d, static_cast<std::size_t>(significant));
    min_decimals = 0;
  } else {
    RoundSignificant(d, static_cast<std::size_t>(p.max_decimals) + 1);
  }
  if (d.digits.size() < min_decimals + 1) d.digits.resize(min_decimals + 1, '0');
  StripTrailingZeros(d.digits, min_decimals + 1);

  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (d.digits.size() > 1 || (p.point && p.max_decimals > 0)) {
    text += decimal;
    text.append(d.digits, 1);
  }
  std::string exponent = ExponentText(d.exponent, p.exponent_always_sign, p.exponent_letter);
  // ExponentText gives at least two digits; a pattern may ask for more.
  const std::size_t sign_length = exponent.size() > 1 && (exponent[1] == '+' || exponent[1] == '-');
  const std::size_t digits = exponent.size() - 1 - sign_length;
  const std::size_t wanted = static_cast<std::size_t>(p.min_exponent_digits);
  if (digits < wanted) exponent.insert(1 + sign_length, wanted - digits, '0');
  return text + exponent;
}

std::string FormatDecimal(const Decimal& d, std::string_view pattern, int significant,
                          char decimal) {
  const Pattern p = ParsePattern(pattern);
  return p.scientific ? ScientificText(d, p, significant, decimal) : FixedText(d, p, decimal);
}

template <typename Real>
std::string FormatReal(Real value, std::string_view pattern, int significant, char decimal) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return FormatDecimal(ToDecimal(value, significant), pattern, significant, decimal);
}

}  // namespace

std::string NumberText(std::int64_t value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string NumberText(float value, char decimal) { return RealText(value, kFloatDigits, decimal); }

std::string NumberText(double value, char decimal) {
  return RealText(value, kDoubleDigits, decimal);
}

std::string NumberText(const NumberItem& value, char decimal) {
  return std::visit(
      [decimal](auto v) -> std::string {
        if constexpr (std::is_integral_v<decltype(v)>) {
          return NumberText(static_cast<std::int64_t>(v));
        } else {
          return NumberText(v, decimal);
        }
      },
      value);
}

std::string FormatPrintNumber(const NumberItem& value, char decimal) {
  std::string text = NumberText(value, decimal);
  if (text.empty() || text.front() != '-') text.insert(text.begin(), ' ');
  return text + ' ';
}

std::string FormatNumber(double value, std::string_view pattern, char decimal) {
  return FormatReal(value, pattern, kDoubleDigits, decimal);
}

std::string FormatNumber(float value, std::string_view pattern, char decimal) {
  return FormatReal(value, pattern, kFloatDigits, decimal);
}

std::string FormatNumber(std::int64_t value, std::string_view pattern, char decimal) {
  // Integers are exact: every digit counts, however many there are.
  return FormatDecimal(IntegerToDecimal(value), pattern, 20, decimal);
}

}  // namespace maravel
