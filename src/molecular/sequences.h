#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/refusal.h"

namespace maravel {

// The molecular window holds at most this many sequences, each at most this
// long; the statistics count sites in 16 bits.
inline constexpr int kMaxSequences = 201;
inline constexpr int kMaxSequenceLength = 32767;

// Sequences exactly as read: no trimming, no change of case, no check of the
// characters, so that the statistics see what the file holds.
struct SequenceSet {
  std::vector<std::string> names;      // SequenceNames: the whole header line
  std::vector<std::string> sequences;  // Sequences: the lines after it, concatenated
  bool has_dashes = false;             // HasDashes: some line of the file holds "-"

  int LastSequenceIndex() const { return static_cast<int>(sequences.size()) - 1; }
  int Count() const { return static_cast<int>(sequences.size()); }
  // L, the length of the longest sequence.
  int LongestSequenceLength() const;
};

// A file chosen by the user is FASTA (headers hold ">"); the aligner writes
// GDE (headers hold "#").
enum class SequenceFormat { kFasta, kGde };

// The set read, or the refusal of a file that is not text, holds no sequence,
// more than kMaxSequences or a sequence or line longer than
// kMaxSequenceLength: told as a warning, with no box to blame.
struct ReadOutcome {
  SequenceSet set;
  Refusals refusals;
};

// readSeqs, fed the file's bytes as they come (a file may arrive in pieces,
// from a pipe or a slow disk): every line holding the header marker anywhere
// starts a sequence and is its name (a name starting with "#" has each "#"
// turned into ">"); every other line is appended to the current sequence.
// Lines before the first header belong to no sequence and are skipped. Line
// ends may be LF, CR LF or CR. A UTF-8 byte order mark is dropped.
//
// A file that is not text is refused at the first piece that shows it, not
// read byte by byte into sequences: a UTF-16 byte order mark, a NUL byte (the
// start of a UTF-16 file without a mark tells which of the two it is), or a
// control character other than tab, line feed, vertical tab, form feed and
// carriage return. So is a file with no header, more than kMaxSequences
// sequences, or a line or sequence longer than kMaxSequenceLength. `file_name`
// names the file in the refusal of one that is not text.
class SequenceReader {
 public:
  explicit SequenceReader(SequenceFormat format, std::string file_name = {});
  // The next bytes of the file; nothing more is read once Finished().
  void Feed(std::string_view bytes);
  // The file has ended.
  void End();
  bool Finished() const { return m_finished; }
  ReadOutcome Take() { return std::move(m_out); }

 private:
  // The start of a file shows its encoding; this many bytes of it are looked
  // at together (or fewer, in a shorter file).
  static constexpr std::size_t kStartBytes = 64;

  void Refuse(std::string message);
  void RefuseNotText(bool utf16);
  void TakeStart();
  void Scan(std::string_view bytes);
  // False when the line ends the read with a refusal.
  bool TakeLine();

  SequenceFormat m_format;
  std::string m_file_name;
  char m_marker;
  ReadOutcome m_out;
  std::string m_start;  // the first bytes, until kStartBytes have come
  bool m_started = false;
  std::string m_line;  // the line being read, without its end
  bool m_after_cr = false;
  bool m_finished = false;
};

[[nodiscard]] ReadOutcome ReadSequences(std::istream& in, SequenceFormat format);
[[nodiscard]] ReadOutcome ReadSequences(std::string_view text, SequenceFormat format,
                                        std::string file_name = {});

// What the sequence pane shows: name and sequence lines of every non-empty
// sequence, each line ended by "\n".
std::string SequencesPaneText(const SequenceSet& set);

// Where the aligned sequences are written, next to the chosen file: its
// extension replaced by "gde" (x.fas and x.txt give x.gde), as the aligner
// names its own output. A name without an extension gets ".gde" added; a file
// that already ends in ".gde" gives ".aligned.gde" so that it is never
// written over.
std::string AlignedFilePathFor(std::string_view sequence_file_path);

}  // namespace maravel
