/*
 * Checks the text that report tables produce: CellText renders one cell, CsvText and TsvText join
 * cells into records, and CsvStream hands out the same CSV one piece at a time. Formatting tests
 * compare exact strings. Quoting tests read the output back with ReadStrictCsv, so escaping is
 * checked in both directions. The streaming test counts row-generator calls to show that rows are
 * built only as pieces are taken.
 */
#include "report/data_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "support/csv_reader.h"

namespace maravel {
namespace {

// Doubles print the shortest digits that read back as the same value, so 0.1 + 0.2 keeps its
// trailing 4. Floats print at float precision: 1.0f / 3 stops at eight digits, and 16777217.0f is
// already 16777216 as a float. Very small or large values switch to exponent form, as 1.5e-07 and
// 1e+16 show, while 1e-5 stays plain.
TEST(DataTableTest, CellsKeepEveryDigitTheirPrecisionNeedsAndNoMore) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    TableCell cell;
    const char* expected;
  } cases[] = {
      {std::string("p island 1."), "p island 1."},
      {std::int64_t{-5}, "-5"},
      {std::int64_t{1} << 62, "4611686018427387904"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.25, "-0.25"},
      {0.0, "0"},
      {2.0, "2"},
      {100000.0, "100000"},
      {123456789012345.0, "123456789012345"},
      {1e-5, "0.00001"},
      {1.5e-7, "1.5e-07"},
      {1e16, "1e+16"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.33333334"},
      {16777217.0f, "16777216"},
      {3637492318208.0f, "3637492300000"},
      {1e-8f, "1e-08"},
      {std::nan(""), "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {static_cast<float>(-kInf), "-Infinity"},
  };
  for (const auto& c : cases) {
    // The case table has no names, so each failure is labelled with its expected text.
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CellText(c.cell), c.expected);
  }
  // The second argument is the decimal separator; integers have no point to replace, so 1000 is
  // unchanged.
  EXPECT_EQ(CellText(-0.25, ','), "-0,25");
  EXPECT_EQ(CellText(std::int64_t{1000}, ','), "1000");
}

// Every double and every float reads back as itself, however large or small,
// and a float never needs more than nine significant digits.
TEST(DataTableTest, NumbersReadBackExactly) {
  // A fixed seed makes every run draw the same values, so any failure repeats.
  std::mt19937_64 engine(20240517);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  // Exponents down to -320 reach subnormal doubles, which must round-trip too.
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::ldexp(mantissa(engine), exponent(engine));
    const std::string text = CellText(value);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    const auto single = static_cast<float>(value);
    const std::string single_text = CellText(single);
    ASSERT_EQ(std::strtof(single_text.c_str(), nullptr), single) << single_text;
    std::string digits;
    // Only the mantissa's significant digits are counted: leading zeros, sign and point are
    // skipped, then trailing zeros are dropped, so "0.0012500" counts as 125, three digits.
    for (char c : single_text.substr(0, single_text.find('e'))) {
      if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits.push_back(c);
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    ASSERT_LE(digits.size(), 9u) << single_text;
  }
}

// Some cells need CSV quoting (comma, quote, CR LF) and others must stay bare (tab, surrounding
// spaces, empty).
DataTable Awkward() {
  DataTable table({"name", "x, y", "value"});
  table.AddRow({std::string("plain"), std::string("a,b"), 0.5});
  table.AddRow({std::string("say \"hi\""), std::string("two\r\nlines"), std::int64_t{3}});
  table.AddRow({std::string("tab\there"), std::string(" spaced "), -1.25});
  table.AddRow({std::string(), std::string("\"quoted\""), std::string("n/a")});
  return table;
}

// Only fields with a comma, quote or line break are quoted, and inner quotes are doubled.
TEST(DataTableTest, CsvQuotesOnlyWhatMustBeQuotedAndEndsEveryRecordWithCrLf) {
  const std::string csv = CsvText(Awkward());
  EXPECT_EQ(csv,
            "name,\"x, y\",value\r\n"
            "plain,\"a,b\",0.5\r\n"
            "\"say \"\"hi\"\"\",\"two\r\nlines\",3\r\n"
            "tab\there, spaced ,-1.25\r\n"
            ",\"\"\"quoted\"\"\",n/a\r\n");
  const auto records = ReadStrictCsv(csv);
  ASSERT_TRUE(records);
  EXPECT_EQ(*records, (CsvRecords{{"name", "x, y", "value"},
                                  {"plain", "a,b", "0.5"},
                                  {"say \"hi\"", "two\r\nlines", "3"},
                                  {"tab\there", " spaced ", "-1.25"},
                                  {"", "\"quoted\"", "n/a"}}));
}

// TSV ends records with a bare LF, quotes the tab field rather than the comma fields, and writes
// numbers with the given separator.
TEST(DataTableTest, TsvPastesIntoColumnsInTheLocalesNumbers) {
  EXPECT_EQ(TsvText(Awkward(), ','),
            "name\tx, y\tvalue\n"
            "plain\ta,b\t0,5\n"
            "\"say \"\"hi\"\"\"\t\"two\r\nlines\"\t3\n"
            "\"tab\there\"\t spaced \t-1,25\n"
            "\t\"\"\"quoted\"\"\"\tn/a\n");
  // Read back with a tab delimiter and LF record ends, the quoted tab field returns whole.
  const auto records = ReadStrictCsv(TsvText(Awkward()), '\t', "\n");
  ASSERT_TRUE(records);
  EXPECT_EQ((*records)[3][0], "tab\there");
  // Nothing to copy before there are rows.
  EXPECT_EQ(TsvText(DataTable({"gen.", "p"})), "");
  EXPECT_EQ(TsvText(DataTable()), "");
}

// A table whose rows are made as it is written gives the same bytes as the
// whole text, a block of rows a piece, and makes no row before it is written.
TEST(DataTableTest, ALargeTableIsWrittenInPiecesWithoutBeingHeld) {
  int made = 0;
  const std::int64_t rows = 10000;
  DataTable table({"gen.", "p"}, rows, [&made](std::int64_t row) {
    ++made;
    return TableRow{row, 1.0 / static_cast<double>(row + 1)};
  });
  const std::string whole = CsvText(table);
  EXPECT_EQ(made, rows);
  made = 0;
  auto stream = CsvStream(table);
  // 10000 rows at 4096 per block make three blocks, plus the header piece.
  EXPECT_EQ(stream->PieceCount(), 4);
  EXPECT_EQ(stream->NextPiece(), "gen.,p\r\n");
  EXPECT_EQ(made, 0);
  const std::string block = stream->NextPiece();
  EXPECT_EQ(made, 4096);
  EXPECT_TRUE(block.starts_with("0,1\r\n1,0.5\r\n2,0.3333333333333333\r\n"));
  // WholeReport drains the remaining pieces, so the pieces joined equal the whole text.
  EXPECT_EQ("gen.,p\r\n" + block + WholeReport(*stream), whole);
  EXPECT_TRUE(stream->AtEnd());
  EXPECT_EQ(stream->PiecesDone(), 4);
  const auto records = ReadStrictCsv(whole);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), static_cast<std::size_t>(rows) + 1);
  // The last row, 9999, has p = 1 / 10000, printed shortest as 0.0001.
  EXPECT_EQ(records->back(), (std::vector<std::string>{"9999", "0.0001"}));

  // A table without rows is its header alone.
  EXPECT_EQ(CsvText(DataTable({"gen.", "p"}, 0, nullptr)), "gen.,p\r\n");
  EXPECT_EQ(WholeReport(*CsvStream(DataTable({"gen."}))), "gen.\r\n");
}

}  // namespace
}  // namespace maravel
