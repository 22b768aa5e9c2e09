#include "flow/fstat_report.h"

#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {
namespace {

void WriteField(ReportWriter& out, const NumberItem& number) {
  out.Write(number, Sep::kDirect);
  out.Write("", Sep::kNextZone);
}

void WriteField(ReportWriter& out, const std::string& text) {
  out.Write(text, Sep::kDirect);
  out.Write("", Sep::kNextZone);
}

}  // namespace

std::optional<std::string> CheckFStatReportSize(const FStatState& state) {
  const std::int64_t lines = std::int64_t{state.run.loci} * state.run.generations;
  if (lines > kMaxFStatReportLines) {
    return "Too much data to save: loci x generations cannot be over 1000000.";
  }
  return std::nullopt;
}

std::string FStatReport(const FStatState& state, char decimal) {
  if (!state.HasRun()) return {};
  const FStatParameters& run = state.run;
  ReportWriter out(decimal);
  out.Write("F statistics", Sep::kEndLine);
  out.Write("Number of nuclear loci : ", Sep::kDirect);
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
  for (int i = 0; i < run.loci; ++i) {
    for (int g = 1; g <= run.generations; ++g) {
      const std::size_t e = state.Entry(g, i);
      WriteField(out, static_cast<std::int16_t>(i + 1));
      WriteField(out, static_cast<std::int16_t>(g));
      for (const std::vector<double>* column :
           {&state.HI, &state.HS, &state.HT, &state.FIS, &state.FIT}) {
        WriteField(out, FormatNumber((*column)[e], "0.000000", decimal));
      }
      out.Write(FormatNumber(state.FST[e], "0.000000", decimal), Sep::kEndLine);
    }
  }
  return out.bytes();
}

}  // namespace maravel
