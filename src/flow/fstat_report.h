#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/refusal.h"
#include "flow/fstat.h"
#include "report/data_table.h"
#include "report/report_stream.h"

namespace maravel {

// The report of the F statistics window: the run's parameters, then one line
// per locus and generation with the three heterozygosities and the three
// indices. Generation 0 is left out: nothing is computed there.
inline constexpr std::int64_t kMaxFStatReportLines = 1000000;

// The refusal of a last run with more lines than a report holds, told as a
// warning with no box to blame.
[[nodiscard]] Refusals CheckFStatReportSize(const FStatState& state);
// Empty before a run. The stream hands it out a block of lines at a time and
// reads `state`, which must outlive it unchanged.
std::string FStatReport(const FStatState& state, char decimal);
std::unique_ptr<ReportStream> FStatReportStream(const FStatState& state, char decimal);
// The report's lines as a table with its columns, made as it is written from
// `state`, which must outlive it unchanged.
DataTable FStatTable(const FStatState& state);

}  // namespace maravel
