#include "drifttheory/coalescence.h"

#include <gtest/gtest.h>

#include "drifttheory/spinner.h"

namespace maravel {
namespace {

TEST(CoalescenceParametersTest, BoxesReadAsNumbers) {
  struct Case {
    const char* gen;
    const char* lineages;
    const char* increments;
    CoalescenceParameters expected;
  };
  const Case cases[] = {
      {"100", "10", "0.5", {100, 10, 0.5}}, {"", "", "", {0, 0, 0}},
      {"abc", "x1", "-", {0, 0, 0}},        {"2.5", "3.7lineages", "1e-3", {2, 3.7, 0.001}},
      {"99999", "-4", " 2", {0, -4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gen);
    EXPECT_EQ(ReadCoalescenceParameters(c.gen, c.lineages, c.increments), c.expected);
  }
}

TEST(SpinnerTest, StepsWithinItsRange) {
  struct Case {
    const char* typed;
    int delta;
    int expected;
  };
  const Case cases[] = {
      {"100", 10, 110}, {"100", -10, 90}, {"5", -10, 0},        {"9995", 10, 10000}, {"", 10, 10},
      {"abc", -10, 0},  {"12.5", 10, 22}, {"1e300", 10, 10000}, {"-50", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(StepSpinnerValue(c.typed, c.delta, 0, 10000), c.expected);
  }
}

}  // namespace
}  // namespace maravel
