/*
 * Drives a report piece by piece: the header is piece zero and part n - 1 is piece n. Each piece
 * is taken from the shared writer's buffer. WholeReport concatenates pieces until the stream ends.
 */
#include "report/report_stream.h"

#include <utility>

namespace maravel {

ReportParts::ReportParts(char decimal, Header header, std::int64_t parts, Part part)
    : m_out(decimal),
      m_header(std::move(header)),
      m_parts(parts < 0 ? 0 : parts),
      m_part(std::move(part)) {}

std::string ReportParts::NextPiece() {
  if (m_done == 0) {
    if (m_header) m_header(m_out);
  } else if (m_done <= m_parts) {
    m_part(m_out, m_done - 1);
  }
  ++m_done;
  return m_out.TakeBytes();
}

std::string WholeReport(ReportStream& stream) {
  std::string bytes;
  while (!stream.AtEnd()) bytes += stream.NextPiece();
  return bytes;
}

}  // namespace maravel
