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

// The set read, or the refusal of a file that holds no sequence, more than
// kMaxSequences or a sequence or line longer than kMaxSequenceLength: told as
// a warning, with no box to blame.
struct ReadOutcome {
  SequenceSet set;
  Refusals refusals;
};

// readSeqs: every line holding the header marker anywhere starts a sequence
// and is its name (a name starting with "#" has each "#" turned into ">");
// every other line is appended to the current sequence. Lines before the first
// header belong to no sequence and are skipped. Line ends may be LF, CR LF or
// CR. A file with no header, more than kMaxSequences sequences, or a line or
// sequence longer than kMaxSequenceLength is refused.
[[nodiscard]] ReadOutcome ReadSequences(std::istream& in, SequenceFormat format);

// ReadSequences a few lines a step, for a reader that shows progress and can
// stop: the outcome is complete once Finished().
class SequenceReader {
 public:
  static constexpr int kLinesPerStep = 16;

  SequenceReader(std::istream& in, SequenceFormat format);
  bool Finished() const { return m_finished; }
  void Step();
  ReadOutcome Take() { return std::move(m_out); }

 private:
  void Refuse(std::string message);
  // False when the line ends the read with a refusal.
  bool TakeLine(bool too_long);

  std::istream& m_in;
  SequenceFormat m_format;
  char m_marker;
  ReadOutcome m_out;
  std::string m_line;
  bool m_finished = false;
};
[[nodiscard]] ReadOutcome ReadSequences(std::string_view text, SequenceFormat format);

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
