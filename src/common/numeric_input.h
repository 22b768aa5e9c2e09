#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace maravel {

// Reads a typed parameter: the longest leading numeric prefix of the text
// (optional blanks, sign, digits, a point, an exponent), always with a point
// as decimal separator. Empty or non-numeric text reads as 0. A prefix too
// large for a double reads as plus or minus infinity.
double ReadNumber(std::string_view text);

// A typed text as it is read where the user's locale writes decimals with
// `decimal`: with a comma, the comma that ends the whole part of the leading
// number ("0,5", ",5", "-2,25e3") is read as its point; anything else, and any
// text in a locale that writes a point, is left as it is.
std::string WithDecimalPoint(std::string_view text, char decimal);

// What keeps a typed number from being read as the user meant it.
enum class NumberFault {
  kNone,
  // A number followed by a comma and digits where decimals are written with a
  // point: read alone, "0,5" would silently be 0.
  kDecimalComma,
  // Too large for any computation: "1e309" reads as infinity.
  kNotFinite,
};
NumberFault CheckTypedNumber(std::string_view text, char decimal);

// The refusal texts of those faults, naming the box as its label does.
std::string DecimalCommaMessage(std::string_view box_name);
std::string NotFiniteMessage(std::string_view box_name);

// Rounds to the nearest whole number, ties to even (2.5 gives 2, 3.5 gives 4).
// Values outside -32768..32767 (and NaN) do not fit and give nullopt.
std::optional<std::int16_t> RoundToInt16(double value);

// Rounds to the nearest whole number, ties to even, for wider counts;
// nullopt when outside the 32-bit range or NaN.
std::optional<std::int32_t> RoundToInt32(double value);

}  // namespace maravel
