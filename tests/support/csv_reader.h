#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maravel {

using CsvRecords = std::vector<std::vector<std::string>>;

// A strict reader of RFC 4180 text: every record, the last included, ends with
// `line_end`; fields are parted by `separator`; a quoted field may hold
// anything, its own quotes doubled, and is followed at once by a separator or
// the record's end; an unquoted field holds no quote, CR or LF. Text that
// breaks a rule reads as nullopt.
inline std::optional<CsvRecords> ReadStrictCsv(std::string_view text, char separator = ',',
                                               std::string_view line_end = "\r\n") {
  CsvRecords records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::vector<std::string> record;
    while (true) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        ++at;
        while (true) {
          if (at >= text.size()) return std::nullopt;
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field.push_back('"');
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          field.push_back(text[at++]);
        }
      } else {
        while (at < text.size() && text[at] != separator && text[at] != '\r' && text[at] != '\n') {
          if (text[at] == '"') return std::nullopt;
          field.push_back(text[at++]);
        }
      }
      record.push_back(std::move(field));
      if (at < text.size() && text[at] == separator) {
        ++at;
        continue;
      }
      if (text.substr(at, line_end.size()) != line_end) return std::nullopt;
      at += line_end.size();
      break;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace maravel
