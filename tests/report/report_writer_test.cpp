/*
 * Checks ReportWriter, which builds report bytes line by line. Each Write appends text or a number
 * and then a separator. kDirect adds nothing, kNextZone pads with blanks to the start of the next
 * 14-column zone, and kEndLine adds CRLF and resets the column. Numbers are written as
 * FormatPrintNumber writes them, with the separator given to the constructor. TakeBytes hands over
 * and empties the buffer but keeps the column count, so padding stays right across pieces.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace maravel {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Joins by appending: GCC 12 gives a false -Wrestrict warning on "literal" + std::string.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// The label's own trailing blank and the number's sign blank make two blanks before the 10.
TEST(ReportWriterTest, DirectNumberHasItsSignBlankAndATrailingBlank) {
  ReportWriter w;
  w.Write("Number of populations : ", Sep::kDirect);
  w.Write(std::int16_t{10}, Sep::kEndLine);
  EXPECT_EQ(w.Bytes(), "Number of populations :  10 \r\n");
}

// After "ab" is taken the column is still 2, so "c" ends at column 3 and 11 blanks reach column
// 14.
TEST(ReportWriterTest, TakingTheBytesKeepsTheColumn) {
  ReportWriter w;
  w.Write("ab", Sep::kDirect);
  EXPECT_EQ(w.TakeBytes(), "ab");
  w.Write("c", Sep::kNextZone);
  w.Write("d", Sep::kEndLine);
  EXPECT_EQ(w.TakeBytes(), Cat({"c", Blanks(11), "d\r\n"}));
  EXPECT_EQ(w.Bytes(), "");
}

TEST(ReportWriterTest, NextZoneMovesToTheStartOfTheFollowingZone) {
  ReportWriter w;
  w.Write("Initial frequency of p : ", Sep::kNextZone);
  w.Write(0.5, Sep::kEndLine);
  // The label is 25 columns long, so zone 3 (column 29) starts after three blanks.
  EXPECT_EQ(w.Bytes(), Cat({"Initial frequency of p : ", Blanks(3), " 0.5 \r\n"}));
}

// Six zones of 14 columns make 84 columns, plus 2 bytes for CRLF.
TEST(ReportWriterTest, SixItemsEachFollowedByNextZoneFillTheLineToColumn85) {
  ReportWriter w;
  for (const char* heading : {"pop.", "gen.", "p", "d", "h", "r"}) {
    w.Write(heading, Sep::kNextZone);
  }
  w.EndLine();
  const std::string expected = Cat({"pop.", Blanks(10), "gen.", Blanks(10), "p", Blanks(13), "d",
                                    Blanks(13), "h", Blanks(13), "r", Blanks(13), "\r\n"});
  EXPECT_EQ(w.Bytes(), expected);
  EXPECT_EQ(w.Bytes().size(), 84u + 2u);
}

// The padding is 14 minus the column modulo 14. Text ending exactly on a zone boundary, the empty
// text included, is padded by a full 14 blanks, never by none.
TEST(ReportWriterTest, NextZoneAlwaysMovesByOneToFourteenColumns) {
  struct Case {
    std::string text;
    std::size_t blanks;
  };
  const Case cases[] = {
      {"", 14},
      {"a", 13},
      {std::string(13, 'x'), 1},
      {std::string(14, 'x'), 14},
      {std::string(15, 'x'), 13},
      {std::string(27, 'x'), 1},
      {std::string(28, 'x'), 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    ReportWriter w;
    w.Write(c.text, Sep::kNextZone);
    EXPECT_EQ(w.Bytes(), Cat({c.text, Blanks(c.blanks)}));
  }
}

// A kNextZone pad keeps the next Write on the same line, and a pad left at the end of a line stays
// before the CRLF.
TEST(ReportWriterTest, ALineEndingInNextZoneContinuesWithTheNextWrite) {
  ReportWriter w;
  w.Write("a", Sep::kNextZone);
  w.Write("b", Sep::kEndLine);
  w.EndLine();
  w.Write("c", Sep::kNextZone);
  w.EndLine();
  EXPECT_EQ(w.Bytes(), Cat({"a", Blanks(13), "b\r\n\r\nc", Blanks(13), "\r\n"}));
}

// A heading written with kDirect and then an empty string with kNextZone pads just as the heading
// with kNextZone would. In the data row, " 1 " plus 11 blanks fills the first zone. FormatNumber
// results are plain strings and get no sign blanks. h is computed in float and rounds to 0.4500.
TEST(ReportWriterTest, DriftHeaderAndDataRowByteForByte) {
  ReportWriter w;
  w.Write("Drift", Sep::kEndLine);
  w.Write("Number of populations : ", Sep::kDirect);
  w.Write(std::int16_t{2}, Sep::kEndLine);
  w.Write("Number of generations : ", Sep::kDirect);
  w.Write(std::int16_t{100}, Sep::kEndLine);
  w.Write("Initial frequency of p : ", Sep::kNextZone);
  w.Write(0.5, Sep::kEndLine);
  w.EndLine();
  w.EndLine();
  for (const char* heading : {"pop.", "gen.", "p", "d", "h", "r"}) {
    w.Write(heading, Sep::kDirect);
    w.Write("", Sep::kNextZone);
  }
  w.EndLine();
  const float d = 0.25f;
  const float r = 0.3f;
  w.Write(std::int32_t{1}, Sep::kDirect);
  w.Write("", Sep::kNextZone);
  w.Write(std::int16_t{7}, Sep::kDirect);
  w.Write("", Sep::kNextZone);
  w.Write(FormatNumber(0.475, "0.000000"), Sep::kDirect);
  w.Write("", Sep::kNextZone);
  w.Write(FormatNumber(d, "0.0000"), Sep::kDirect);
  w.Write("", Sep::kNextZone);
  w.Write(FormatNumber(1 - (r + d), "0.0000"), Sep::kDirect);
  w.Write("", Sep::kNextZone);
  w.Write(FormatNumber(r, "0.0000"), Sep::kDirect);
  w.Write("", Sep::kNextZone);
  w.EndLine();

  const std::string expected =
      "Drift\r\n"
      "Number of populations :  2 \r\n"
      "Number of generations :  100 \r\n"
      "Initial frequency of p :     0.5 \r\n"
      "\r\n"
      "\r\n"
      "pop.          gen.          p             d             h             r             \r\n"
      " 1             7            0.475000      0.2500        0.4500        0.3000        \r\n";
  EXPECT_EQ(w.Bytes(), expected);
}

// With kDirect no zone is padded even when column 14 is passed. The 17 columns of the numbers
// leave 11 blanks to reach column 28.
TEST(ReportWriterTest, BareNumbersOfEveryKindAndTheDecimalSeparator) {
  ReportWriter w(',');
  w.Write(0, Sep::kDirect);
  w.Write(-0.25, Sep::kDirect);
  w.Write(0.1f, Sep::kDirect);
  w.Write(NumberItem(std::int32_t{-5}), Sep::kNextZone);
  w.Write("x", Sep::kEndLine);
  EXPECT_EQ(w.Bytes(), Cat({" 0 -0,25  0,1 -5 ", Blanks(11), "x\r\n"}));
}

// The column is counted from the last line break inside the string, so "ab" needs 12 blanks.
TEST(ReportWriterTest, AStringWithItsOwnLineBreakRestartsTheColumn) {
  ReportWriter w;
  w.Write("first\r\nab", Sep::kNextZone);
  w.EndLine();
  EXPECT_EQ(w.Bytes(), Cat({"first\r\nab", Blanks(12), "\r\n"}));
}

}  // namespace
}  // namespace maravel
