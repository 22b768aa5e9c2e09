/*
 * Walks a StepSequence part by part, with m_part and m_index as its cursor and m_done counting
 * every step done across all parts. RunToEnd drives any job this way.
 */
#include "common/stepped_job.h"

#include <utility>

namespace maravel {

StepSequence& StepSequence::Add(std::int64_t steps, Part part) {
  // Parts with no steps are never stored.
  if (steps > 0) m_parts.push_back(Entry{steps, std::move(part)});
  return *this;
}

StepSequence& StepSequence::Then(std::function<void()> step) {
  return Add(1, [step = std::move(step)](std::int64_t) { step(); });
}

void StepSequence::SkipEmptyParts() {
  while (m_part < m_parts.size() && m_index >= m_parts[m_part].steps) {
    ++m_part;
    m_index = 0;
  }
}

bool StepSequence::Finished() const {
  std::size_t part = m_part;
  std::int64_t index = m_index;
  // Performs the same skip as SkipEmptyParts, but on copies, since Finished is const.
  while (part < m_parts.size() && index >= m_parts[part].steps) {
    ++part;
    index = 0;
  }
  return part >= m_parts.size();
}

void StepSequence::Step() {
  SkipEmptyParts();
  if (m_part >= m_parts.size()) return;
  m_parts[m_part].part(m_index);
  ++m_index;
  ++m_done;
}

void RunToEnd(SteppedJob& job) {
  while (!job.Finished()) job.Step();
}

}  // namespace maravel
