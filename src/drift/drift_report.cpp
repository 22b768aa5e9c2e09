/*
 * Builds the three drift reports from a DriftState, both as text streams written piece by piece
 * and as tables whose rows are computed on demand, and reads and checks the generation the user
 * picks for the third report. Each stream is a ReportParts made of a header writer and a writer
 * for each numbered part, and the string variants hand that stream to WholeReport. Rows take p, d
 * and r from the state's tables and derive h as 1 - (r + d). Streams and tables hold the state by
 * reference, so it must outlive them unchanged.
 */
#include "drift/drift_report.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {
namespace {

void WriteHeader(ReportWriter& out, const DriftState& state) {
  out.Write("Drift", Sep::kEndLine);
  out.Write("Number of populations : ", Sep::kDirect);
  // Population and generation counts are written as 16-bit integers, the same width the row fields
  // use.
  out.Write(static_cast<std::int16_t>(state.run.populations), Sep::kEndLine);
  out.Write("Number of generations : ", Sep::kDirect);
  out.Write(static_cast<std::int16_t>(state.run.generations), Sep::kEndLine);
  out.Write("Initial frequency of p : ", Sep::kNextZone);
  out.Write(state.run.initial_frequency, Sep::kEndLine);
  out.EndLine();
  out.EndLine();
  // Five headings, each followed by a jump to the next zone, and then "r" ends the line, which
  // lines the titles up with the six fields WriteRow writes.
  for (const char* heading : {"pop.", "gen.", "p", "d", "h"}) {
    out.Write(heading, Sep::kDirect);
    out.Write("", Sep::kNextZone);
  }
  out.Write("r", Sep::kEndLine);
}

// One field starting at each zone, up to the sixth.
void WriteField(ReportWriter& out, const NumberItem& number) {
  out.Write(number, Sep::kDirect);
  out.Write("", Sep::kNextZone);
}

void WriteField(ReportWriter& out, const std::string& text) {
  out.Write(text, Sep::kDirect);
  out.Write("", Sep::kNextZone);
}

void WriteRow(ReportWriter& out, const DriftState& state, int population, int generation,
              char decimal) {
  const float d = state.D(population, generation);
  const float r = state.R(population, generation);
  // h is whatever share is left once d and r are taken: d 0.25 and r 0.25 give h 0.5.
  const float h = 1 - (r + d);
  // Populations are stored from 0 but written from 1.
  WriteField(out, static_cast<std::int16_t>(population + 1));
  WriteField(out, static_cast<std::int16_t>(generation));
  WriteField(out, FormatNumber(state.P(population, generation), "0.000000", decimal));
  WriteField(out, FormatNumber(d, "0.0000", decimal));
  WriteField(out, FormatNumber(h, "0.0000", decimal));
  WriteField(out, FormatNumber(r, "0.0000", decimal));
  out.EndLine();
}

// The header, then one part per population: its rows and an empty line.
template <typename Rows>
std::unique_ptr<ReportStream> Report(const DriftState& state, char decimal, Rows rows) {
  // Before any run the stream has no header and no parts.
  if (!state.HasRun()) return std::make_unique<ReportParts>(decimal, nullptr, 0, nullptr);
  return std::make_unique<ReportParts>(
      decimal, [&state](ReportWriter& out) { WriteHeader(out, state); }, state.run.populations,
      [rows](ReportWriter& out, std::int64_t i) {
        rows(out, static_cast<int>(i));
        out.EndLine();
      });
}

}  // namespace

std::unique_ptr<ReportStream> DriftAllValuesStream(const DriftState& state, char decimal) {
  // A population's rows in pieces of a few hundred, each a short write.
  constexpr int kRowsPerPiece = 500;
  if (!state.HasRun()) return std::make_unique<ReportParts>(decimal, nullptr, 0, nullptr);
  const int generations = state.run.generations;
  // Ceiling division: G = 1200 gives 3 pieces, of 500, 500 and 200 rows.
  const int pieces = (generations + kRowsPerPiece - 1) / kRowsPerPiece;
  return std::make_unique<ReportParts>(
      decimal, [&state](ReportWriter& out) { WriteHeader(out, state); },
      std::int64_t{state.run.populations} * pieces,
      [&state, decimal, generations, pieces](ReportWriter& out, std::int64_t part) {
        // With 3 pieces, part 7 is population 2, piece 1, which holds generations 501 .. 1000.
        const int i = static_cast<int>(part / pieces);
        const int piece = static_cast<int>(part % pieces);
        const int last = std::min(generations, (piece + 1) * kRowsPerPiece);
        // Generations start at 1, so generation 0 never appears in a report.
        for (int g = piece * kRowsPerPiece + 1; g <= last; ++g) WriteRow(out, state, i, g, decimal);
        // Only a population's last piece adds the empty line after its rows.
        if (last == generations) out.EndLine();
      });
}

std::unique_ptr<ReportStream> DriftFinalValuesStream(const DriftState& state, char decimal) {
  return Report(state, decimal, [&state, decimal](ReportWriter& out, int i) {
    WriteRow(out, state, i, state.run.generations, decimal);
  });
}

std::unique_ptr<ReportStream> DriftSelectedGenerationStream(const DriftState& state,
                                                            std::int64_t generation, char decimal) {
  // A generation outside 1 .. G gives an empty stream, with no header even after a run.
  if (generation < 1 || generation > state.run.generations) {
    return std::make_unique<ReportParts>(decimal, nullptr, 0, nullptr);
  }
  return Report(state, decimal, [&state, generation, decimal](ReportWriter& out, int i) {
    WriteRow(out, state, i, static_cast<int>(generation), decimal);
  });
}

std::string DriftAllValuesReport(const DriftState& state, char decimal) {
  return WholeReport(*DriftAllValuesStream(state, decimal));
}

std::string DriftFinalValuesReport(const DriftState& state, char decimal) {
  return WholeReport(*DriftFinalValuesStream(state, decimal));
}

std::string DriftSelectedGenerationReport(const DriftState& state, std::int64_t generation,
                                          char decimal) {
  return WholeReport(*DriftSelectedGenerationStream(state, generation, decimal));
}

namespace {

// Row k of a table of `generations_per_population` rows per population is
// population k / that at the generation `generation` gives for k % that.
template <typename Generation>
DataTable DriftTable(const DriftState& state, int generations_per_population,
                     Generation generation) {
  // A table with zero rows per population happens for an out-of-range selected generation; like a
  // table before any run, it has only its column titles.
  if (!state.HasRun() || generations_per_population < 1) {
    return DataTable({"pop.", "gen.", "p", "d", "h", "r"});
  }
  return DataTable({"pop.", "gen.", "p", "d", "h", "r"},
                   std::int64_t{state.run.populations} * generations_per_population,
                   [&state, generations_per_population, generation](std::int64_t row) {
                     // With G = 100 in the all-values table, row 250 is stored population 2 at k =
                     // 50, which is generation 51 and is written as population 3.
                     const auto i = static_cast<int>(row / generations_per_population);
                     const int g = generation(static_cast<int>(row % generations_per_population));
                     const float d = state.D(i, g);
                     const float r = state.R(i, g);
                     return TableRow{
                         std::int64_t{i + 1}, std::int64_t{g}, state.P(i, g), d, 1 - (r + d), r};
                   });
}

}  // namespace

DataTable DriftAllValuesTable(const DriftState& state) {
  // k runs from 0 to G - 1, so the rows cover generations 1 .. G.
  return DriftTable(state, state.run.generations, [](int k) { return k + 1; });
}

DataTable DriftFinalValuesTable(const DriftState& state) {
  return DriftTable(state, 1, [&state](int) { return state.run.generations; });
}

DataTable DriftSelectedGenerationTable(const DriftState& state, std::int64_t generation) {
  const bool valid = generation >= 1 && generation <= state.run.generations;
  // Zero rows per population leaves the table empty.
  return DriftTable(state, valid ? 1 : 0,
                    [generation](int) { return static_cast<int>(generation); });
}

std::optional<std::int64_t> ReadSelectedGeneration(std::string_view answer) {
  const double value = ReadNumber(answer);
  // The negated test also rejects NaN.
  if (!(value > 0)) return std::nullopt;
  // From 2^62 up, the value maps to the largest count, which keeps llrint within int64 range;
  // CheckSelectedGeneration then refuses it, since no run has that many generations.
  if (value >= 0x1p62) return std::numeric_limits<std::int64_t>::max();
  // The default rounding mode: to nearest, ties to even.
  const std::int64_t rounded = std::llrint(value);
  // Answers in (0, 0.5] round to 0, and 0.5 ties to even, so they also end silently.
  if (rounded <= 0) return std::nullopt;
  return rounded;
}

Refusals CheckSelectedGeneration(const DriftState& state, std::int64_t generation) {
  // An empty Refusals means the generation is accepted.
  if (generation >= 1 && generation <= state.run.generations) return {};
  return {
      Refusal{{}, "Select a generation from 1 to " + std::to_string(state.run.generations) + "."}};
}

}  // namespace maravel
