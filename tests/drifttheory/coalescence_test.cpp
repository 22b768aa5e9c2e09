#include "drifttheory/coalescence.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace maravel
