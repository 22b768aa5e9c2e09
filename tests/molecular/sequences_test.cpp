#include "molecular/sequences.h"

#include <gtest/gtest.h>

#include <fstream>

namespace maravel {
namespace {

// A refused file is told as one warning that blames no box.
Refusals Refused(const std::string& message) { return {{{}, message, Tone::kWarning}}; }

constexpr char kTooManyMessage[] =
    "The file holds more than 201 sequences. Only files with up to 201 sequences can be read.";
constexpr char kTooLongMessage[] =
    "The file holds a sequence or a line longer than 32767 characters. Only sequences of up to "
    "32767 characters can be read.";

using Names = std::vector<std::string>;

TEST(ReadSequencesTest, FastaLinesAreJoinedExactlyAsRead) {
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
  for (int i = 0; i < kMaxSequences; ++i) most += ">s\nA\n";
  const ReadOutcome at_limit = ReadSequences(most, SequenceFormat::kFasta);
  ASSERT_TRUE(at_limit.refusals.empty());
  EXPECT_EQ(at_limit.set.Count(), kMaxSequences);

  const ReadOutcome one_more = ReadSequences(most + ">s\nA\n", SequenceFormat::kFasta);
  EXPECT_EQ(one_more.refusals, Refused(kTooManyMessage));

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
  for (const char* text : {"", "ACGT\nACGA\n", "#a\nACGT\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadSequences(text, SequenceFormat::kFasta).refusals,
              Refused("No sequence was found in the file: each sequence must start with a line "
                      "holding \">\"."));
  }
  EXPECT_EQ(ReadSequences(">a\nAC\n", SequenceFormat::kGde).refusals,
            Refused("The aligner's output holds no sequence."));
}

TEST(ReadSequencesTest, ReadsTheFixtureFiles) {
  std::ifstream in(std::string(MARAVEL_TEST_DATA) + "/molecular/aligned.fas", std::ios::binary);
  ASSERT_TRUE(in);
  const ReadOutcome out = ReadSequences(in, SequenceFormat::kFasta);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(out.set.names, (Names{">s0", ">s1", ">s2", ">s3"}));
  EXPECT_EQ(out.set.sequences, (Names{"ACGTA-GT", "ACGTTAGT", "ACCTT-GA", "AC-TTAGT"}));
  EXPECT_TRUE(out.set.has_dashes);
}

TEST(SequencesPaneTextTest, ShowsNonEmptySequencesUnderTheirNames) {
  const ReadOutcome out = ReadSequences(">a\nAC\nGT\n>empty\n>b x\nTT\n", SequenceFormat::kFasta);
  ASSERT_TRUE(out.refusals.empty());
  EXPECT_EQ(SequencesPaneText(out.set), ">a\nACGT\n>b x\nTT\n");
}

TEST(AlignedFilePathForTest, ReplacesTheExtensionWithGde) {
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
