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
std::string NumberText(float value, char decimal = '.');
std::string NumberText(double value, char decimal = '.');
std::string NumberText(const NumberItem& value, char decimal = '.');

// A blank for non-negative values, the NumberText, then one trailing blank.
std::string FormatPrintNumber(const NumberItem& value, char decimal = '.');

// Pattern formats such as "0.0000", "#0.####", "#.0000" and "0e+".
std::string FormatNumber(double value, std::string_view pattern, char decimal = '.');
std::string FormatNumber(float value, std::string_view pattern, char decimal = '.');

}  // namespace maravel
