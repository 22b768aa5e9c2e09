#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace maravel {

// Reads a typed parameter: the longest leading numeric prefix of the text
// (optional blanks, sign, digits, a point, an exponent), always with a point
// as decimal separator. Empty or non-numeric text reads as 0. A prefix too
// large for a double reads as plus or minus infinity.
double ReadNumber(std::string_view text);

// Rounds to the nearest whole number, ties to even (2.5 gives 2, 3.5 gives 4).
// Values outside -32768..32767 (and NaN) do not fit and give nullopt.
std::optional<std::int16_t> RoundToInt16(double value);

// Rounds to the nearest whole number, ties to even, for wider counts;
// nullopt when outside the 32-bit range or NaN.
std::optional<std::int32_t> RoundToInt32(double value);

}  // namespace maravel
