/*
 * Writes the report of a finished run: a header of the parameters and the column headings, then
 * one line per locus and generation 1..T with HI, HS, HT, Fis, Fit and Fst to six decimals.
 * FStatReportStream gives ReportParts a header writer and body pieces of kLinesPerPiece lines, so
 * a long report is written piece by piece. FStatTable yields the same rows as a DataTable, and
 * FStatReport joins the stream into one string. CheckFStatReportSize is meant to be called before
 * saving and refuses runs whose L × T passes kMaxFStatReportLines. Generation 0 is never written.
 */
#include "flow/fstat_report.h"

#include <algorithm>

#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {
namespace {

// Each field is written directly, then padded to the next zone; the last field of a row ends the
// line instead.
void WriteField(ReportWriter& out, const NumberItem& number) {
  out.Write(number, Sep::kDirect);
  out.Write("", Sep::kNextZone);
}

void WriteField(ReportWriter& out, const std::string& text) {
  out.Write(text, Sep::kDirect);
  out.Write("", Sep::kNextZone);
}

}  // namespace

Refusals CheckFStatReportSize(const FStatState& state) {
  // Widened to 64 bits before multiplying, so L × T cannot overflow int.
  const std::int64_t lines = std::int64_t{state.run.loci} * state.run.generations;
  if (lines > kMaxFStatReportLines) {
    // The refusal names no box, so no box is emptied or focused for it.
    return {{{}, "Too much data to save: loci x generations cannot be over 1000000."}};
  }
  return {};
}

namespace {

constexpr std::int64_t kLinesPerPiece = 4096;

void WriteHeader(ReportWriter& out, const FStatParameters& run) {
  out.Write("F statistics", Sep::kEndLine);
  out.Write("Number of nuclear loci : ", Sep::kDirect);
  // Counts are written as 16-bit integers, the width CheckFStatInputs rounds them to.
  out.Write(static_cast<std::int16_t>(run.loci), Sep::kEndLine);
  out.Write("Population size : ", Sep::kDirect);
  out.Write(static_cast<std::int16_t>(run.size), Sep::kEndLine);
  out.Write("Number of populations : ", Sep::kDirect);
  out.Write(static_cast<std::int16_t>(run.populations), Sep::kEndLine);
  out.Write("Generations to run : ", Sep::kDirect);
  out.Write(static_cast<std::int16_t>(run.generations), Sep::kEndLine);
  out.Write("m : ", Sep::kDirect);
  out.Write(run.m, Sep::kEndLine);
  out.Write("f : ", Sep::kDirect);
  out.Write(run.f, Sep::kEndLine);
  out.Write("Initial frequency : ", Sep::kDirect);
  out.Write(run.p0, Sep::kEndLine);
  out.EndLine();
  for (const char* heading : {"locus", "gen.", "HI", "HS", "HT", "Fis", "Fit"}) {
    out.Write(heading, Sep::kDirect);
    out.Write("", Sep::kNextZone);
  }
  out.Write("Fst", Sep::kEndLine);
}

// Line k of the body is locus k / T at generation k % T + 1.
void WriteLine(ReportWriter& out, const FStatState& state, std::int64_t line, char decimal) {
  const int generations = state.run.generations;
  const int i = static_cast<int>(line / generations);
  const int g = static_cast<int>(line % generations) + 1;
  // Index into the per-generation, per-locus tables (generation * L + locus).
  const std::size_t e = state.Entry(g, i);
  WriteField(out, static_cast<std::int16_t>(i + 1));
  WriteField(out, static_cast<std::int16_t>(g));
  for (const std::vector<double>* column :
       {&state.HI, &state.HS, &state.HT, &state.FIS, &state.FIT}) {
    WriteField(out, FormatNumber((*column)[e], "0.000000", decimal));
  }
  out.Write(FormatNumber(state.FST[e], "0.000000", decimal), Sep::kEndLine);
}

}  // namespace

std::unique_ptr<ReportStream> FStatReportStream(const FStatState& state, char decimal) {
  // Without a run the stream has no header and no pieces.
  if (!state.HasRun()) return std::make_unique<ReportParts>(decimal, nullptr, 0, nullptr);
  const std::int64_t lines = std::int64_t{state.run.loci} * state.run.generations;
  return std::make_unique<ReportParts>(
      decimal, [&state](ReportWriter& out) { WriteHeader(out, state.run); },
      (lines + kLinesPerPiece - 1) / kLinesPerPiece,
      [&state, lines, decimal](ReportWriter& out, std::int64_t piece) {
        // Clamps the last piece to the total line count.
        const std::int64_t end = std::min(lines, (piece + 1) * kLinesPerPiece);
        for (std::int64_t line = piece * kLinesPerPiece; line < end; ++line) {
          WriteLine(out, state, line, decimal);
        }
      });
}

DataTable FStatTable(const FStatState& state) {
  const std::int64_t lines =
      state.HasRun() ? std::int64_t{state.run.loci} * state.run.generations : 0;
  return DataTable(
      {"locus", "gen.", "HI", "HS", "HT", "Fis", "Fit", "Fst"}, lines, [&state](std::int64_t line) {
        const int generations = state.run.generations;
        const auto i = static_cast<int>(line / generations);
        const auto g = static_cast<int>(line % generations) + 1;
        const std::size_t e = state.Entry(g, i);
        return TableRow{std::int64_t{i + 1}, std::int64_t{g}, state.HI[e],  state.HS[e],
                        state.HT[e],         state.FIS[e],    state.FIT[e], state.FST[e]};
      });
}

std::string FStatReport(const FStatState& state, char decimal) {
  // WholeReport writes the header and every piece into one string.
  return WholeReport(*FStatReportStream(state, decimal));
}

}  // namespace maravel
