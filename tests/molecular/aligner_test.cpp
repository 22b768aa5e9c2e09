/*
 * Tests the pure helpers around running the ClustalW aligner. They cover the fixed command-line
 * arguments, the message for each kind of failure, and how the quoted line is picked from the
 * aligner's output and shortened. They also cover the bounded keeping of output, the naming of
 * per-process working folders, and reading a process's start time and PID namespace id from the
 * text the system gives.
 */
#include "molecular/aligner.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

TEST(AlignerTest, ArgumentsAreFixedAndNameNoUserFile) {
  // Input and output names are fixed files inside the working folder, so no path chosen by the
  // user reaches the command line.
  EXPECT_EQ(AlignerArguments(),
            (std::vector<std::string>{"sequences.fas", "-output=gde", "-case=upper", "-type=dna",
                                      "-outfile=sequences.gde"}));
}

TEST(AlignerTest, FailureMessages) {
  struct Case {
    AlignerFailure failure;
    int exit_code;
    const char* detail;
    const char* message;
  };
  const Case cases[] = {
      {AlignerFailure::kMissing, 0, "",
       "The aligner ClustalW (program \"clustalw\") was not found. Install it and try again. The "
       "sequences shown are unchanged."},
      {AlignerFailure::kNotStarted, 0, "Permission denied",
       "The aligner ClustalW could not be started: Permission denied. The sequences shown are "
       "unchanged."},
      {AlignerFailure::kCrashed, 0, "",
       "The aligner ClustalW stopped unexpectedly. The sequences shown are unchanged."},
      {AlignerFailure::kTimedOut, 0, "",
       "The aligner ClustalW did not finish within 300 seconds and was stopped. The sequences "
       "shown are unchanged."},
      {AlignerFailure::kExitCode, 255, "ERROR: No sequences in file. No alignment",
       "The aligner ClustalW failed (exit code 255): ERROR: No sequences in file. No alignment. "
       "The sequences shown are unchanged."},
      {AlignerFailure::kExitCode, 3, "",
       "The aligner ClustalW failed (exit code 3). The sequences shown are unchanged."},
      {AlignerFailure::kNoOutput, 0, "Only 1 sequence, cannot do multiple alignment",
       "The aligner ClustalW wrote no alignment: Only 1 sequence, cannot do multiple alignment. "
       "The sequences shown are unchanged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // 300 is the time limit passed in; it appears only in the timed-out message.
    EXPECT_EQ(AlignerFailureMessage(c.failure, c.exit_code, 300, c.detail), c.message);
  }
}

TEST(AlignerTest, LastWordsAreTheLastNonEmptyLine) {
  EXPECT_EQ(
      AlignerLastWords("\n\n CLUSTAL 2.1\n\nOnly 1 sequence, cannot do multiple alignment\n\n"),
      "Only 1 sequence, cannot do multiple alignment");
  // Surrounding blanks and a trailing "!" are dropped, so the message's own closing ". " does not
  // double the punctuation.
  EXPECT_EQ(AlignerLastWords("x\r\n  ERROR: No sequences in file. No alignment!  \r\n\r\n"),
            "ERROR: No sequences in file. No alignment");
  EXPECT_EQ(AlignerLastWords(""), "");
  EXPECT_EQ(AlignerLastWords("\n \n"), "");
  // A line longer than 200 characters keeps its first 200 and gains "...".
  EXPECT_EQ(AlignerLastWords(std::string(300, 'x')), std::string(200, 'x') + "...");
}

// ClustalW writes its errors unbuffered and its banner buffered, so the
// error line often comes first; it is the one to quote.
TEST(AlignerTest, TheErrorLineIsQuotedWhereverItStands) {
  // The ERROR line is found even though the banner follows it.
  EXPECT_EQ(
      AlignerErrorLine("\nERROR: Empty sequences found: b\n\n\n CLUSTAL 2.1 Multiple Sequence "
                       "Alignments\n\nSequence format is Pearson\n"),
      "ERROR: Empty sequences found: b");
  // Of two ERROR lines the later one is quoted, and it is preferred to the last line of the
  // output.
  EXPECT_EQ(AlignerErrorLine("a\r\n  ERROR: first\r\nERROR: Multiple sequences found with same "
                             "name (found a at least twice)!\r\nlast line\r\n"),
            "ERROR: Multiple sequences found with same name (found a at least twice)");
  // With no ERROR line this falls back to the last non-empty line.
  EXPECT_EQ(AlignerErrorLine("no error here\nOnly 1 sequence, cannot do multiple alignment\n"),
            "Only 1 sequence, cannot do multiple alignment");
  // The whole quote, prefix included, is cut to 200 characters: 7 for "ERROR: " plus 193.
  EXPECT_EQ(AlignerErrorLine("ERROR: " + std::string(300, 'x')),
            "ERROR: " + std::string(193, 'x') + "...");
}

TEST(AlignerTest, OnlyTheLastOutputIsKept) {
  std::string kept;
  KeepAlignerOutput(kept, "start\n");
  // "start\n" (6) plus kAlignerOutputKept - 3 is 3 too many, so the first 3 characters go and
  // "rt\n" leads.
  KeepAlignerOutput(kept, std::string(kAlignerOutputKept - 3, 'a'));
  EXPECT_EQ(kept.size(), kAlignerOutputKept);
  EXPECT_EQ(kept.substr(0, 3), "rt\n");
  // A single chunk longer than the limit keeps only its own tail, so nothing of the earlier output
  // survives.
  KeepAlignerOutput(kept, std::string(kAlignerOutputKept + 10, 'b') + "end");
  EXPECT_EQ(kept.size(), kAlignerOutputKept);
  EXPECT_EQ(kept.substr(kept.size() - 4), "bend");
  EXPECT_EQ(kept.find('a'), std::string::npos);
}

// A folder's name tells which process made it; no other name is taken for
// one, so that nothing but such a folder is ever removed as left behind.
TEST(AlignerTest, FolderNamesTellTheirProcess) {
  // Fields as the stem shows them: PID namespace id, process id, start time.
  const ProcessStamp owner{4026531836u, 4321, 987654321u};
  const std::string stem = AlignerFolderStem(owner);
  EXPECT_EQ(stem, "maravel-aligner-4026531836-4321-987654321-");
  EXPECT_EQ(AlignerFolderOwner(stem + "aBcDeF"), owner);
  EXPECT_EQ(AlignerFolderOwner(stem + "a1c2e3"), owner);
  // Refused: the bare stem, suffixes of 5 or 7 characters or with other characters, missing,
  // empty, zero or non-digit numbers, no dash before the suffix, another case of the prefix, and
  // another prefix.
  for (const std::string& name :
       {stem, stem + "aBcDe", stem + "aBcDeFg", stem + "aB.DeF", stem + "aB-DeF",
        std::string("maravel-aligner-aBcDeF"), std::string("maravel-aligner-1-2-aBcDeF"),
        std::string("maravel-aligner-1--2-3-aBcDeF"), std::string("maravel-aligner-1-0-3-aBcDeF"),
        std::string("maravel-aligner-x-2-3-aBcDeF"), std::string("maravel-aligner-1-2-3aBcDeF"),
        std::string("Maravel-aligner-1-2-3-aBcDeF"), std::string("other-1-2-3-aBcDeF")}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(AlignerFolderOwner(name));
  }
}

TEST(AlignerTest, ProcessStartTimeIsTheTwentySecondField) {
  const std::string fields = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 777 20 21\n";
  // The fields are counted after the last ")": pid, name and state are fields 1 to 3, the numbers
  // 1 to 18 are fields 4 to 21, so 777 is field 22.
  EXPECT_EQ(ProcessStartTime("42 (maravel)" + fields), 777u);
  // A name may hold blanks and parentheses.
  EXPECT_EQ(ProcessStartTime("42 (a (b) c) )" + fields), 777u);
  EXPECT_FALSE(ProcessStartTime("42 (maravel) S 1 2 3"));
  // Without parentheses around the name the line is not accepted.
  EXPECT_FALSE(ProcessStartTime("42 maravel S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 777"));
  EXPECT_FALSE(ProcessStartTime(""));

  // Only the exact "pid:[digits]" form gives an id.
  EXPECT_EQ(PidNamespaceId("pid:[4026531836]"), 4026531836u);
  for (const char* link : {"pid:[]", "pid:[12x]", "net:[4026531836]", "pid:[4026531836", ""}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(PidNamespaceId(link));
  }
}

}  // namespace
}  // namespace maravel
