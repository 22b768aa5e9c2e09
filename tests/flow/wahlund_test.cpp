/*
 * Checks calculus and CheckWahlundInputs directly. Five population frequencies and an inbreeding
 * coefficient f go in. Formatted text comes out for the mean, the variance, the genotype rows of
 * each population, the pooled expected and observed rows, and the three F indices.
 */
#include "flow/wahlund.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

using Row = std::array<std::string, 3>;

TEST(WahlundTest, DefaultsShowTheHeterozygoteDeficit) {
  const auto r = calculus({0.9, 0.8, 0.7, 0.6, 0.5, 0});
  EXPECT_EQ(r.avgP, "0.700");
  EXPECT_EQ(r.varP, "0.020");
  // Each row is p², 2pq, q². The observed row averages the rows, e.g. P(AA) =
  // (0.81+0.64+0.49+0.36+0.25)/5 = 0.51, while the expected row uses the mean p of 0.7.
  const Row rows[] = {{"0.8100", "0.1800", "0.0100"},
                      {"0.6400", "0.3200", "0.0400"},
                      {"0.4900", "0.4200", "0.0900"},
                      {"0.3600", "0.4800", "0.1600"},
                      {"0.2500", "0.5000", "0.2500"}};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(r.populations[k], rows[k]) << k;
  EXPECT_EQ(r.expected, (Row{"0.4900", "0.4200", "0.0900"}));
  EXPECT_EQ(r.observed, (Row{"0.5100", "0.3800", "0.1100"}));
  EXPECT_EQ(r.fst, "0.095");
  EXPECT_EQ(r.fit, "0.095");
  EXPECT_EQ(r.fis, "0.000");
}

TEST(WahlundTest, InbreedingRaisesFitButNotFst) {
  const auto r = calculus({0.9, 0.8, 0.7, 0.6, 0.5, 0.5});
  // f = 0.5 moves half of the pooled Aa share of 0.38 to the homozygotes: 0.51 + 0.095 = 0.605,
  // and F_IT = 1 − 0.19/0.42 ≈ 0.548.
  EXPECT_EQ(r.observed, (Row{"0.6050", "0.1900", "0.2050"}));
  EXPECT_EQ(r.fst, "0.095");
  EXPECT_EQ(r.fit, "0.548");
  EXPECT_EQ(r.fis, "0.500");
}

TEST(WahlundTest, EqualFrequenciesHaveNoDeficit) {
  const auto r = calculus({0.3, 0.3, 0.3, 0.3, 0.3, 0});
  EXPECT_EQ(r.varP, "0.000");
  EXPECT_EQ(r.fst, "0.000");
  EXPECT_EQ(r.observed, r.expected);
}

TEST(WahlundTest, MonomorphicPoolHasNoFixationIndex) {
  for (double p : {0.0, 1.0}) {
    SCOPED_TRACE(p);
    const auto r = calculus({p, p, p, p, p, 0.2});
    EXPECT_EQ(r.fst, "undefined");
    EXPECT_EQ(r.fit, "undefined");
    // A monomorphic pool still reports f itself as F_IS.
    EXPECT_EQ(r.fis, "0.200");
    EXPECT_EQ(r.avgP, p == 0 ? "0.000" : "1.000");
  }
}

TEST(WahlundTest, ChecksStopAtTheFirstInvalidInput) {
  const struct {
    WahlundInputs in;
    int field;  // how many passed before the refused one
    const char* message;
  } cases[] = {
      {{1.1, 0.5, 0.5, 0.5, 0.5, 0}, 0, "Population 1 p value is invalid. Please restart."},
      {{0.5, 0.5, -0.2, 0.5, 9, 0}, 2, "Population 3 p value is invalid. Please restart."},
      {{0.5, 0.5, 0.5, 0.5, 1.5, 0}, 4, "Population 5 p value is invalid. Please restart."},
      {{0.5, 0.5, 0.5, 0.5, 0.5, -0.1}, 5, "Inbreeding coefficient f is invalid. Please restart."},
  };
  const char* boxes[] = {"txt_p1", "txt_p2", "txt_p3", "txt_p4", "txt_p5", "txt_f"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // accepted counts the inputs that passed. The second case has two bad inputs, but only the
    // third box is reported.
    const UnitInputCheck check = CheckWahlundInputs(c.in);
    EXPECT_EQ(check.accepted, c.field);
    const Refusal expected{{boxes[c.field]}, c.message, Tone::kPlain, false, true};
    EXPECT_EQ(check.refusals, Refusals{expected});
  }
  // Both 0 and 1 are accepted, so the valid range includes its ends.
  const UnitInputCheck passed = CheckWahlundInputs({0, 1, 0, 1, 0, 1});
  EXPECT_TRUE(passed.refusals.empty());
  EXPECT_EQ(passed.accepted, 6);
}

}  // namespace
}  // namespace maravel
