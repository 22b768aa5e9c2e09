/*
 * Reads a sequence set and, when asked or when it is aligned, summarises it, one stage per Step:
 * reading passes one piece per step from the ByteSource to SequenceReader until the reader
 * finishes or the source fails, then come the composition, the site counts, one DiversityRows row
 * per step and the pairwise tables. Each stage fills a part of m_result and moves m_stage on, so
 * Result holds everything only once Finished.
 */
#include "molecular/sequence_load.h"

#include <istream>
#include <utility>

namespace maravel {

SequenceLoad::SequenceLoad(std::unique_ptr<ByteSource> source, SequenceFormat format,
                           std::string file_name, SummaryWhen when, char decimal)
    : m_source(std::move(source)),
      m_reader(format, std::move(file_name)),
      m_when(when),
      m_decimal(decimal) {}

void SequenceLoad::Step() {
  // Every call counts, even one that gets no bytes, since Progress reports steps.
  ++m_steps;
  switch (m_stage) {
    case Stage::kReading: {
      std::string bytes;
      switch (m_source->Next(bytes)) {
        case ByteSource::Status::kBytes:
          m_reader.Feed(bytes);
          break;
        case ByteSource::Status::kNotYet:
          // Nothing has come yet; the stage stays and the next step asks again.
          return;
        case ByteSource::Status::kEnd:
          m_reader.End();
          break;
        case ByteSource::Status::kFailed:
          m_result.unreadable = true;
          break;
      }
      // Reading goes on until the reader has finished (the end or a refusal) or the source has
      // failed.
      if (!m_reader.Finished() && !m_result.unreadable) return;
      m_result.read = m_reader.Take();
      m_source.reset();
      const SequenceSet& set = m_result.read.set;
      // The summary needs a readable source, no refusal, and either kAlways or a dash somewhere in
      // the file.
      const bool summarise = m_when == SummaryWhen::kAlways || set.has_dashes;
      m_stage = m_result.read.refusals.empty() && !m_result.unreadable && summarise
                    ? Stage::kComposition
                    : Stage::kDone;
      return;
    }
    case Stage::kComposition:
      m_result.summary.emplace();
      m_result.summary->composition_text = BaseCompositionText(m_result.read.set, m_decimal);
      m_result.summary->composition_table = BaseCompositionTable(m_result.read.set);
      m_stage = Stage::kSites;
      return;
    case Stage::kSites:
      m_result.summary->sites = CountSites(m_result.read.set);
      m_rows = std::make_unique<DiversityRows>(m_result.read.set);
      m_stage = Stage::kPairs;
      return;
    case Stage::kPairs:
      // One row a step; a set with no rows passes straight through in one step.
      if (m_rows->RowsDone() < m_rows->RowCount()) m_rows->AddRow();
      if (m_rows->RowsDone() < m_rows->RowCount()) return;
      m_result.summary->diversity = m_rows->Take();
      m_rows.reset();
      m_stage = Stage::kTable;
      return;
    case Stage::kTable:
      m_result.summary->pairwise_table =
          PairwiseTable(m_result.read.set, m_result.summary->diversity, m_decimal);
      m_result.summary->pairwise_data =
          PairwiseDataTable(m_result.read.set, m_result.summary->diversity);
      m_stage = Stage::kDone;
      return;
    case Stage::kDone:
      return;
  }
}

}  // namespace maravel
