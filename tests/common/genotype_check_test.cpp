/*
 * Checks genotype-frequency validation. GenotypeFrequencyCheck returns a numeric code and a list
 * of messages. GenotypeRefusals returns the same messages as warning refusals. Each case in the
 * table feeds one pair of P(AA) and P(Aa) values to both calls, and both results are compared with
 * the expected values.
 */
#include "common/genotype_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace maravel {
namespace {

// Expected messages for P(AA) out of range, P(Aa) out of range, and a sum above 1, listed in the
// order a refusal list gives them.
const std::string kBadAA = "Invalid frequency of homozygotes AA. Please restart.";
const std::string kBadAa = "Invalid frequency of heterozygotes Aa. Please restart.";
const std::string kOverOne = "P(AA) + P(Aa) are over 1. Please restart.";

using Boxes = std::vector<std::string>;
// Box names that only the final refusal of a case carries.
const Boxes kD = {"txt_d"};
const Boxes kH = {"txt_h"};
const Boxes kBoth = {"txt_d", "txt_h"};

// Every test is made; the code is the last failing one's, and so are the
// boxes the refusals empty: only the last refusal names any.
TEST(GenotypeFrequencyCheckTest, MakesEveryTestAndKeepsTheLastCode) {
  struct Case {
    double d;
    double h;
    int code;
    std::vector<std::string> messages;
    Boxes last_boxes;
  };
  // A NaN P(AA) fails its range check just as a negative value does, giving code 1.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The code is that of the last failing check: {-0.5, -0.5} fails both range checks and keeps 2,
  // and {0.57, 0.43} sums to 1 and passes, so the sum check refuses only values above 1.
  const Case cases[] = {
      {0.25, 0.5, 0, {}, {}},
      {0, 0, 0, {}, {}},
      {1, 0, 0, {}, {}},
      {0, 1, 0, {}, {}},
      {0.5, 0.5, 0, {}, {}},
      {0.57, 0.43, 0, {}, {}},
      {-0.1, 0.5, 1, {kBadAA}, kD},
      {nan, 0.5, 1, {kBadAA}, kD},
      {0.2, -0.1, 2, {kBadAa}, kH},
      {-0.5, -0.5, 2, {kBadAA, kBadAa}, kH},
      {0.6, 0.5, 3, {kOverOne}, kBoth},
      {1.2, 0.5, 3, {kBadAA, kOverOne}, kBoth},
      {0.3, 1.5, 3, {kBadAa, kOverOne}, kBoth},
      {1.5, 1.5, 3, {kBadAA, kBadAa, kOverOne}, kBoth},
      {-0.5, 2, 3, {kBadAA, kBadAa, kOverOne}, kBoth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << ", h " << c.h);
    const GenotypeCheckResult result = GenotypeFrequencyCheck(c.d, c.h);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.messages, c.messages);

    const Refusals refusals = GenotypeRefusals(c.d, c.h);
    ASSERT_EQ(refusals.size(), c.messages.size());
    for (std::size_t i = 0; i < refusals.size(); ++i) {
      const Refusal& r = refusals[i];
      // Earlier refusals carry no box names and neither empty nor focus anything.
      const bool last = i + 1 == refusals.size();
      EXPECT_EQ(r.message, c.messages[i]);
      EXPECT_EQ(r.tone, Tone::kWarning);
      EXPECT_EQ(r.boxes, last ? c.last_boxes : Boxes{});
      EXPECT_EQ(r.empty_boxes, last);
      EXPECT_EQ(r.focus, last);
    }
  }
}

}  // namespace
}  // namespace maravel
