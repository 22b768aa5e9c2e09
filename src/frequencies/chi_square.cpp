/*
 * Computes the chi-square test from three typed counts and writes every result as box text. Later
 * steps read the earlier rounded texts back, and the report and table are rebuilt from those same
 * texts. Every refusal points at txt_1 and empties no box.
 */
#include "frequencies/chi_square.h"

#include <cstdint>

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

constexpr const char* kCountRangeMessage =
    "Numbers of individuals and their total must lie between -32768 and 32767. Please restart.";
constexpr const char* kZeroTotalMessage =
    "The total number of individuals is 0: chi-square cannot be calculated. Please restart.";
constexpr const char* kZeroExpectedMessage =
    "An expected number of individuals is 0 (the sample holds one allele only): chi-square "
    "cannot be calculated. Please restart.";

Refusals CountsRefused(const char* message) {
  return {{.boxes = {"txt_1"}, .message = message, .tone = Tone::kPlain, .empty_boxes = false}};
}

}  // namespace

ChiSquareOutcome ChiSquareCompute(const std::array<std::string, 3>& counts) {
  ChiSquareOutcome out;
  std::array<double, 3> c{};
  // The total is held in 32 bits because three 16-bit counts can sum to 98301; the range check
  // below then sees the true total, so 20000 + 20000 + 0 = 40000 is refused.
  std::int32_t total = 0;
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::int16_t> rounded = RoundToInt16(ReadNumber(counts[i]));
    if (!rounded) {
      out.refusals = CountsRefused(kCountRangeMessage);
      return out;
    }
    c[i] = *rounded;
    total += *rounded;
  }
  if (total > 32767 || total < -32768) {
    out.refusals = CountsRefused(kCountRangeMessage);
    return out;
  }
  if (total == 0) {
    out.refusals = CountsRefused(kZeroTotalMessage);
    return out;
  }

  // Worked case: counts 30, 40, 30 give n = 100 and observed frequencies 0.3, 0.4, 0.3.
  const double n = total;
  ChiSquareBoxes& b = out.boxes;
  b.totalExp = NumberText(static_cast<std::int64_t>(total));
  for (int i = 0; i < 3; ++i) b.obs[i] = FormatNumber(c[i] / n, "0.0000");

  // Here p = (40 / 2 + 30) / 100 = 0.5, so the expected frequencies are 0.25, 0.5, 0.25.
  const double p = (c[1] / 2 + c[0]) / n;
  b.exp = {FormatNumber(p * p, "0.0000"), FormatNumber((1 - p) * 2 * p, "0.0000"),
           FormatNumber((1 - p) * (1 - p), "0.0000")};

  // This is the same p computed again; n p², 2n p(1 − p) and n(1 − p)² give expected counts 25,
  // 50, 25.
  const double p2 = c[0] / n + c[1] / (2 * n);
  b.expN = {FormatNumber(n * p2 * p2, "#.0000"), FormatNumber(n * (1 - p2) * 2 * p2, "#.0000"),
            FormatNumber(n * (1 - p2) * (1 - p2), "#.0000")};

  double chi_total = 0;
  for (int i = 0; i < 3; ++i) {
    // observed is the typed text read again, not its 16-bit rounding, and expected is the rounded
    // expN text, so the zero test sees the displayed value.
    const double observed = ReadNumber(counts[i]);
    const double expected = ReadNumber(b.expN[i]);
    // A one-allele sample such as 10, 0, 0 gives p = 1 and an expected Aa count of 0. All boxes
    // are reset so that no half-filled set is returned.
    if (expected == 0) {
      out.refusals = CountsRefused(kZeroExpectedMessage);
      out.boxes = {};
      return out;
    }
    b.chi[i] = FormatNumber((observed - expected) * (observed - expected) / expected, "#0.######");
    // The total adds up the rounded parts as displayed: (30 − 25)² / 25 = 1, (40 − 50)² / 50 = 2,
    // and 1, giving 4.
    chi_total += ReadNumber(b.chi[i]);
  }
  b.totalChi = NumberText(chi_total);
  return out;
}

// Every number comes from ReadNumber of a box text, so the table holds the displayed values; the
// Total row puts n under N observed.
DataTable ChiSquareTable(const std::array<std::string, 3>& counts, const ChiSquareBoxes& boxes) {
  DataTable table(
      {"Genotype", "N observed", "P observed", "N expected", "P expected", "Chi-square"});
  const char* genotypes[] = {"AA", "Aa", "aa"};
  for (std::size_t i = 0; i < 3; ++i) {
    table.AddRow({std::string(genotypes[i]), ReadNumber(counts[i]), ReadNumber(boxes.obs[i]),
                  ReadNumber(boxes.expN[i]), ReadNumber(boxes.exp[i]), ReadNumber(boxes.chi[i])});
  }
  table.AddRow({std::string("Total"), ReadNumber(boxes.totalExp), std::string(), std::string(),
                std::string(), ReadNumber(boxes.totalChi)});
  return table;
}

std::string ChiSquareReport(const std::array<std::string, 3>& counts, const ChiSquareBoxes& boxes,
                            char decimal) {
  ReportWriter report(decimal);
  // number_line writes the value read back as a number, while pattern_line formats it again with
  // the pattern and the report's decimal separator.
  const auto number_line = [&](const char* label, std::string_view box) {
    report.Write(label, Sep::kDirect);
    report.Write(ReadNumber(box), Sep::kEndLine);
  };
  const auto pattern_line = [&](const char* label, std::string_view box, const char* pattern) {
    report.Write(label, Sep::kDirect);
    report.Write(FormatNumber(ReadNumber(box), pattern, decimal), Sep::kEndLine);
  };
  const char* counts_labels[] = {"N(AA) = ", "N(Aa) = ", "N(aa) = "};
  const char* freq_labels[] = {"P(AA) = ", "P(Aa) = ", "P(aa) = "};
  const char* chi_labels[] = {"AA = ", "Aa = ", "aa = "};

  report.Write("Chi-square test - 2 alleles", Sep::kEndLine);
  report.Write("Observed values (absolute frequencies): ", Sep::kEndLine);
  for (int i = 0; i < 3; ++i) number_line(counts_labels[i], counts[i]);
  report.EndLine();
  report.Write("Observed values (relative frequencies): ", Sep::kEndLine);
  for (int i = 0; i < 3; ++i) pattern_line(freq_labels[i], boxes.obs[i], "0.0000");
  report.EndLine();
  report.Write("Expected values (absolute frequencies): ", Sep::kEndLine);
  for (int i = 0; i < 3; ++i) number_line(counts_labels[i], boxes.expN[i]);
  report.EndLine();
  report.Write("Expected values (relative frequencies): ", Sep::kEndLine);
  for (int i = 0; i < 3; ++i) pattern_line(freq_labels[i], boxes.exp[i], "0.0000");
  report.EndLine();
  report.Write("Chi-square partial values : ", Sep::kEndLine);
  for (int i = 0; i < 3; ++i) pattern_line(chi_labels[i], boxes.chi[i], "0.000000");
  report.Write("Chi-square total = ", Sep::kNextZone);
  report.Write(ReadNumber(boxes.totalChi), Sep::kEndLine);
  report.Write("d.f. = 1, Critical value 3.84", Sep::kEndLine);
  report.EndLine();
  report.EndLine();
  return report.Bytes();
}

}  // namespace maravel
