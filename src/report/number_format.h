#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace maravel {

// A bare number as a report or a plot prints it: the type decides how many
// significant digits its text keeps.
using NumberItem = std::variant<std::int16_t, std::int32_t, float, double>;

// Shortest text keeping up to 7 (float) or 15 (double) significant digits;
// integers in full. Magnitudes below 0.0001 and whole parts longer than the
// precision use the exponent form (5E-05).
std::string NumberText(std::int64_t value);
inline std::string NumberText(int value) { return NumberText(static_cast<std::int64_t>(value)); }
std::string NumberText(float value, char decimal = '.');
std::string NumberText(double value, char decimal = '.');
std::string NumberText(const NumberItem& value, char decimal = '.');

// A blank for non-negative values, the NumberText, then one trailing blank.
std::string FormatPrintNumber(const NumberItem& value, char decimal = '.');

// Pattern formats: '0' a digit always shown, '#' a digit shown only when significant, '.' the
// decimal separator (always written when the pattern has one, so 2 with "#0.####" gives "2.").
// The value is rounded to the pattern's decimals, halves away from zero, on its decimal form
// of 15 significant digits (7 for float); a result that rounds to zero carries no '-'.
// Scientific patterns put "E+", "E-", "e+" or "e-" after the mantissa ("-" writes the sign
// only for negative exponents), then the least number of exponent digits, never under two.
// A mantissa without decimal places ("0e+") keeps all significant digits of the value instead:
// 0.05 gives 5e-02, 0.0015 gives 1.5e-03, 0 gives 0e+00.
// Infinities and NaN read "Infinity", "-Infinity" and "NaN", here and in NumberText.
std::string FormatNumber(double value, std::string_view pattern, char decimal = '.');
std::string FormatNumber(float value, std::string_view pattern, char decimal = '.');
std::string FormatNumber(std::int64_t value, std::string_view pattern, char decimal = '.');
inline std::string FormatNumber(int value, std::string_view pattern, char decimal = '.') {
  return FormatNumber(static_cast<std::int64_t>(value), pattern, decimal);
}

}  // namespace maravel
