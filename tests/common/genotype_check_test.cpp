#include "common/genotype_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace maravel {
namespace {

const std::string kBadAA = "Invalid frequency of homozygotes AA. Please restart.";
const std::string kBadAa = "Invalid frequency of heterozygotes Aa. Please restart.";
const std::string kOverOne = "P(AA) + P(Aa) are over 1. Please restart.";

TEST(GenotypeFrequencyCheckTest, MakesEveryTestAndKeepsTheLastCode) {
  struct Case {
    double d;
    double h;
    int code;
    std::vector<std::string> messages;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {0.25, 0.5, 0, {}},
      {0, 0, 0, {}},
      {1, 0, 0, {}},
      {0, 1, 0, {}},
      {0.5, 0.5, 0, {}},
      {0.57, 0.43, 0, {}},
      {-0.1, 0.5, 1, {kBadAA}},
      {nan, 0.5, 1, {kBadAA}},
      {0.2, -0.1, 2, {kBadAa}},
      {-0.5, -0.5, 2, {kBadAA, kBadAa}},
      {0.6, 0.5, 3, {kOverOne}},
      {1.2, 0.5, 3, {kBadAA, kOverOne}},
      {0.3, 1.5, 3, {kBadAa, kOverOne}},
      {1.5, 1.5, 3, {kBadAA, kBadAa, kOverOne}},
      {-0.5, 2, 3, {kBadAA, kBadAa, kOverOne}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << ", h " << c.h);
    const GenotypeCheckResult result = GenotypeFrequencyCheck(c.d, c.h);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.messages, c.messages);
  }
}

}  // namespace
}  // namespace maravel
