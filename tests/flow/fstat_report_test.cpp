/*
 * Checks the text report of an F statistics run. The report opens with a header of the run's
 * parameters, then gives one line per locus and generation; the first seven columns are padded to
 * 14 characters, and every number uses the decimal separator passed in. The tests also cover the
 * size check that refuses very long reports, and the stream that hands a report out as a header
 * piece and then blocks of lines whose concatenation equals the whole report.
 */
#include "flow/fstat_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace maravel {
namespace {

// Pads a column to 14 characters. The text must be at most 14 characters long.
std::string Zone(const std::string& text) { return text + std::string(14 - text.size(), ' '); }

// StartFStat sizes the arrays, then chosen values are written at each Entry(g, i) so that the
// report's figures are known in advance. For example, g = 2 gives HI = 0.275, FIT = 1 - 1.1/2 =
// 0.45 and FST = 1 - 1/6 ≈ 0.833333.
FStatState TwoGenerations() {
  FStatParameters p;
  p.loci = 2;
  p.size = 10;
  p.m = 0.1f;
  p.p0 = 0.5;
  p.f = -0.1;
  p.generations = 2;
  p.populations = 200;
  p.plotted = 20;
  FStatState state;
  StartFStat(state, p);
  for (int g = 1; g <= 2; ++g) {
    for (int i = 0; i < 2; ++i) {
      const std::size_t e = state.Entry(g, i);
      state.HI[e] = 0.55 / g;
      state.HS[e] = 0.5 / g;
      state.HT[e] = 0.5;
      state.FIS[e] = -0.1;
      state.FIT[e] = 1 - 1.1 / g;
      state.FST[e] = 1 - 1.0 / (3 * g);
    }
  }
  return state;
}

TEST(FStatReportTest, ParametersThenOneLinePerLocusAndGeneration) {
  const FStatState state = TwoGenerations();
  std::string expected =
      "F statistics\r\n"
      "Number of nuclear loci :  2 \r\n"
      "Population size :  10 \r\n"
      "Number of populations :  200 \r\n"
      "Generations to run :  2 \r\n"
      "m :  0.1 \r\n"
      "f : -0.1 \r\n"
      "Initial frequency :  0.5 \r\n"
      "\r\n" +
      Zone("locus") + Zone("gen.") + Zone("HI") + Zone("HS") + Zone("HT") + Zone("Fis") +
      Zone("Fit") + "Fst\r\n";
  // Rows run locus by locus with generations inside. Generation 0 is not printed, counts are
  // padded with a space on each side, and values have six decimals.
  const char* rows[][8] = {
      {" 1 ", " 1 ", "0.550000", "0.500000", "0.500000", "-0.100000", "-0.100000", "0.666667"},
      {" 1 ", " 2 ", "0.275000", "0.250000", "0.500000", "-0.100000", "0.450000", "0.833333"},
      {" 2 ", " 1 ", "0.550000", "0.500000", "0.500000", "-0.100000", "-0.100000", "0.666667"},
      {" 2 ", " 2 ", "0.275000", "0.250000", "0.500000", "-0.100000", "0.450000", "0.833333"},
  };
  for (const auto& row : rows) {
    for (int k = 0; k < 7; ++k) expected += Zone(row[k]);
    expected += std::string(row[7]) + "\r\n";
  }
  EXPECT_EQ(FStatReport(state, '.'), expected);

  // The locale's separator in every number.
  const std::string comma = FStatReport(state, ',');
  // A comma replaces the point in the header values and in the table values alike.
  EXPECT_NE(comma.find("m :  0,1 \r\n"), std::string::npos);
  EXPECT_NE(comma.find("0,833333\r\n"), std::string::npos);

  // A state that was never started gives an empty report.
  EXPECT_EQ(FStatReport(FStatState{}, '.'), "");
}

TEST(FStatReportTest, VeryLongRunsAreNotWritten) {
  FStatState state;
  state.run.loci = 1000;
  state.run.generations = 1000;
  // The limit is loci × generations of 1000000: 1000 × 1000 passes and 1000 × 1001 is refused. The
  // refusal is a warning that names no box.
  EXPECT_TRUE(CheckFStatReportSize(state).empty());
  state.run.generations = 1001;
  const Refusals refused = CheckFStatReportSize(state);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].message,
            "Too much data to save: loci x generations cannot be over 1000000.");
  EXPECT_EQ(refused[0].tone, Tone::kWarning);
  EXPECT_TRUE(refused[0].boxes.empty());
}

// A long report goes to disk a block of lines at a time.
TEST(FStatReportTest, TheStreamHandsOutTheHeaderThenBlocksOfLines) {
  // 3 loci × 2000 generations give 6000 table lines, so the stream yields a header piece, a block
  // of 4096 lines and a last block of 1904 lines.
  FStatParameters p;
  p.loci = 3;
  p.size = 2;
  p.m = 0.5f;
  p.p0 = 0.5;
  p.generations = 2000;
  p.populations = 2;
  FStatState state;
  Random random;
  random.SetFixedSeed(3);
  RunFStat(state, random, p);
  const std::unique_ptr<ReportStream> stream = FStatReportStream(state, '.');
  EXPECT_EQ(stream->PieceCount(), 3);  // 6000 lines in blocks of 4096
  std::string joined;
  std::vector<std::size_t> sizes;
  while (!stream->AtEnd()) {
    const std::string piece = stream->NextPiece();
    sizes.push_back(piece.size());
    joined += piece;
  }
  // The pieces joined must equal the report built in one go.
  EXPECT_EQ(joined, FStatReport(state, '.'));
  ASSERT_EQ(sizes.size(), 3u);
  // Dividing each block's bytes by its line count gives the line width, which is equal in both
  // blocks when every line has the same width.
  EXPECT_EQ(sizes[1] / 4096, sizes[2] / (6000 - 4096));  // whole lines of one width
}

}  // namespace
}  // namespace maravel
