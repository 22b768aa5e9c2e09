/*
 * Checks the text that numbers become. NumberText writes doubles to 15 and floats to 7 significant
 * digits, drops trailing zeros, switches to an E form with a signed exponent of at least two
 * digits for very small or large magnitudes, and writes integers in full. FormatPrintNumber puts a
 * blank before that text where a minus sign would go and a blank after it. FormatNumber lays the
 * value out on a digit pattern, rounding on the same 15- or 7-digit form. Each takes an optional
 * decimal separator that replaces the point.
 */
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace maravel {
namespace {

// The form is chosen after rounding to 15 digits: plain text holds for decimal exponents -4 to 14,
// so 0.0001 and 999999999999999 stay plain while 0.00005 and 1e15 take the E form.
// 9.99999999999999995e-5 rounds up to 0.0001 and so stays plain. Negative zero loses its sign.
TEST(NumberTextTest, DoubleKeepsFifteenSignificantDigits) {
  struct Case {
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {0, "0"},
      {-0.0, "0"},
      {10, "10"},
      {-1234.5, "-1234.5"},
      {0.1 + 0.2, "0.3"},
      {0.8999999999999999, "0.9"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {9.99999999999999995e-5, "0.0001"},
      {0.00005, "5E-05"},
      {-0.000015, "-1.5E-05"},
      {1e-100, "1E-100"},
      {999999999999999, "999999999999999"},
      {123456789012345.6, "123456789012346"},
      {1e15, "1E+15"},
      {-2.5e15, "-2.5E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e300, "1E+300"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(NumberText(c.value), c.expected);
  }
}

// Floats stay plain up to exponent 6, so 9999999 is plain and 1e7f is not. 16777216 rounds to
// 1.677722 in E form. 1 - 0.9f is computed in float, and its small error vanishes at 7 digits.
TEST(NumberTextTest, FloatKeepsSevenSignificantDigits) {
  struct Case {
    float value;
    std::string expected;
  };
  const Case cases[] = {
      {0.1f, "0.1"},           {-0.25f, "-0.25"}, {1.0f / 3, "0.3333333"},
      {2.0f / 3, "0.6666667"}, {1 - 0.9f, "0.1"}, {0.00005f, "5E-05"},
      {9999999.0f, "9999999"}, {1e7f, "1E+07"},   {16777216.0f, "1.677722E+07"},
      {100.0f, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(NumberText(c.value), c.expected);
  }
}

TEST(NumberTextTest, IntegersInFullAndTheDecimalSeparatorIsAParameter) {
  // The literal 9223372036854775808 does not fit in int64, so the minimum is built as
  // -9223372036854775807 - 1.
  EXPECT_EQ(NumberText(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
  EXPECT_EQ(NumberText(NumberItem(std::int16_t{-32768})), "-32768");
  EXPECT_EQ(NumberText(NumberItem(std::int32_t{1000000000})), "1000000000");
  EXPECT_EQ(NumberText(NumberItem(0.5f), ','), "0,5");
  EXPECT_EQ(NumberText(NumberItem(0.5), ','), "0,5");
  EXPECT_EQ(NumberText(-0.000015, ','), "-1,5E-05");
  // The type of the item decides the precision.
  EXPECT_EQ(NumberText(NumberItem(0.1f)), "0.1");
  // Widening 0.1f to double keeps its binary error, which 15 digits then show.
  EXPECT_EQ(NumberText(NumberItem(static_cast<double>(0.1f))), "0.100000001490116");
}

// The leading blank appears for zero and positive values, negative zero included. A minus sign
// takes its place otherwise, and the trailing blank is always added.
TEST(FormatPrintNumberTest, BlankForTheSignThenTheTextThenABlank) {
  EXPECT_EQ(FormatPrintNumber(std::int16_t{10}), " 10 ");
  EXPECT_EQ(FormatPrintNumber(0.5), " 0.5 ");
  EXPECT_EQ(FormatPrintNumber(-0.25), "-0.25 ");
  EXPECT_EQ(FormatPrintNumber(std::int32_t{-3}), "-3 ");
  EXPECT_EQ(FormatPrintNumber(-0.0), " 0 ");
  EXPECT_EQ(FormatPrintNumber(0.00005f), " 5E-05 ");
  EXPECT_EQ(FormatPrintNumber(0.5, ','), " 0,5 ");
}

struct PatternCase {
  double value;
  const char* pattern;
  std::string expected;
};

// In a pattern, a 0 is a digit that is always written. A # before the point lets the integer part
// vanish (0.5 becomes ".5000"). Each # after the point is a digit dropped when it is a trailing
// zero, but the point itself stays ("2."). "0e+" gives the shortest mantissa with a signed
// exponent of at least two digits.
TEST(FormatNumberTest, EveryPatternOfTheSystem) {
  const PatternCase cases[] = {
      {0.5, "0.000", "0.500"},
      {0.5, "0.0000", "0.5000"},
      {2, "0.0000", "2.0000"},
      {0.5, "0.00000", "0.50000"},
      {0.5, "0.000000", "0.500000"},
      {0.37514951, "0.00000000", "0.37514951"},
      {2, "0.00000000", "2.00000000"},
      {1.23456789, "#0.000", "1.235"},
      {0.5, "#0.00000", "0.50000"},
      {1.23456789, "#0.00000", "1.23457"},
      {0.5, "0.####", "0.5"},
      {2, "0.####", "2."},
      {0.5, "#0.####", "0.5"},
      {2, "#0.####", "2."},
      {1.00005, "0.####", "1.0001"},
      {1.00004, "0.####", "1."},
      {0.00004, "#0.####", "0."},
      {0.5, "#0.######", "0.5"},
      {2, "#0.######", "2."},
      {1234.56789, "#0.######", "1234.56789"},
      {0.1234567, "#0.######", "0.123457"},
      {0.5, "#.0000", ".5000"},
      {2, "#.0000", "2.0000"},
      {0, "#.0000", ".0000"},
      {-0.4, "#.0000", "-.4000"},
      {12.3456, "#.0000", "12.3456"},
      {0.99999, "#.0000", "1.0000"},
      {0.05, "0e+", "5e-02"},
      {0.03, "0e+", "3e-02"},
      {0.0015, "0e+", "1.5e-03"},
      {-0.05, "0e+", "-5e-02"},
      {1, "0e+", "1e+00"},
      {0, "0e+", "0e+00"},
      {123456, "0e+", "1.23456e+05"},
      {1e-100, "0e+", "1e-100"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.pattern);
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
  }
}

// 2.675 is stored just below 2.675, but its 15-digit form ends in 5, so it rounds up to 2.68. A
// result that rounds to zero loses its minus sign (-0.00001 becomes 0.0000). A fixed pattern never
// switches to an exponent, even for 1e20.
TEST(FormatNumberTest, RoundsHalvesAwayFromZeroOnFifteenDigits) {
  const PatternCase cases[] = {
      {0.00005, "0.0000", "0.0001"},
      {-0.00005, "0.0000", "-0.0001"},
      {0.125, "0.00", "0.13"},
      {-0.125, "0.00", "-0.13"},
      {1.0005, "0.000", "1.001"},
      // Stored as 0.12345649999999999...; its 15-digit form ends in 5.
      {0.1234565, "0.000000", "0.123457"},
      {2.675, "0.00", "2.68"},
      {0.99995, "0.0000", "1.0000"},
      {9.9999995, "0.000000", "10.000000"},
      {0.00004999, "0.0000", "0.0000"},
      {-0.00001, "0.0000", "0.0000"},
      {-0.0, "0.000", "0.000"},
      {1e-300, "0.0000", "0.0000"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {123456.789, "0.000", "123456.789"},
      {1e20, "0.000", "100000000000000000000.000"},
      {0.1 + 0.2, "0.00000000", "0.30000000"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.pattern);
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
  }
}

// The float overload rounds on the 7-digit form. The double of the same 0.7f rounds on
// 0.699999988079071 and so gives 0.69999999.
TEST(FormatNumberTest, SinglePrecisionRoundsOnSevenDigits) {
  EXPECT_EQ(FormatNumber(0.00005f, "0.0000"), "0.0001");
  // 0.7f is 0.699999988...: its 7-digit form is 0.7000000.
  EXPECT_EQ(FormatNumber(0.7f, "0.00000000"), "0.70000000");
  EXPECT_EQ(FormatNumber(static_cast<double>(0.7f), "0.00000000"), "0.69999999");
  const float d = 0.3f;
  const float r = 0.2f;
  // Both operands of the sum are float, so 1 - (r + d) is also computed and formatted as a float.
  EXPECT_EQ(FormatNumber(1 - (r + d), "0.0000"), "0.5000");
  EXPECT_EQ(FormatNumber(0.0015f, "0e+"), "1.5e-03");
}

// Integers take the patterns like whole doubles. In "0.00E+00", 0.000999999 rounds its mantissa to
// 1.00 with exponent -03. "e-000" asks for a three-digit exponent. Infinity and NaN ignore the
// pattern.
TEST(FormatNumberTest, IntegersSeparatorsAndOddValues) {
  EXPECT_EQ(FormatNumber(2, "#0.####"), "2.");
  EXPECT_EQ(FormatNumber(-7, "0.000"), "-7.000");
  EXPECT_EQ(FormatNumber(std::int64_t{9223372036854775807}, "0"), "9223372036854775807");
  EXPECT_EQ(FormatNumber(0.5, "0.0000", ','), "0,5000");
  EXPECT_EQ(FormatNumber(2.0, "#0.####", ','), "2,");
  EXPECT_EQ(FormatNumber(0.5, "#.0000", ','), ",5000");
  EXPECT_EQ(FormatNumber(0.0015, "0e+", ','), "1,5e-03");
  EXPECT_EQ(FormatNumber(12345.0, "0.00E+00"), "1.23E+04");
  EXPECT_EQ(FormatNumber(0.000999999, "0.00E+00"), "1.00E-03");
  EXPECT_EQ(FormatNumber(0.00123, "0.0e-000"), "1.2e-003");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "0.0000"), "Infinity");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0e+"), "NaN");
}

}  // namespace
}  // namespace maravel
