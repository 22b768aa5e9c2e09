#include "molecular/sequence_load.h"

#include <istream>
#include <utility>

namespace maravel {

SequenceLoad::SequenceLoad(std::unique_ptr<std::istream> in, SequenceFormat format,
                           SummaryWhen when, char decimal)
    : m_in(std::move(in)), m_reader(*m_in, format), m_when(when), m_decimal(decimal) {}

void SequenceLoad::Step() {
  ++m_steps;
  switch (m_stage) {
    case Stage::kReading: {
      m_reader.Step();
      if (!m_reader.Finished()) return;
      m_result.read = m_reader.Take();
      m_result.unreadable = m_result.read.refusals.empty() && m_in->bad();
      m_in.reset();
      const SequenceSet& set = m_result.read.set;
      const bool summarise = m_when == SummaryWhen::kAlways || set.has_dashes;
      m_stage = m_result.read.refusals.empty() && !m_result.unreadable && summarise
                    ? Stage::kComposition
                    : Stage::kDone;
      return;
    }
    case Stage::kComposition:
      m_result.summary.emplace();
      m_result.summary->composition_text = BaseCompositionText(m_result.read.set, m_decimal);
      m_stage = Stage::kSites;
      return;
    case Stage::kSites:
      m_result.summary->sites = CountSites(m_result.read.set);
      m_rows = std::make_unique<DiversityRows>(m_result.read.set);
      m_stage = Stage::kPairs;
      return;
    case Stage::kPairs:
      if (m_rows->RowsDone() < m_rows->RowCount()) m_rows->AddRow();
      if (m_rows->RowsDone() < m_rows->RowCount()) return;
      m_result.summary->diversity = m_rows->Take();
      m_rows.reset();
      m_stage = Stage::kTable;
      return;
    case Stage::kTable:
      m_result.summary->pairwise_table =
          PairwiseTable(m_result.read.set, m_result.summary->diversity, m_decimal);
      m_stage = Stage::kDone;
      return;
    case Stage::kDone:
      return;
  }
}

}  // namespace maravel
