/*
 * Tests the reading of sequence files: ReadSequences takes a whole text or stream, while
 * SequenceReader takes the same bytes in pieces through Feed, then End, then Take, and must give
 * the same outcome. FASTA headers are lines holding ">", GDE headers start with "#", and every "#"
 * in a header becomes ">". A file is refused with one warning when it has no header, goes past the
 * count or length limits, or is not text; the messages about non-text files name the given path.
 * SequencesPaneText and AlignedFilePathFor are checked on small cases.
 */
#include "molecular/sequences.h"

#include <gtest/gtest.h>

#include <fstream>

namespace maravel {
namespace {

// A refused file is told as one warning that blames no box.
Refusals Refused(const std::string& message) { return {{{}, message, Tone::kWarning}}; }

// These texts spell out the limits that the tests below reach through kMaxSequences and
// kMaxSequenceLength.
constexpr char kTooManyMessage[] =
    "The file holds more than 201 sequences. Only files with up to 201 sequences can be read.";
constexpr char kTooLongMessage[] =
    "The file holds a sequence or a line longer than 32767 characters. Only sequences of up to "
    "32767 characters can be read.";

using Names = std::vector<std::string>;

TEST(ReadSequencesTest, FastaLinesAreJoinedExactlyAsRead) {
  // A sequence starts only at a line holding ">", wherever the mark stands, so the first line is
  // skipped and "seq2 >x" is a name; "\r\n", a bare "\r" and "\n" all end lines, and the last line
  // needs no line end.
  const ReadOutcome out = ReadSequences(
      "not part of any sequence\n"
      ">seq1 first\r\n"
      "ACGT\r\n"
      "\r\n"
      "acgN \r\n"
      "seq2 >x\r"
      "TT\r"
      ">seq3\n"
      ">seq4\n"
      "GG",
      SequenceFormat::kFasta);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(out.set.names, (Names{">seq1 first", "seq2 >x", ">seq3", ">seq4"}));
  // No trimming, no change of case; an empty line adds nothing; a header with
  // no lines after it keeps an empty sequence.
  EXPECT_EQ(out.set.sequences, (Names{"ACGTacgN ", "TT", "", "GG"}));
  // Four sequences give a last index of 3; the longest is "ACGTacgN " at 9 characters, with its
  // trailing space counted.
  EXPECT_EQ(out.set.LastSequenceIndex(), 3);
  EXPECT_EQ(out.set.LongestSequenceLength(), 9);
  EXPECT_FALSE(out.set.has_dashes);
}

TEST(ReadSequencesTest, AnyLineWithADashMarksTheFileAligned) {
  struct Case {
    const char* text;
    bool has_dashes;
  };
  const Case cases[] = {
      {">a\nACGT\n>b\nACGA\n", false},
      {">a\nAC-T\n>b\nACGA\n", true},
      {">a-1\nACGT\n>b\nACGA\n", true},             // a dash in a header counts
      {"-- notes --\n>a\nACGT\n>b\nACGA\n", true},  // also in a skipped line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ReadOutcome out = ReadSequences(c.text, SequenceFormat::kFasta);
    ASSERT_TRUE(out.refusals.empty());
    EXPECT_EQ(out.set.has_dashes, c.has_dashes);
  }
}

TEST(ReadSequencesTest, GdeHeadersUseHashesWhichBecomeGreaterThanSigns) {
  // In GDE a line starting with ">" is sequence text, so it is appended to the second sequence.
  const ReadOutcome out =
      ReadSequences("#seq#1\nACGT-A\nCC\n#seq2\nACG--A\nCC\n>not a header\n", SequenceFormat::kGde);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(out.set.names, (Names{">seq>1", ">seq2"}));
  EXPECT_EQ(out.set.sequences, (Names{"ACGT-ACC", "ACG--ACC>not a header"}));
  // A FASTA header that starts with "#" is renamed the same way.
  const ReadOutcome fasta = ReadSequences("#x >y#\nAC\n", SequenceFormat::kFasta);
  ASSERT_TRUE(fasta.refusals.empty());
  EXPECT_EQ(fasta.set.names, (Names{">x >y>"}));
}

TEST(ReadSequencesTest, LimitsAreReachableAndThenRefused) {
  std::string most;
  // kMaxSequences sequences are still read; one more is refused.
  for (int i = 0; i < kMaxSequences; ++i) most += ">s\nA\n";
  const ReadOutcome at_limit = ReadSequences(most, SequenceFormat::kFasta);
  ASSERT_TRUE(at_limit.refusals.empty());
  EXPECT_EQ(at_limit.set.Count(), kMaxSequences);

  const ReadOutcome one_more = ReadSequences(most + ">s\nA\n", SequenceFormat::kFasta);
  EXPECT_EQ(one_more.refusals, Refused(kTooManyMessage));

  // Two halves and one "A" make 16383 + 16383 + 1 = 32767 characters, exactly kMaxSequenceLength;
  // one more "C" gets the file refused.
  const std::string half(kMaxSequenceLength / 2, 'A');  // 16383
  const std::string longest = ">s\n" + half + "\n" + half + "\nA\n";
  const ReadOutcome at_length = ReadSequences(longest, SequenceFormat::kFasta);
  ASSERT_TRUE(at_length.refusals.empty());
  EXPECT_EQ(at_length.set.LongestSequenceLength(), kMaxSequenceLength);

  const ReadOutcome too_long = ReadSequences(longest + "C\n", SequenceFormat::kFasta);
  EXPECT_EQ(too_long.refusals, Refused(kTooLongMessage));

  // One endless line is refused without being read whole.
  const ReadOutcome endless =
      ReadSequences(">s\n" + std::string(5'000'000, 'A'), SequenceFormat::kFasta);
  EXPECT_EQ(endless.refusals, Refused(kTooLongMessage));
}

TEST(ReadSequencesTest, AFileWithoutHeadersIsRefused) {
  // The empty text, text without any ">" and a "#" line in FASTA all count as having no header; in
  // GDE a ">" line is no header either.
  for (const char* text : {"", "ACGT\nACGA\n", "#a\nACGT\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadSequences(text, SequenceFormat::kFasta).refusals,
              Refused("No sequence was found in the file: each sequence must start with a line "
                      "holding \">\"."));
  }
  EXPECT_EQ(ReadSequences(">a\nAC\n", SequenceFormat::kGde).refusals,
            Refused("The aligner's output holds no sequence."));
}

// A file comes in pieces of any size (a pipe, a slow disk): the set read is
// the same, whatever the cuts, line ends and marks split between two pieces.
TEST(ReadSequencesTest, PiecesReadAsTheWholeFile) {
  // The texts hold a byte-order mark, mixed line ends and empty lines; a sequence exactly at the
  // length limit followed by "\r\n"; one a character over the limit; a file with no header; and
  // only the first two bytes of a mark.
  const std::string texts[] = {
      "\xEF\xBB\xBFnotes\r\n>a 1\r\nAC\r\n\r\nGT\r>b\rTT\n\n>c\nAC-T",
      ">a\n" + std::string(kMaxSequenceLength, 'A') + "\r\n>b\r\nC\r\n",
      ">a\n" + std::string(kMaxSequenceLength, 'A') + "C\n",
      "ACGT\n",
      "\xEF\xBB",
  };
  for (const std::string& text : texts) {
    const ReadOutcome whole = ReadSequences(text, SequenceFormat::kFasta);
    // Pieces of 1 to 3 bytes split "\r\n" and the three-byte mark, 63 to 65 fall on either side of
    // 64, and 4096 is a larger cut.
    for (const std::size_t size : {1, 2, 3, 63, 64, 65, 4096}) {
      SCOPED_TRACE(text.substr(0, 20) + " in pieces of " + std::to_string(size));
      SequenceReader reader(SequenceFormat::kFasta);
      for (std::size_t at = 0; at < text.size(); at += size) {
        reader.Feed(std::string_view(text).substr(at, size));
      }
      // End closes the input, so a final line without a line end, as in "AC-T", is kept; Take then
      // hands over the outcome.
      reader.End();
      const ReadOutcome pieces = reader.Take();
      EXPECT_EQ(pieces.set.names, whole.set.names);
      EXPECT_EQ(pieces.set.sequences, whole.set.sequences);
      EXPECT_EQ(pieces.set.has_dashes, whole.set.has_dashes);
      EXPECT_EQ(pieces.refusals, whole.refusals);
    }
  }
  // The mark and the "notes" line before the first header are dropped, "AC" and "GT" around an
  // empty line make "ACGT", and bare "\r" line ends separate "GT", ">b" and "TT".
  const ReadOutcome first = ReadSequences(texts[0], SequenceFormat::kFasta);
  EXPECT_EQ(first.set.names, (Names{">a 1", ">b", ">c"}));
  EXPECT_EQ(first.set.sequences, (Names{"ACGT", "TT", "AC-T"}));
}

// UTF-8, with or without its mark, is text; a mark is no part of a name.
TEST(ReadSequencesTest, Utf8IsReadAndItsMarkDropped) {
  // Tab, form feed and vertical tab stay in names and sequences, and the byte \xE9 on its own is
  // kept as it is.
  const ReadOutcome out = ReadSequences(
      "\xEF\xBB\xBF>s\xC3\xA9q 1\tx\f\n\x0B"
      "ACGT\n>s\xE9q 2\nACGA\n",
      SequenceFormat::kFasta);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(out.set.names, (Names{">s\xC3\xA9q 1\tx\f", ">s\xE9q 2"}));
  EXPECT_EQ(out.set.sequences, (Names{"\x0B"
                                      "ACGT",
                                      "ACGA"}));
}

TEST(ReadSequencesTest, FilesThatAreNotTextAreRefused) {
  const std::string not_text = "The file /d/x.fas is not a text file of sequences.";
  const std::string utf16 =
      "The file /d/x.fas is not a text file of sequences: it is written in UTF-16. Save it as "
      "plain text (UTF-8) and open it again.";
  const std::string ascii = ">s1\nACGT\n>s2\nACGA\n";
  // Putting a NUL after or before each ASCII byte gives little- and big-endian UTF-16 of the same
  // text.
  std::string utf16le;
  std::string utf16be;
  for (const char c : ascii) {
    utf16le += std::string{c, '\0'};
    utf16be += std::string{'\0', c};
  }
  // UTF-16 is recognised with or without its mark, even from a mark and one byte; a NUL anywhere,
  // other control bytes, escape sequences and DEL make a file not text, whatever the rest looks
  // like.
  const std::pair<std::string, std::string> cases[] = {
      {"\xFF\xFE" + utf16le, utf16},
      {"\xFE\xFF" + utf16be, utf16},
      {utf16le, utf16},
      {utf16be, utf16},
      {"\xFF\xFE>", utf16},
      {std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                   20),
       not_text},
      {ascii + std::string(100, 'A') + std::string(1, '\0') + "\n", not_text},
      {">s1\nAC\x01GT\n", not_text},
      {">s1 \x1B[31mred\x1B[0m\nACGT\n", not_text},
      {">s1\nACGT\x7F\n", not_text},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text.substr(0, 12));
    // The third argument is the path that the messages name.
    EXPECT_EQ(ReadSequences(text, SequenceFormat::kFasta, "/d/x.fas").refusals, Refused(message));
  }
  // For GDE the messages name the aligner's output instead of a path.
  EXPECT_EQ(ReadSequences(utf16le, SequenceFormat::kGde).refusals,
            Refused("The aligner's output is not a text file of sequences: it is written in "
                    "UTF-16. Save it as plain text (UTF-8) and open it again."));
  EXPECT_EQ(ReadSequences(std::string("#a\n\0\n", 5), SequenceFormat::kGde).refusals,
            Refused("The aligner's output is not a text file of sequences."));

  // Refused with the first piece that shows it, before the rest of the file comes.
  SequenceReader reader(SequenceFormat::kFasta, "/d/x.fas");
  // 64 NUL bytes are enough: the reader finishes before End is called.
  reader.Feed(std::string(64, '\0'));
  EXPECT_TRUE(reader.Finished());
  EXPECT_EQ(reader.Take().refusals, Refused(not_text));
}

TEST(ReadSequencesTest, ReadsTheFixtureFiles) {
  // MARAVEL_TEST_DATA gives the folder of fixture files, and binary mode passes the bytes to the
  // reader unchanged.
  std::ifstream in(std::string(MARAVEL_TEST_DATA) + "/molecular/aligned.fas", std::ios::binary);
  ASSERT_TRUE(in);
  const ReadOutcome out = ReadSequences(in, SequenceFormat::kFasta);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(out.set.names, (Names{">s0", ">s1", ">s2", ">s3"}));
  EXPECT_EQ(out.set.sequences, (Names{"ACGTA-GT", "ACGTTAGT", "ACCTT-GA", "AC-TTAGT"}));
  EXPECT_TRUE(out.set.has_dashes);
}

TEST(SequencesPaneTextTest, ShowsNonEmptySequencesUnderTheirNames) {
  // ">empty" has no sequence and is left out; "AC" and "GT" show joined, and each name and
  // sequence sits on a line ending in "\n".
  const ReadOutcome out = ReadSequences(">a\nAC\nGT\n>empty\n>b x\nTT\n", SequenceFormat::kFasta);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(SequencesPaneText(out.set), ">a\nACGT\n>b x\nTT\n");
}

TEST(AlignedFilePathForTest, ReplacesTheExtensionWithGde) {
  // Only a dot after the last "/" that is not the first character of that part starts an
  // extension, and a chosen ".gde" file gets ".aligned.gde" so that the result differs from it.
  const std::pair<const char*, const char*> cases[] = {
      {"/d/x.fas", "/d/x.gde"},
      {"/d/x.txt", "/d/x.gde"},
      {"/d/x.fa", "/d/x.gde"},  // not "/d/xgde": the aligner names it x.gde too
      {"/d/x.y.fasta", "/d/x.y.gde"},
      {"/d/a b'c.fas", "/d/a b'c.gde"},
      {"/d/ab", "/d/ab.gde"},  // shorter than three characters, no extension
      {"x", "x.gde"},
      {"/d.v/ab", "/d.v/ab.gde"},  // a dot in a folder name is no extension
      {"/d/.fas", "/d/.fas.gde"},  // nor is the dot of a hidden file
      {"/d/x.", "/d/x.gde"},
      {"/d/x.gde", "/d/x.aligned.gde"},  // never the chosen file itself
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(AlignedFilePathFor(input), expected);
  }
}

}  // namespace
}  // namespace maravel
