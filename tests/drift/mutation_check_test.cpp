/*
 * Checks CheckMutationRates on a table of rate pairs m, v. Pairs within 0..1 give no refusals. Any
 * other pair gives the one warning refusal focused on txt_m, even when only v is out of range.
 */
#include "drift/mutation_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace maravel {
namespace {

TEST(MutationRatesTest, ProbabilitiesPassAndAnythingElseIsRefusedOnTheFirstRate) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The focus goes to m; both boxes are kept for correcting.
  const Refusals refused{
      Refusal{{"txt_m"}, "Invalid mutation rate. Please restart.", Tone::kWarning, false, true}};
  struct Case {
    double m, v;
    bool accepted;
  };
  // Cases just past each bound, plus NaN and infinities in either slot.
  for (const Case& c : {Case{0, 0, true}, Case{1, 1, true}, Case{0.5, 1e-300, true},
                        Case{-1e-300, 0, false}, Case{0, 1.0000001, false}, Case{nan, 0, false},
                        Case{0, nan, false}, Case{inf, 0, false}, Case{0, -inf, false}}) {
    SCOPED_TRACE(::testing::Message() << "m " << c.m << ", v " << c.v);
    EXPECT_EQ(CheckMutationRates(c.m, c.v), c.accepted ? Refusals{} : refused);
  }
}

}  // namespace
}  // namespace maravel
