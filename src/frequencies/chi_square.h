#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/refusal.h"
#include "report/data_table.h"

namespace maravel {

// The chi-square test of Hardy-Weinberg proportions for two alleles. Every
// result is a box text, and later steps read the displayed (rounded) texts
// back, so a report always agrees with what the window shows. Box texts use a
// point so that they read back as the same numbers.

struct ChiSquareBoxes {
  std::string totalExp;             // txt_totalExp: n
  std::array<std::string, 3> obs;   // txt_obs1..3, "0.0000"
  std::array<std::string, 3> exp;   // txt_Exp1..3, "0.0000"
  std::array<std::string, 3> expN;  // txt_ExpN1..3, "#.0000"
  std::array<std::string, 3> chi;   // txt_chi1..3, "#0.######"
  std::string totalChi;             // txt_totalchi
};

// The result boxes for the typed counts of AA, Aa and aa, or the refusal of
// counts or a total beyond the 16-bit range, a total of 0, or an expected
// count of 0 (a sample with one allele only): told plainly, the boxes kept,
// the focus on the first count.
struct ChiSquareOutcome {
  Refusals refusals;
  ChiSquareBoxes boxes;
};
[[nodiscard]] ChiSquareOutcome ChiSquareCompute(const std::array<std::string, 3>& counts);

// The report, every value read back from its box.
std::string ChiSquareReport(const std::array<std::string, 3>& counts, const ChiSquareBoxes& boxes,
                            char decimal = '.');
// The same values as one table: a row per genotype with its observed and
// expected numbers and frequencies and its part of the chi-square, then a
// "Total" row with the sample size and the chi-square.
DataTable ChiSquareTable(const std::array<std::string, 3>& counts, const ChiSquareBoxes& boxes);

}  // namespace maravel
