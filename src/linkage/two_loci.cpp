/*
 * Computes the two-locus linkage results, plus the histogram, table and report built from them.
 * CalculateLinkage turns four gamete counts or frequencies into formatted texts for D, expected
 * frequencies and numbers, differences and a chi-square, and updates the caller's stored
 * frequencies only on success. The report, table and presenters read computed texts back with
 * ReadDisplayed, which undoes the form's decimal separator; typed observed values are read with a
 * point. Gamete order is AB, Ab, aB, ab throughout.
 */
#include "linkage/two_loci.h"

#include <cmath>

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

double ReadDisplayed(std::string_view text, char decimal) {
  std::string copy(text);
  // Example: with ',' as the separator, "0,25000" becomes "0.25000" before ReadNumber; with '.'
  // the text is read unchanged.
  if (decimal != '.') {
    for (char& c : copy) {
      if (c == decimal) c = '.';
    }
  }
  return ReadNumber(copy);
}

namespace {

LinkageOutcome Refused(const char* message) {
  // A single plain refusal naming no box, with no texts.
  return {{{{}, message, Tone::kPlain, false, false}}, std::nullopt};
}

}  // namespace

LinkageOutcome CalculateLinkage(GameteArray& gametes, const std::array<std::string, 4>& inputs,
                                char decimal) {
  // The stored frequencies are copied so that a refusal leaves them untouched; each non-empty
  // input replaces its gamete.
  GameteArray x = gametes;
  for (std::size_t k = 0; k < 4; ++k) {
    if (!inputs[k].empty()) x[k] = ReadNumber(inputs[k]);
  }
  const double n = x[0] + x[1] + x[2] + x[3];
  // Checked on the values before scaling, so four zeros are refused before any division by n.
  if (x[0] == 0 && x[1] == 0 && x[2] == 0 && x[3] == 0) return Refused(kLinkageAllZero);
  bool finite = std::isfinite(n);
  for (double v : x) finite = finite && std::isfinite(v);
  if (!finite) return Refused(kLinkageOutOfRange);
  // A total above 1 is read as counts and scaled to frequencies; a total of 1 or less is used as
  // it stands. Example: 30, 20, 10, 40 gives n = 100 and 0.3, 0.2, 0.1, 0.4.
  if (n > 1) {
    for (double& v : x) v /= n;
  }
  const double pA = x[0] + x[1];
  const double pa = x[2] + x[3];
  const double pB = x[0] + x[2];
  const double pb = x[1] + x[3];
  // A missing allele would make the chi-square denominator 0, so that case is refused.
  if (pA == 0 || pa == 0 || pB == 0 || pb == 0) return Refused(kLinkageMonomorphic);
  // Continuing the example: D = 0.3 * 0.4 - 0.2 * 0.1 = 0.10, and chi = 0.01 * 100 / (0.5 * 0.5 *
  // 0.4 * 0.6) = 16.66667, where n is the total before scaling.
  const double d = x[0] * x[3] - x[1] * x[2];
  const double chi = d * d * n / (pa * pA * pB * pb);
  // Expected frequencies are products of allele frequencies: 0.2, 0.3, 0.2, 0.3 in the example,
  // giving expected numbers 20, 30, 20, 30 and differences 10, -10, -10, 10.
  const GameteArray ep = {pA * pB, pA * pb, pa * pB, pa * pb};
  if (!std::isfinite(chi) || !std::isfinite(d)) return Refused(kLinkageOutOfRange);

  LinkageTexts t;
  auto fmt5 = [decimal](double v) { return FormatNumber(v, "#0.00000", decimal); };
  t.D = fmt5(d);
  for (std::size_t k = 0; k < 4; ++k) {
    t.expectedFrequency[k] = fmt5(ep[k]);
    // The AB number is formatted with three decimals, the others with five.
    t.expectedNumber[k] = k == 0 ? FormatNumber(ep[k] * n, "#0.000", decimal) : fmt5(ep[k] * n);
    // An empty box counts as 0 here, and the expected number as displayed.
    t.difference[k] = fmt5(ReadNumber(inputs[k]) - ReadDisplayed(t.expectedNumber[k], decimal));
  }
  t.chi = fmt5(chi);
  // Stored only here, after every check, so an empty box on the next "Ok" falls back to these
  // scaled frequencies.
  gametes = x;
  return {{}, std::move(t)};
}

void SetGameteHistogramScale(PlotSurface& surface) {
  // Read the same way as SetDecayScale, this spans x -0.05 .. 1.094 and y -0.1 .. 1.158.
  surface.SetUserScale(-0.05, -0.1, 1.144, 1.258);
}

namespace {

const char* const kGametes[] = {"AB", "Ab", "aB", "ab"};

// Each gamete's share of the total; a share of an empty or unusable total is
// none at all.
GameteArray Shares(const GameteArray& values) {
  const double total = values[0] + values[1] + values[2] + values[3];
  GameteArray shares{};
  for (std::size_t k = 0; k < 4; ++k) {
    const double s = values[k] / total;
    // A total of 0 gives NaN or infinite shares, and those become 0.
    shares[k] = std::isfinite(s) ? s : 0.0;
  }
  return shares;
}

}  // namespace

void DrawGameteHistogram(PlotSurface& surface, const GameteArray& observed,
                         const GameteArray& expected) {
  const GameteArray a = Shares(observed);
  const GameteArray b = Shares(expected);
  // The baseline lies at y = 1 and each bar runs from it to 1 - share, so the bar's length equals
  // the share.
  surface.DrawLine(0, 1, 0.95, 1);
  for (std::size_t k = 0; k < 4; ++k) {
    // Groups are 0.25 apart: a filled observed bar from left to left + 0.1, the outlined expected
    // bar beside it, and the gamete label just past the baseline.
    const double left = 0.25 * static_cast<double>(k);
    surface.FillBox(left, 1, left + 0.1, 1 - a[k]);
    surface.DrawBox(left + 0.1, 1, left + 0.2, 1 - b[k]);
    surface.MoveTo(left + 0.08, 1.01);
    surface.PrintText(kGametes[k]);
  }
  // The caption starts a third of the way across the scale width.
  surface.MoveTo(surface.ScaleWidth() / 3, 1.05);
  surface.PrintText("Gamete categories");
  surface.FillBox(0, -0.06, 0.03, -0.03);
  surface.MoveTo(0.04, -0.07);
  surface.PrintText("Observed Frequencies");
  surface.DrawBox(0.5, -0.06, 0.53, -0.03);
  surface.MoveTo(0.54, -0.07);
  surface.PrintText("Expected Frequencies");
}

DataTable GameteHistogramTable(const GameteArray& observed, const GameteArray& expected) {
  const GameteArray a = Shares(observed);
  const GameteArray b = Shares(expected);
  DataTable table({"gamete", "observed", "expected"});
  // The table holds shares, not raw values: observed 30, 20, 10, 40 give 0.3, 0.2, 0.1, 0.4.
  for (std::size_t k = 0; k < 4; ++k) table.AddRow({std::string(kGametes[k]), a[k], b[k]});
  return table;
}

DataTable LinkageTable(const LinkageReportTexts& texts, char decimal) {
  // Fourteen rows: four each of observed numbers, expected numbers and expected frequencies, then
  // chi-square and D.
  DataTable table({"value", "gamete", "number"});
  const auto add = [&table](const char* what, std::string gamete, double value) {
    table.AddRow({std::string(what), std::move(gamete), value});
  };
  for (std::size_t k = 0; k < 4; ++k) {
    // Observed texts are typed, so they are read with a point; computed texts go through
    // ReadDisplayed.
    add("Observed (absolute)", kGametes[k], ReadNumber(texts.observed[k]));
  }
  for (std::size_t k = 0; k < 4; ++k) {
    add("Expected (absolute)", kGametes[k], ReadDisplayed(texts.expectedNumber[k], decimal));
  }
  for (std::size_t k = 0; k < 4; ++k) {
    add("Expected (relative)", kGametes[k], ReadDisplayed(texts.expectedFrequency[k], decimal));
  }
  add("Chi-square", "", ReadDisplayed(texts.chi, decimal));
  add("Linkage Disequilibrium (D)", "", ReadDisplayed(texts.D, decimal));
  return table;
}

std::string LinkageReport(const LinkageReportTexts& texts, char decimal) {
  ReportWriter w(decimal);
  const char* numbers[] = {"N(AB) = ", "N(Ab) = ", "N(aB) = ", "N(ab) = "};
  const char* shares[] = {"EP(AB) = ", "EP(Ab) = ", "EP(aB) = ", "EP(ab) = "};
  auto value = [&](const char* label, const std::string& text) {
    w.Write(label, Sep::kDirect);
    w.Write(ReadDisplayed(text, decimal), Sep::kEndLine);
  };
  // Typed boxes are always read with a point, whatever the locale.
  auto typed = [&](const char* label, const std::string& text) {
    w.Write(label, Sep::kDirect);
    w.Write(ReadNumber(text), Sep::kEndLine);
  };
  w.Write("Linkage Disequilibrium - 2 loci, 4 alleles", Sep::kEndLine);
  w.Write("Observed values (absolute frequencies): ", Sep::kEndLine);
  for (std::size_t k = 0; k < 4; ++k) typed(numbers[k], texts.observed[k]);
  w.EndLine();
  w.Write("Expected values (absolute frequencies): ", Sep::kEndLine);
  for (std::size_t k = 0; k < 4; ++k) value(numbers[k], texts.expectedNumber[k]);
  w.EndLine();
  w.Write("Expected values (relative frequencies): ", Sep::kEndLine);
  for (std::size_t k = 0; k < 4; ++k) value(shares[k], texts.expectedFrequency[k]);
  w.EndLine();
  value("Chi-square : ", texts.chi);
  // Fixed text: 3.84 is the chi-square critical value for one degree of freedom at the 5% level,
  // not derived from the data.
  w.Write("d.f. = 1, Critical value 3.84", Sep::kEndLine);
  w.EndLine();
  value("Linkage Disequilibrium (D) : ", texts.D);
  w.EndLine();
  w.EndLine();
  return w.Bytes();
}

}  // namespace maravel
