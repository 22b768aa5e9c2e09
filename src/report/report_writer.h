#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/number_format.h"

namespace maravel {

// What follows an item: nothing (';' in layouts), blanks to the next print
// zone (','), or the end of the line.
enum class Sep { kDirect, kNextZone, kEndLine };

// Builds a report as bytes: 14-column print zones, CR LF line ends.
class ReportWriter {
 public:
  static constexpr int kPrintZoneWidth = 14;

  explicit ReportWriter(char decimal = '.');

  void Write(std::string_view text, Sep sep);
  void Write(const char* text, Sep sep) { Write(std::string_view(text), sep); }
  void Write(const NumberItem& number, Sep sep);
  // Bare numbers of each kind; these also keep a literal 0 from being taken for a null string.
  void Write(std::int16_t number, Sep sep) { Write(NumberItem(number), sep); }
  void Write(std::int32_t number, Sep sep) { Write(NumberItem(number), sep); }
  void Write(float number, Sep sep) { Write(NumberItem(number), sep); }
  void Write(double number, Sep sep) { Write(NumberItem(number), sep); }
  // An empty line, or the end of the current one.
  void EndLine() { Write(std::string_view(), Sep::kEndLine); }

  const std::string& Bytes() const { return m_bytes; }
  // Hands over the bytes written so far and goes on with an empty buffer at
  // the same column, so a large report can be written out a piece at a time.
  std::string TakeBytes();

 private:
  void Apply(Sep sep);

  char m_decimal;
  std::string m_bytes;
  int m_column = 0;
};

}  // namespace maravel
