/*
 * Accumulates report text and tracks the current output column. A separator can then pad to the
 * next print zone or end the line with CR LF. TakeBytes hands over the buffered text and starts
 * the buffer empty again, but keeps the column, so output can continue on the same line.
 */
#include "report/report_writer.h"

#include <utility>

namespace maravel {

ReportWriter::ReportWriter(char decimal) : m_decimal(decimal) {}

void ReportWriter::Write(std::string_view text, Sep sep) {
  m_bytes.append(text);
  // A string that carries its own line break restarts the column count after it.
  const std::size_t last_break = text.rfind('\n');
  if (last_break == std::string_view::npos) {
    m_column += static_cast<int>(text.size());
  } else {
    m_column = static_cast<int>(text.size() - last_break - 1);
  }
  Apply(sep);
}

void ReportWriter::Write(const NumberItem& number, Sep sep) {
  Write(std::string_view(FormatPrintNumber(number, m_decimal)), sep);
}

std::string ReportWriter::TakeBytes() {
  std::string bytes = std::move(m_bytes);
  // Clearing is needed because a moved-from string is not guaranteed to be empty.
  m_bytes.clear();
  return bytes;
}

void ReportWriter::Apply(Sep sep) {
  switch (sep) {
    case Sep::kDirect:
      break;
    case Sep::kNextZone: {
      // The target is the next zone boundary strictly beyond the column. A column already on a
      // boundary therefore still gets a full zone of blanks.
      const int next = (m_column / kPrintZoneWidth + 1) * kPrintZoneWidth;
      m_bytes.append(static_cast<std::size_t>(next - m_column), ' ');
      m_column = next;
      break;
    }
    case Sep::kEndLine:
      m_bytes.append("\r\n");
      m_column = 0;
      break;
  }
}

}  // namespace maravel
