#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"

namespace maravel {

// Gamete order throughout: AB, Ab, aB, ab.
using GameteArray = std::array<double, 4>;

// The texts the result boxes show after a calculation.
struct LinkageTexts {
  std::string D;
  std::array<std::string, 4> expectedFrequency;  // txt_linkR1 .. 4
  std::array<std::string, 4> expectedNumber;     // txt_linkA1 .. 4
  std::array<std::string, 4> difference;         // txtDiff1 .. 4
  std::string chi;
};

struct LinkageOutcome {
  Refusals refusals;                  // a plain message that blames no box
  std::optional<LinkageTexts> texts;  // empty when refused
};

inline constexpr const char* kLinkageAllZero =
    "All gamete numbers are 0. Please enter the numbers of each gamete.";
inline constexpr const char* kLinkageMonomorphic =
    "One locus has a single allele (an allele frequency is 0): D and the chi-square cannot be "
    "calculated.";
inline constexpr const char* kLinkageOutOfRange =
    "The gamete numbers are too large to be calculated.";

// One "Ok": an empty box keeps the element of `gametes` from the previous
// calculation; the new elements (turned into relative frequencies when their
// sum exceeds 1) are stored back only when the calculation is accepted.
// Differences use the expected numbers as displayed, that is already rounded.
[[nodiscard]] LinkageOutcome CalculateLinkage(GameteArray& gametes,
                                              const std::array<std::string, 4>& inputs,
                                              char decimal = '.');

// The numeric value of a displayed result text (written with `decimal`).
double ReadDisplayed(std::string_view text, char decimal = '.');

// Observed values are the numbers of the four input texts, expected those of
// the four expected-number texts; each set is drawn relative to its own sum.
void DrawGameteHistogram(PlotSurface& surface, const GameteArray& observed,
                         const GameteArray& expected);

// Design scale of the histogram surface: x -0.05 .. 1.094, y -0.1 .. 1.158.
void SetGameteHistogramScale(PlotSurface& surface);

// The report reads every value back from the texts on screen.
struct LinkageReportTexts {
  std::array<std::string, 4> observed;
  std::array<std::string, 4> expectedNumber;
  std::array<std::string, 4> expectedFrequency;
  std::string chi;
  std::string D;
};

std::string LinkageReport(const LinkageReportTexts& texts, char decimal = '.');
// The same values as one long table: what each is, the gamete it belongs to
// (none for the chi-square and D) and its value.
DataTable LinkageTable(const LinkageReportTexts& texts, char decimal = '.');

// What the histogram shows ("Copy data"): each gamete's share of the observed
// and of the expected numbers.
DataTable GameteHistogramTable(const GameteArray& observed, const GameteArray& expected);

}  // namespace maravel
