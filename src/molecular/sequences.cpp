#include "molecular/sequences.h"

#include <algorithm>
#include <sstream>

namespace maravel {

int SequenceSet::LongestSequenceLength() const {
  std::size_t longest = 0;
  for (const std::string& s : sequences) longest = std::max(longest, s.size());
  return static_cast<int>(longest);
}

namespace {

// Reads one line without its line end into `line`; false at the end of the
// input. A line longer than `limit` stops the read early with `too_long` set,
// so a file without line ends cannot fill the memory.
bool ReadLine(std::istream& in, std::string& line, std::size_t limit, bool& too_long) {
  line.clear();
  too_long = false;
  std::istream::int_type c = in.get();
  if (c == std::istream::traits_type::eof()) return false;
  while (c != std::istream::traits_type::eof()) {
    const char ch = std::istream::traits_type::to_char_type(c);
    if (ch == '\n') break;
    if (ch == '\r') {
      if (in.peek() == '\n') in.get();
      break;
    }
    if (line.size() == limit) {
      too_long = true;
      return true;
    }
    line.push_back(ch);
    c = in.get();
  }
  return true;
}

}  // namespace

namespace {

constexpr char kTooLongMessage[] =
    "The file holds a sequence or a line longer than 32767 characters. Only sequences of up to "
    "32767 characters can be read.";

}  // namespace

SequenceReader::SequenceReader(std::istream& in, SequenceFormat format)
    : m_in(in), m_format(format), m_marker(format == SequenceFormat::kGde ? '#' : '>') {}

void SequenceReader::Refuse(std::string message) {
  m_out.refusals.push_back({{}, std::move(message), Tone::kWarning});
}

void SequenceReader::Step() {
  if (m_finished) return;
  bool too_long = false;
  for (int n = 0; n < kLinesPerStep; ++n) {
    if (!ReadLine(m_in, m_line, kMaxSequenceLength, too_long)) {
      if (m_out.set.sequences.empty()) {
        Refuse(m_format == SequenceFormat::kGde
                   ? "The aligner's output holds no sequence."
                   : "No sequence was found in the file: each sequence must start with a line "
                     "holding \">\".");
      }
      m_finished = true;
      return;
    }
    if (!TakeLine(too_long)) {
      m_finished = true;
      return;
    }
  }
}

bool SequenceReader::TakeLine(bool too_long) {
  SequenceSet& set = m_out.set;
  std::string& line = m_line;
  if (too_long) {
    Refuse(kTooLongMessage);
    return false;
  }
  if (line.find('-') != std::string::npos) set.has_dashes = true;
  if (line.find(m_marker) != std::string::npos) {
    if (set.Count() == kMaxSequences) {
      Refuse(
          "The file holds more than 201 sequences. Only files with up to 201 sequences can be "
          "read.");
      return false;
    }
    if (line.front() == '#') std::replace(line.begin(), line.end(), '#', '>');
    set.names.push_back(line);
    set.sequences.emplace_back();
    return true;
  }
  if (set.sequences.empty()) return true;
  std::string& current = set.sequences.back();
  if (current.size() + line.size() > static_cast<std::size_t>(kMaxSequenceLength)) {
    Refuse(kTooLongMessage);
    return false;
  }
  current += line;
  return true;
}

ReadOutcome ReadSequences(std::istream& in, SequenceFormat format) {
  SequenceReader reader(in, format);
  while (!reader.Finished()) reader.Step();
  return reader.Take();
}

ReadOutcome ReadSequences(std::string_view text, SequenceFormat format) {
  std::istringstream in{std::string(text)};
  return ReadSequences(in, format);
}

std::string SequencesPaneText(const SequenceSet& set) {
  std::string text;
  for (int s = 0; s < set.Count(); ++s) {
    if (set.sequences[s].empty()) continue;
    text += set.names[s];
    text += '\n';
    text += set.sequences[s];
    text += '\n';
  }
  return text;
}

std::string AlignedFilePathFor(std::string_view sequence_file_path) {
  const std::string path(sequence_file_path);
  const std::size_t slash = path.find_last_of('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A leading dot marks a hidden file, not an extension.
  const bool has_extension = dot != std::string::npos && dot > name_start;
  const std::string stem = has_extension ? path.substr(0, dot) : path;
  std::string aligned = stem + ".gde";
  if (aligned == path) aligned = stem + ".aligned.gde";
  return aligned;
}

}  // namespace maravel
