/*
 * Reads sequences from bytes that come in pieces: the first kStartBytes are gathered to judge the
 * encoding, and then each piece is checked to be text before it is split into lines. Feed buffers
 * the start, TakeStart checks it and passes it to Scan, Scan joins lines across pieces in m_line
 * (a CR at a piece's end is kept in m_after_cr) and hands each to TakeLine, and End takes the last
 * line and refuses a file without sequences. Any refusal sets m_finished, after which Feed, Scan
 * and End do nothing. Helpers build the pane text and the aligned file's path.
 */
#include "molecular/sequences.h"

#include <algorithm>

namespace maravel {

int SequenceSet::LongestSequenceLength() const {
  // An empty set gives 0.
  std::size_t longest = 0;
  for (const std::string& s : sequences) longest = std::max(longest, s.size());
  return static_cast<int>(longest);
}

namespace {

constexpr char kTooLongMessage[] =
    "The file holds a sequence or a line longer than 32767 characters. Only sequences of up to "
    "32767 characters can be read.";

// Text holds no control characters but these: tab, line feed, vertical tab,
// form feed and carriage return.
bool IsText(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes 0x80 and above pass, so UTF-8 letters are text; 0x00 to 0x08, 0x0E to 0x1F and 0x7F are
  // not.
  return (byte >= 0x20 && byte != 0x7F) || (byte >= 0x09 && byte <= 0x0D);
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// UTF-16 without a byte order mark: NUL bytes, all in every second place (the
// high bytes of Latin letters), filling at least three in four of those places.
bool LooksLikeUtf16(std::string_view start) {
  std::size_t nuls[2] = {0, 0};
  // An odd last byte is ignored. Example: "A\0B\0C\0" gives length 6, places 3, nuls {0, 3}; 4
  // times 3 is at least 3 times 3, so it is UTF-16. Fewer than four bytes never count.
  const std::size_t length = start.size() & ~std::size_t{1};
  for (std::size_t i = 0; i < length; ++i) {
    if (start[i] == '\0') ++nuls[i % 2];
  }
  const std::size_t places = length / 2;
  const auto fills = [places](std::size_t nul_count) { return 4 * nul_count >= 3 * places; };
  return places >= 2 && ((nuls[0] == 0 && fills(nuls[1])) || (nuls[1] == 0 && fills(nuls[0])));
}

}  // namespace

SequenceReader::SequenceReader(SequenceFormat format, std::string file_name)
    : m_format(format),
      m_file_name(std::move(file_name)),
      m_marker(format == SequenceFormat::kGde ? '#' : '>') {}

void SequenceReader::Refuse(std::string message) {
  // The refusal names no box, and it ends the read.
  m_out.refusals.push_back({{}, std::move(message), Tone::kWarning});
  m_finished = true;
}

void SequenceReader::RefuseNotText(bool utf16) {
  std::string message = m_format == SequenceFormat::kGde ? std::string("The aligner's output")
                        : m_file_name.empty()            ? std::string("The file")
                                                         : "The file " + m_file_name;
  message += " is not a text file of sequences";
  message +=
      utf16 ? ": it is written in UTF-16. Save it as plain text (UTF-8) and open it again." : ".";
  Refuse(std::move(message));
}

void SequenceReader::Feed(std::string_view bytes) {
  if (m_finished) return;
  if (m_started) {
    Scan(bytes);
    return;
  }
  // substr clamps, so a short piece is taken whole. Pieces of 40 and 30 bytes: the first fills 40
  // and waits, the second adds 24, the start is judged, and its last 6 bytes are scanned.
  const std::size_t wanted = kStartBytes - m_start.size();
  m_start.append(bytes.substr(0, wanted));
  if (m_start.size() < kStartBytes) return;
  TakeStart();
  if (bytes.size() > wanted) Scan(bytes.substr(wanted));
}

void SequenceReader::TakeStart() {
  m_started = true;
  // The start is moved out and the member cleared, so it holds nothing from here on.
  const std::string start = std::move(m_start);
  m_start.clear();
  std::string_view text = start;
  if (StartsWith(text, "\xFF\xFE") || StartsWith(text, "\xFE\xFF")) {
    RefuseNotText(true);
    return;
  }
  // A NUL that does not have the UTF-16 shape falls through to Scan, which refuses it as not text,
  // without the UTF-16 advice.
  if (text.find('\0') != std::string_view::npos && LooksLikeUtf16(text)) {
    RefuseNotText(true);
    return;
  }
  // The UTF-8 mark is dropped only after the UTF-16 checks.
  if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  Scan(text);
}

void SequenceReader::Scan(std::string_view bytes) {
  if (m_finished) return;
  // Nothing of a piece is taken before all of it is known to be text.
  for (const char c : bytes) {
    if (!IsText(c)) {
      RefuseNotText(false);
      return;
    }
  }
  std::size_t i = 0;
  // A CR ended the previous piece; an LF opening this one belongs to it, not to an empty line.
  if (m_after_cr && !bytes.empty()) {
    m_after_cr = false;
    if (bytes[0] == '\n') i = 1;
  }
  while (i < bytes.size()) {
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    // A line longer than the longest sequence is refused as it comes, so a
    // file without line ends cannot fill the memory.
    if (m_line.size() + (end - i) > static_cast<std::size_t>(kMaxSequenceLength)) {
      Refuse(kTooLongMessage);
      return;
    }
    m_line.append(bytes.substr(i, end - i));
    // The piece ended inside a line; m_line keeps it for the next piece or End.
    if (end == bytes.size()) return;
    if (bytes[end] == '\r') {
      if (end + 1 == bytes.size()) {
        // The line is taken now; the next piece's first byte decides whether this was CR LF.
        m_after_cr = true;
      } else if (bytes[end + 1] == '\n') {
        ++end;
      }
    }
    i = end + 1;
    // False means TakeLine refused the file, so the rest of the piece is not read.
    if (!TakeLine()) return;
    m_line.clear();
  }
}

void SequenceReader::End() {
  if (m_finished) return;
  // A file shorter than kStartBytes is judged here.
  if (!m_started) TakeStart();
  if (m_finished) return;
  // A last line without a line end is taken as well.
  if (!m_line.empty() && !TakeLine()) return;
  // A header with no lines after it still counts as a sequence here, with an empty text.
  if (m_out.set.sequences.empty()) {
    Refuse(m_format == SequenceFormat::kGde
               ? "The aligner's output holds no sequence."
               : "No sequence was found in the file: each sequence must start with a line "
                 "holding \">\".");
    return;
  }
  m_finished = true;
}

bool SequenceReader::TakeLine() {
  SequenceSet& set = m_out.set;
  std::string& line = m_line;
  // Any line counts, headers and lines before the first header too.
  if (line.find('-') != std::string::npos) set.has_dashes = true;
  // The marker may stand anywhere in the line, not only at its start.
  if (line.find(m_marker) != std::string::npos) {
    // The header that would make 202 sequences is refused.
    if (set.Count() == kMaxSequences) {
      Refuse(
          "The file holds more than 201 sequences. Only files with up to 201 sequences can be "
          "read.");
      return false;
    }
    // In either format, a header that starts with "#" has every "#" turned into ">".
    if (line.front() == '#') std::replace(line.begin(), line.end(), '#', '>');
    set.names.push_back(line);
    set.sequences.emplace_back();
    return true;
  }
  // Lines before the first header belong to no sequence and are dropped.
  if (set.sequences.empty()) return true;
  std::string& current = set.sequences.back();
  // The sequence's total is checked here, while Scan checks a single line.
  if (current.size() + line.size() > static_cast<std::size_t>(kMaxSequenceLength)) {
    Refuse(kTooLongMessage);
    return false;
  }
  current += line;
  return true;
}

ReadOutcome ReadSequences(std::istream& in, SequenceFormat format) {
  SequenceReader reader(format);
  char buffer[65536];
  // Chunks of 64 KiB are fed until the reader finishes or the stream gives no more; End then
  // closes the read.
  while (!reader.Finished() && in.read(buffer, sizeof buffer).gcount() > 0) {
    reader.Feed(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  reader.End();
  return reader.Take();
}

ReadOutcome ReadSequences(std::string_view text, SequenceFormat format, std::string file_name) {
  SequenceReader reader(format, std::move(file_name));
  reader.Feed(text);
  reader.End();
  return reader.Take();
}

std::string SequencesPaneText(const SequenceSet& set) {
  std::string text;
  for (int s = 0; s < set.Count(); ++s) {
    // Sequences with no text are skipped, with their names.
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
  // Only "/" separates folders, so a dot in a folder name is no extension: "/a.b/c" gives
  // "/a.b/c.gde".
  const std::size_t slash = path.find_last_of('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A leading dot marks a hidden file, not an extension.
  const bool has_extension = dot != std::string::npos && dot > name_start;
  // Examples: "/d/x.fas" gives "/d/x.gde"; "/d/.fas" has no extension and gives "/d/.fas.gde".
  const std::string stem = has_extension ? path.substr(0, dot) : path;
  std::string aligned = stem + ".gde";
  // "x.gde" would map onto itself, so it gives "x.aligned.gde".
  if (aligned == path) aligned = stem + ".aligned.gde";
  return aligned;
}

}  // namespace maravel
