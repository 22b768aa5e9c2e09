#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/file_source.h"
#include "common/stepped_job.h"
#include "molecular/sequences.h"
#include "molecular/statistics.h"
#include "molecular/tables.h"

namespace maravel {

// What the molecular window shows of a set: the summary exists only for a set
// that was summarised (calcFreqs, nuclPoly and calcDiv).
struct SequenceSummary {
  std::string composition_text;
  DataTable composition_table;
  SiteCounts sites;
  Diversity diversity;
  TextTable pairwise_table;
  DataTable pairwise_data;
};

struct LoadedSequences {
  ReadOutcome read;
  // The source failed (it cannot be opened or read), which is no refusal of its text.
  bool unreadable = false;
  std::optional<SequenceSummary> summary;
};

enum class SummaryWhen { kIfAligned, kAlways };

// readSeqs and, for an aligned set or when asked, the summary, as a job: a
// piece of the source a step while reading (a step that gets none reads
// nothing), then the composition, the site counts, one row of pairwise
// distances a step, and the pairwise table. `file_name` names the source in
// the refusal of a file that is not text.
class SequenceLoad : public SteppedJob {
 public:
  SequenceLoad(std::unique_ptr<ByteSource> source, SequenceFormat format, std::string file_name,
               SummaryWhen when, char decimal);

  bool Finished() const override { return m_stage == Stage::kDone; }
  void Step() override;
  // Steps done: the bar cannot know a file's length in lines, so it counts steps.
  std::int64_t Progress() const override { return m_steps; }

  LoadedSequences& Result() { return m_result; }

 private:
  enum class Stage { kReading, kComposition, kSites, kPairs, kTable, kDone };

  std::unique_ptr<ByteSource> m_source;
  SequenceReader m_reader;
  SummaryWhen m_when;
  char m_decimal;
  Stage m_stage = Stage::kReading;
  std::int64_t m_steps = 0;
  LoadedSequences m_result;
  std::unique_ptr<DiversityRows> m_rows;
};

}  // namespace maravel
