#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/refusal.h"
#include "drift/drift_state.h"
#include "report/data_table.h"
#include "report/report_stream.h"

namespace maravel {

inline constexpr char kSavingLastRunMessage[] = "Saving data from the last run only";
inline constexpr char kSelectGenerationPrompt[] = "Select generation to save:";
inline constexpr char kSelectGenerationTitle[] = "Select";

// The three drift reports as bytes, from the last completed run (empty before
// any run): a header with P, G and p0, then per population its rows of
// population, generation, p, d, h = 1 - (d + r) and r, and an empty line.
// Each report is also a stream of pieces (the header, then each population's
// rows, a few hundred at a time for all values), for writing a large one
// without holding it whole; the stream reads `state`, which must outlive it
// unchanged.
// "Save All values": generations 1 .. G.
std::unique_ptr<ReportStream> DriftAllValuesStream(const DriftState& state, char decimal = '.');
std::unique_ptr<ReportStream> DriftFinalValuesStream(const DriftState& state, char decimal = '.');
std::unique_ptr<ReportStream> DriftSelectedGenerationStream(const DriftState& state,
                                                            std::int64_t generation,
                                                            char decimal = '.');
std::string DriftAllValuesReport(const DriftState& state, char decimal = '.');
// "Save final p values": generation G.
std::string DriftFinalValuesReport(const DriftState& state, char decimal = '.');
// "Save p values for selected generation": generation k, which must lie in
// 1 .. G (empty otherwise).
std::string DriftSelectedGenerationReport(const DriftState& state, std::int64_t generation,
                                          char decimal = '.');

// The same three as tables, one row per population and generation in the
// reports' order, with the reports' columns: population, generation, p, d, h
// and r at full precision. Rows are made as they are written, from `state`,
// which must outlive the table unchanged; no rows before a run or for a
// generation outside 1 .. G.
DataTable DriftAllValuesTable(const DriftState& state);
DataTable DriftFinalValuesTable(const DriftState& state);
DataTable DriftSelectedGenerationTable(const DriftState& state, std::int64_t generation);

// The answer to kSelectGenerationPrompt, rounded to nearest with ties to
// even; nullopt when the command ends silently (empty, not a number, 0 or
// less). Answers too large for any count read as the largest count.
std::optional<std::int64_t> ReadSelectedGeneration(std::string_view answer);
// A warning naming the valid range when the last run has no such generation
// ("Select a generation from 1 to 100."), blaming no box; nothing is then
// written.
[[nodiscard]] Refusals CheckSelectedGeneration(const DriftState& state, std::int64_t generation);

}  // namespace maravel
