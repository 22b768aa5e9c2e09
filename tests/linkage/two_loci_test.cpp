/*
 * Checks the two-locus linkage calculation and the functions around it. CalculateLinkage turns
 * four gamete entries into display texts and updates the caller's stored frequencies; when it
 * refuses, it returns refusals and leaves the stored frequencies untouched. The histogram is drawn
 * onto a RecordingSurface, and the tests inspect the operations it recorded. LinkageReport formats
 * texts that are already displayed, and ReadDisplayed parses them back. Several tests call
 * CalculateLinkage twice on one GameteArray, because an empty box is filled from what the previous
 * call stored.
 */
#include "linkage/two_loci.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"

namespace maravel {
namespace {

using Four = std::array<std::string, 4>;

// Counts 40, 10, 10, 40 give N = 100 and frequencies 0.4, 0.1, 0.1, 0.4. So D = 0.4 * 0.4 - 0.1 *
// 0.1 = 0.15. With both allele frequencies at 0.5, each expected number is 25, and chi-square = 4
// * 15^2 / 25 = 36.
TEST(TwoLociTest, CountsAreTurnedIntoFrequencies) {
  GameteArray stored{};
  const auto out = CalculateLinkage(stored, {"40", "10", "10", "40"});
  ASSERT_TRUE(out.texts);
  const LinkageTexts& t = *out.texts;
  EXPECT_EQ(t.D, "0.15000");
  EXPECT_EQ(t.expectedFrequency, (Four{"0.25000", "0.25000", "0.25000", "0.25000"}));
  // Only the AB expected number is shown with three decimals; the other three use five.
  EXPECT_EQ(t.expectedNumber, (Four{"25.000", "25.00000", "25.00000", "25.00000"}));
  EXPECT_EQ(t.difference, (Four{"15.00000", "-15.00000", "-15.00000", "15.00000"}));
  EXPECT_EQ(t.chi, "36.00000");
  EXPECT_EQ(stored, (GameteArray{0.4, 0.1, 0.1, 0.4}));
}

TEST(TwoLociTest, EqualCountsAreInEquilibrium) {
  GameteArray stored{};
  const auto t = *CalculateLinkage(stored, {"25", "25", "25", "25"}).texts;
  EXPECT_EQ(t.D, "0.00000");
  EXPECT_EQ(t.chi, "0.00000");
  EXPECT_EQ(t.difference, (Four{"0.00000", "0.00000", "0.00000", "0.00000"}));
}

// Frequencies summing to 1 behave as a sample of N = 1. The same D then gives expected numbers of
// 0.25 and chi-square = 4 * 0.15^2 / 0.25 = 0.36.
TEST(TwoLociTest, FrequenciesTypedDirectlyAreNotDivided) {
  GameteArray stored{};
  const auto t = *CalculateLinkage(stored, {"0.4", "0.1", "0.1", "0.4"}).texts;
  EXPECT_EQ(t.expectedNumber, (Four{"0.250", "0.25000", "0.25000", "0.25000"}));
  EXPECT_EQ(t.difference[0], "0.15000");
  EXPECT_EQ(t.chi, "0.36000");
}

TEST(TwoLociTest, EmptyBoxFallsBackToTheStoredFrequencyButCountsAsZeroInItsDifference) {
  GameteArray stored{};
  // This first call stores 0.4 for AB, and the second call reads that value in place of the empty
  // box.
  ASSERT_TRUE(CalculateLinkage(stored, {"40", "10", "10", "40"}).texts);
  const auto t = *CalculateLinkage(stored, {"", "10", "10", "40"}).texts;
  // N = 0.4 + 10 + 10 + 40; expected N(AB) = 10.4 * 10.4 / 60.4, shown with three decimals.
  EXPECT_EQ(t.expectedNumber[0], "1.791");
  // The difference counts the empty box as 0, so it is 0 - 1.791.
  EXPECT_EQ(t.difference[0], "-1.79100");
  // After the call, the stored AB frequency is the substituted 0.4 divided by the new N.
  EXPECT_DOUBLE_EQ(stored[0], 0.4 / 60.4);
}

TEST(TwoLociTest, DifferencesUseTheDisplayedExpectedNumbers) {
  GameteArray stored{};
  // Expected N(AB) = 11 * 11 / 30 = 4.0333...; shown as 4.033, so the difference is 2.967 exactly.
  const auto t = *CalculateLinkage(stored, {"7", "4", "4", "15"}).texts;
  EXPECT_EQ(t.expectedNumber[0], "4.033");
  EXPECT_EQ(t.difference[0], "2.96700");
}

// Each case is refused before anything is stored. The cases are: nothing entered, one locus
// carrying a single allele (only AB and Ab, or only AB and aB), and counts whose sum overflows.
TEST(TwoLociTest, UncomputableInputIsRefusedAndKeepsTheStoredFrequencies) {
  const struct {
    Four inputs;
    const char* message;
  } cases[] = {
      {{"0", "0", "0", "0"}, kLinkageAllZero},
      {{"", "", "", ""}, kLinkageAllZero},
      {{"30", "20", "0", "0"}, kLinkageMonomorphic},
      {{"30", "0", "20", "0"}, kLinkageMonomorphic},
      {{"1e308", "1e308", "1e308", "1e308"}, kLinkageOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    GameteArray stored{};
    const auto out = CalculateLinkage(stored, c.inputs);
    EXPECT_FALSE(out.texts);
    // Each of these refusals names no box, uses the plain tone and has both flags false.
    EXPECT_EQ(out.refusals, (Refusals{{{}, c.message, Tone::kPlain, false, false}}));
    EXPECT_EQ(stored, (GameteArray{}));
  }
}

// Bars hang down from the base line y = 1 by each gamete's share of its own total. Gamete k starts
// at x = 0.25k, with the filled observed bar 0.1 wide and the open expected bar 0.1 further right.
// For example, Ab observed is 10/100 and reaches 0.9, while aB expected is 25/100, spans x 0.6 to
// 0.7 and reaches 0.75.
TEST(TwoLociTest, HistogramDrawsSharesOfEachTotal) {
  RecordingSurface s;
  SetGameteHistogramScale(s);
  // Drops the scale-setting operations so that only the drawing itself is counted.
  s.ForgetOps();
  DrawGameteHistogram(s, {40, 10, 10, 40}, {25, 25, 25, 25});
  const auto line = s.OpsOf(PlotOpKind::kLine);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].args, (std::vector<double>{0, 1, 0.95, 1}));
  const auto filled = s.OpsOf(PlotOpKind::kFillBox);
  const auto open = s.OpsOf(PlotOpKind::kBox);
  ASSERT_EQ(filled.size(), 5u);  // four bars and the legend
  ASSERT_EQ(open.size(), 5u);
  EXPECT_EQ(filled[1].args, (std::vector<double>{0.25, 1, 0.35, 0.9}));
  EXPECT_DOUBLE_EQ(filled[3].args[3], 0.6);
  EXPECT_EQ(open[2].args, (std::vector<double>{0.6, 1, 0.7, 0.75}));
  // The fifth filled box and the fifth open box are the legend swatches beside the two captions
  // below the chart.
  EXPECT_EQ(filled[4].args, (std::vector<double>{0, -0.06, 0.03, -0.03}));
  EXPECT_EQ(open[4].args, (std::vector<double>{0.5, -0.06, 0.53, -0.03}));
  for (const auto& op : s.Ops()) EXPECT_EQ(op.color, (Rgb{0, 0, 0}));

  const auto texts = s.OpsOf(PlotOpKind::kText);
  const std::vector<std::tuple<std::string, double, double>> expected = {
      {"AB", 0.08, 1.01},
      {"Ab", 0.33, 1.01},
      {"aB", 0.58, 1.01},
      {"ab", 0.83, 1.01},
      {"Gamete categories", 1.144 / 3, 1.05},
      {"Observed Frequencies", 0.04, -0.07},
      {"Expected Frequencies", 0.54, -0.07}};
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, std::get<0>(expected[i]));
    EXPECT_NEAR(texts[i].args[0], std::get<1>(expected[i]), 1e-12);
    EXPECT_NEAR(texts[i].args[1], std::get<2>(expected[i]), 1e-12);
  }
}

// With both totals at zero the shares must not become NaN, and the first bar stays flat on the
// base line.
TEST(TwoLociTest, HistogramOfEmptyTotalsDrawsFlatBars) {
  RecordingSurface s;
  DrawGameteHistogram(s, {0, 0, 0, 0}, {0, 0, 0, 0});
  for (const auto& op : s.OpsOf(PlotOpKind::kFillBox)) {
    for (double v : op.args) EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_EQ(s.OpsOf(PlotOpKind::kFillBox)[0].args[3], 1);
}

// Numbers are printed in their shortest form, so "25.000" becomes 25 and "0.25000" becomes 0.25;
// every line ends in CR LF.
TEST(TwoLociTest, ReportReadsTheDisplayedTexts) {
  GameteArray stored{};
  const auto t = *CalculateLinkage(stored, {"40", "10", "10", "40"}).texts;
  const LinkageReportTexts texts{
      {"40", "10", "10", "40"}, t.expectedNumber, t.expectedFrequency, t.chi, t.D};
  EXPECT_EQ(LinkageReport(texts),
            "Linkage Disequilibrium - 2 loci, 4 alleles\r\n"
            "Observed values (absolute frequencies): \r\n"
            "N(AB) =  40 \r\n"
            "N(Ab) =  10 \r\n"
            "N(aB) =  10 \r\n"
            "N(ab) =  40 \r\n"
            "\r\n"
            "Expected values (absolute frequencies): \r\n"
            "N(AB) =  25 \r\n"
            "N(Ab) =  25 \r\n"
            "N(aB) =  25 \r\n"
            "N(ab) =  25 \r\n"
            "\r\n"
            "Expected values (relative frequencies): \r\n"
            "EP(AB) =  0.25 \r\n"
            "EP(Ab) =  0.25 \r\n"
            "EP(aB) =  0.25 \r\n"
            "EP(ab) =  0.25 \r\n"
            "\r\n"
            "Chi-square :  36 \r\n"
            "d.f. = 1, Critical value 3.84\r\n"
            "\r\n"
            "Linkage Disequilibrium (D) :  0.15 \r\n"
            "\r\n"
            "\r\n");
}

// The separator argument lets a text with a comma decimal be parsed; the one-argument form reads a
// point.
TEST(TwoLociTest, DisplayedTextsAreReadBackWithTheirOwnSeparator) {
  EXPECT_DOUBLE_EQ(ReadDisplayed("25,5", ','), 25.5);
  EXPECT_DOUBLE_EQ(ReadDisplayed("-0.15000"), -0.15);
}

}  // namespace
}  // namespace maravel
