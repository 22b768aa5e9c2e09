/*
 * Checks how typed text becomes numbers. ReadNumber reads the longest leading numeric prefix.
 * WithDecimalPoint rewrites a locale decimal comma as a point, and CheckTypedNumber reports comma
 * and non-finite faults. RoundToInt16 and RoundToInt32 round ties to even and return empty for
 * values that do not fit.
 */
#include "common/numeric_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace maravel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ReadNumberTest, ReadsTheLongestLeadingNumericPrefix) {
  struct Case {
    std::string text;
    double expected;
  };
  // An exponent counts only when digits follow the e or its sign, so "1e+" reads 1. Text with no
  // digits in front reads 0, as "e5" and "--1" do. "0x10" stops after its leading 0, and a comma
  // ends the number.
  const Case cases[] = {
      {"12abc", 12},     {" 3.5", 3.5},   {"\t7", 7},
      {".5", 0.5},       {"5.", 5},       {"-", 0},
      {"+4", 4},         {".", 0},        {"-.", 0},
      {"1e3", 1000},     {"1E-2", 0.01},  {"2e-3xyz", 0.002},
      {"1e", 1},         {"1e+", 1},      {"1e-x", 1},
      {"abc", 0},        {"", 0},         {"   ", 0},
      {"1,5", 1},        {"1.5.3", 1.5},  {"  -0.25", -0.25},
      {"-2.75x", -2.75}, {"000123", 123}, {"0x10", 0},
      {"3 4", 3},        {"0.1", 0.1},    {"0.30000000000000004", 0.30000000000000004},
      {"--1", 0},        {"e5", 0},       {"0e999999", 0},
      {"1e-400", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ReadNumber(c.text), c.expected);
  }
}

// An overflowing prefix reads as a signed infinity rather than failing. Mantissa and exponent are
// combined as a whole: 0.(400 zeros)1 is 1e-401, and times 1e405 that gives exactly 1e4.
TEST(ReadNumberTest, PrefixTooLargeForADoubleReadsAsInfinity) {
  EXPECT_EQ(ReadNumber("1e400"), kInf);
  EXPECT_EQ(ReadNumber("-1e400"), -kInf);
  EXPECT_EQ(ReadNumber("1e99999999999999999999999"), kInf);
  EXPECT_EQ(ReadNumber(std::string(400, '9')), kInf);
  EXPECT_EQ(ReadNumber("0.000001e310"), 1e304);
  // Subnormal values are still values, not zero.
  EXPECT_GT(ReadNumber("1e-310"), 0.0);
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1e405"), 10000.0);
}

// Where the locale writes decimals with a comma, that comma is read as the
// point; elsewhere a number followed by a comma and digits is a fault to tell,
// as is a number too large to be finite. Other trailing text keeps its reading.
TEST(TypedNumberTest, DecimalCommasAndNumbersTooLarge) {
  struct Case {
    std::string text;
    char decimal;
    std::string read;  // as the models read it
    NumberFault fault;
  };
  const NumberFault none = NumberFault::kNone;
  const NumberFault comma = NumberFault::kDecimalComma;
  const NumberFault large = NumberFault::kNotFinite;
  // With ',' as decimal, only a comma inside a leading number becomes a point: "1.5,3" already has
  // its point and "abc,5" has no number. With '.', a comma is a fault only when a digit follows it
  // right after a number, so "5, 2" and ",5" pass. 1e308 is finite and 1e309 is not, under either
  // decimal.
  const Case cases[] = {
      {"0,5", ',', "0.5", none},
      {" -2,25e3", ',', " -2.25e3", none},
      {",5", ',', ".5", none},
      {"5,", ',', "5.", none},
      {"0.5", ',', "0.5", none},
      {"1.5,3", ',', "1.5,3", none},
      {"abc,5", ',', "abc,5", none},
      {"0,5", '.', "0,5", comma},
      {"1,000", '.', "1,000", comma},
      {"-0.5,25", '.', "-0.5,25", comma},
      {"5,", '.', "5,", none},
      {"5, 2", '.', "5, 2", none},
      {",5", '.', ",5", none},
      {"12abc", '.', "12abc", none},
      {"1e309", '.', "1e309", large},
      {"-1e309", ',', "-1e309", large},
      {"1e308", '.', "1e308", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\", decimal " + c.decimal);
    EXPECT_EQ(WithDecimalPoint(c.text, c.decimal), c.read);
    EXPECT_EQ(CheckTypedNumber(c.text, c.decimal), c.fault);
  }
  EXPECT_EQ(ReadNumber(WithDecimalPoint("0,5", ',')), 0.5);
  EXPECT_EQ(DecimalCommaMessage("P(AA)"),
            "Please type decimals with a point in \"P(AA)\" (0.5, not 0,5).");
  EXPECT_EQ(NotFiniteMessage("P(AA)"), "The number in \"P(AA)\" is too large. Please restart.");
}

TEST(RoundingTest, RoundToInt16TiesToEvenAndReportsWhatDoesNotFit) {
  struct Case {
    double value;
    std::optional<std::int16_t> expected;
  };
  // Ties go to the even neighbour, 2.5 to 2 and 3.5 to 4. Fit is judged on the rounded value:
  // 32767.4 fits, 32767.5 rounds to 32768 and does not, and -32768.5 rounds to -32768 and fits.
  // NaN and infinities give empty.
  const Case cases[] = {
      {2.5, 2},         {3.5, 4},           {-2.5, -2},       {-3.5, -4},     {0.5, 0},
      {1.5, 2},         {-0.5, 0},          {2.4999999, 2},   {2.5000001, 3}, {-0.4, 0},
      {100, 100},       {32767, 32767},     {32767.4, 32767}, {32767.5, {}},  {32768, {}},
      {-32768, -32768}, {-32768.5, -32768}, {-32768.6, {}},   {-40000, {}},   {1e300, {}},
      {kInf, {}},       {-kInf, {}},        {kNaN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt16(c.value), c.expected);
  }
}

TEST(RoundingTest, RoundToInt32CoversWiderCounts) {
  struct Case {
    double value;
    std::optional<std::int32_t> expected;
  };
  // 2147483646.5 ties down to the even 2147483646, and -2147483648.5 ties to -2147483648, the
  // lowest value that fits.
  const Case cases[] = {
      {2.5, 2},
      {40000.5, 40000},
      {40001.5, 40002},
      {2147483646.5, 2147483646},
      {2147483647.0, 2147483647},
      {2147483647.5, {}},
      {-2147483648.5, -2147483648},
      {-2147483649.0, {}},
      {kNaN, {}},
      {kInf, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt32(c.value), c.expected);
  }
}

}  // namespace
}  // namespace maravel
