/*
 * Tests the two-allele chi-square computation and its text report. ChiSquareCompute turns three
 * typed genotype counts into either the strings shown in the result boxes or a single refusal.
 * ChiSquareReport writes the report from the counts as typed and the boxes as shown, with an
 * optional decimal separator.
 */
#include "frequencies/chi_square.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

// Pairs three typed counts with the box strings that ChiSquareCompute should produce for them.
struct ChiCase {
  std::array<std::string, 3> counts;
  ChiSquareBoxes boxes;
};

TEST(ChiSquareTest, ResultBoxesOfTypicalSamples) {
  // For 10, 20, 70: p = (2·10 + 20)/200 = 0.2, so the expected shares of 100 are 0.04, 0.32 and
  // 0.64. The chi terms are 6²/4 = 9, 12²/32 = 4.5 and 6²/64 = 0.5625, for a total of 14.0625.
  // Whole-number terms show a bare trailing point.
  const ChiCase cases[] = {
      {{"25", "50", "25"},
       {"100",
        {"0.2500", "0.5000", "0.2500"},
        {"0.2500", "0.5000", "0.2500"},
        {"25.0000", "50.0000", "25.0000"},
        {"0.", "0.", "0."},
        "0"}},
      {{"30", "40", "30"},
       {"100",
        {"0.3000", "0.4000", "0.3000"},
        {"0.2500", "0.5000", "0.2500"},
        {"25.0000", "50.0000", "25.0000"},
        {"1.", "2.", "1."},
        "4"}},
      {{"10", "20", "70"},
       {"100",
        {"0.1000", "0.2000", "0.7000"},
        {"0.0400", "0.3200", "0.6400"},
        {"4.0000", "32.0000", "64.0000"},
        {"9.", "4.5", "0.5625"},
        "14.0625"}},
      // Expected counts below 1 show no integer digit and are read back as shown.
      {{"1", "2", "7"},
       {"10",
        {"0.1000", "0.2000", "0.7000"},
        {"0.0400", "0.3200", "0.6400"},
        {".4000", "3.2000", "6.4000"},
        {"0.9", "0.45", "0.05625"},
        "1.40625"}},
      // Counts are rounded ties to even, but each chi term uses the typed value.
      {{"2.5", "5", "3"},
       {"10",
        {"0.2000", "0.5000", "0.3000"},
        {"0.2025", "0.4950", "0.3025"},
        {"2.0250", "4.9500", "3.0250"},
        {"0.11142", "0.000505", "0.000207"},
        "0.112132"}},
  };
  // In the 2.5, 5, 3 case, 2.5 rounds to 2 for the shares, so p = (4 + 5)/20 = 0.45 and E(AA) =
  // 0.2025·10 = 2.025. The AA term still uses 2.5: 0.475²/2.025 ≈ 0.11142.
  for (const ChiCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counts[0] << ", " << c.counts[1] << ", " << c.counts[2]);
    const ChiSquareOutcome out = ChiSquareCompute(c.counts);
    ASSERT_TRUE(out.refusals.empty()) << out.refusals.front().message;
    EXPECT_EQ(out.boxes.totalExp, c.boxes.totalExp);
    EXPECT_EQ(out.boxes.obs, c.boxes.obs);
    EXPECT_EQ(out.boxes.exp, c.boxes.exp);
    EXPECT_EQ(out.boxes.expN, c.boxes.expN);
    EXPECT_EQ(out.boxes.chi, c.boxes.chi);
    EXPECT_EQ(out.boxes.totalChi, c.boxes.totalChi);
  }
}

TEST(ChiSquareTest, RefusesWhatWouldDivideByZeroOrOverflow) {
  const std::string range =
      "Numbers of individuals and their total must lie between -32768 and 32767. Please restart.";
  const std::string zero_total =
      "The total number of individuals is 0: chi-square cannot be calculated. Please restart.";
  const std::string zero_expected =
      "An expected number of individuals is 0 (the sample holds one allele only): chi-square "
      "cannot be calculated. Please restart.";
  // Empty boxes read as 0, 5 and −5 cancel, and 0.4 and 0.2 round to 0, so all three of those
  // totals are 0. A sample holding only one allele has an expected count of 0. Counts or totals
  // outside the range in the message are refused, including the totals 40000 and −39999 and an
  // overflowing 1e400.
  const std::pair<std::array<std::string, 3>, std::string> cases[] = {
      {{"", "", ""}, zero_total},
      {{"5", "-5", "0"}, zero_total},
      {{"0.4", "", "0.2"}, zero_total},
      {{"50", "0", "0"}, zero_expected},
      {{"", "", "12"}, zero_expected},
      {{"1", "0", "30000"}, zero_expected},  // E(AA) shows as .0000
      {{"32768", "0", "0"}, range},
      {{"20000", "10000", "10000"}, range},
      {{"1e400", "1", "1"}, range},
      {{"-20000", "-20000", "1"}, range},
  };
  for (const auto& [counts, message] : cases) {
    SCOPED_TRACE(testing::Message() << counts[0] << ", " << counts[1] << ", " << counts[2]);
    const ChiSquareOutcome out = ChiSquareCompute(counts);
    ASSERT_EQ(out.refusals.size(), 1u);
    EXPECT_EQ(out.refusals[0].message, message);
    // A refusal leaves the result boxes empty.
    EXPECT_TRUE(out.boxes.totalExp.empty());
    EXPECT_TRUE(out.boxes.chi[0].empty());
  }
  // The largest total that fits is accepted.
  EXPECT_TRUE(ChiSquareCompute({"10000", "12767", "10000"}).refusals.empty());
}

TEST(ChiSquareTest, ReportByteForByte) {
  const std::array<std::string, 3> counts{"10", "20", "70"};
  const ChiSquareOutcome out = ChiSquareCompute(counts);
  ASSERT_TRUE(out.refusals.empty());
  // Expected counts print as 4, 32 and 64 without decimals, relative values with four places and
  // chi terms with six, followed by the d.f. line with its critical value.
  EXPECT_EQ(ChiSquareReport(counts, out.boxes),
            "Chi-square test - 2 alleles\r\n"
            "Observed values (absolute frequencies): \r\n"
            "N(AA) =  10 \r\n"
            "N(Aa) =  20 \r\n"
            "N(aa) =  70 \r\n"
            "\r\n"
            "Observed values (relative frequencies): \r\n"
            "P(AA) = 0.1000\r\n"
            "P(Aa) = 0.2000\r\n"
            "P(aa) = 0.7000\r\n"
            "\r\n"
            "Expected values (absolute frequencies): \r\n"
            "N(AA) =  4 \r\n"
            "N(Aa) =  32 \r\n"
            "N(aa) =  64 \r\n"
            "\r\n"
            "Expected values (relative frequencies): \r\n"
            "P(AA) = 0.0400\r\n"
            "P(Aa) = 0.3200\r\n"
            "P(aa) = 0.6400\r\n"
            "\r\n"
            "Chi-square partial values : \r\n"
            "AA = 9.000000\r\n"
            "Aa = 4.500000\r\n"
            "aa = 0.562500\r\n"
            "Chi-square total =           14.0625 \r\n"
            "d.f. = 1, Critical value 3.84\r\n"
            "\r\n"
            "\r\n");
}

TEST(ChiSquareTest, ReportReadsTheBoxesAsShownWithTheLocaleSeparator) {
  // Emptied boxes (after "Clear") read as 0; counts are written as typed.
  const std::string report = ChiSquareReport({"2.5", "", "-3"}, ChiSquareBoxes{}, ',');
  // The empty count reads as 0, the typed counts are copied as typed with their sign and decimal,
  // and the separator becomes a comma.
  EXPECT_NE(report.find("N(AA) =  2,5 \r\nN(Aa) =  0 \r\nN(aa) = -3 \r\n"), std::string::npos);
  EXPECT_NE(report.find("P(AA) = 0,0000\r\n"), std::string::npos);
  EXPECT_NE(report.find("AA = 0,000000\r\n"), std::string::npos);
  EXPECT_NE(report.find("Chi-square total =           0 \r\n"), std::string::npos);

  const std::array<std::string, 3> counts{"1", "2", "7"};
  const ChiSquareOutcome out = ChiSquareCompute(counts);
  const std::string small = ChiSquareReport(counts, out.boxes, ',');
  // The expected count 0.4 shows as .4000 in its box but prints as 0,4 here.
  EXPECT_NE(small.find("N(AA) =  0,4 \r\n"), std::string::npos);
  EXPECT_NE(small.find("aa = 0,056250\r\n"), std::string::npos);
  EXPECT_NE(small.find("Chi-square total =           1,40625 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace maravel
