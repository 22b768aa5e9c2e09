/*
 * Tests the text reports written from a drift state. Each report has a header giving the run's
 * populations, generations and starting p, then column titles, then one CRLF row per population
 * and generation in 14-column zones, with a blank line after each population. The full,
 * final-generation and selected-generation reports are checked byte for byte on a hand-made state
 * and on a seeded run. Other tests cover the decimal-separator option, the piecewise stream form,
 * and that an empty state produces nothing. The last two tests cover how a typed generation is
 * parsed, rounded and checked against the run's length.
 */
#include "drift/drift_report.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/random.h"
#include "drift/drift_engine.h"
#include "support/drift_run.h"

namespace maravel {
namespace {

const std::string kHeader =
    "Drift\r\n"
    "Number of populations :  2 \r\n"
    "Number of generations :  2 \r\n"
    "Initial frequency of p :     0.5 \r\n"
    "\r\n"
    "\r\n"
    "pop.          gen.          p             d             h             r\r\n";

// Two populations over two generations with values chosen by hand; h is
// computed in single precision (0.21875 rounds up to 0.2188).
DriftState HandMadeState() {
  DriftState state;
  state.run.populations = 2;
  state.run.generations = 2;
  state.run.initial_frequency = 0.5;
  // The arrays are laid out generation by generation: the first two entries are generation 0 of
  // each population and are never printed. Entries 2 and 3 are generation 1 of populations 1 and
  // 2.
  const double p[] = {0.5, 0.5, 0.55, 0.4, 0.6, 0.125};
  const float d[] = {0, 0, 0.3f, 0.16f, 0.36f, 0.015625f};
  // The expected h column equals 1 - d - r, for example 1 - 0.3 - 0.2 = 0.5.
  const float r[] = {0, 0, 0.2f, 0.36f, 0.16f, 0.765625f};
  state.DriftFrequency.assign(std::begin(p), std::end(p));
  state.DriftDominantFrequency.assign(std::begin(d), std::end(d));
  state.DriftRecessiveFrequency.assign(std::begin(r), std::end(r));
  return state;
}

// Six fields, each starting a 14-column zone, and blanks up to column 85.
const std::string kRow11 =
    " 1             1            0.550000      0.3000        0.5000        0.2000        \r\n";
const std::string kRow12 =
    " 1             2            0.600000      0.3600        0.4800        0.1600        \r\n";
const std::string kRow21 =
    " 2             1            0.400000      0.1600        0.4800        0.3600        \r\n";
const std::string kRow22 =
    " 2             2            0.125000      0.0156        0.2188        0.7656        \r\n";

TEST(DriftReportTest, ThreeReportsByteForByte) {
  const DriftState state = HandMadeState();
  // The full report holds each population's generations 1 to G, each population followed by a
  // blank line.
  EXPECT_EQ(DriftAllValuesReport(state),
            kHeader + kRow11 + kRow12 + "\r\n" + kRow21 + kRow22 + "\r\n");
  EXPECT_EQ(DriftFinalValuesReport(state), kHeader + kRow12 + "\r\n" + kRow22 + "\r\n");
  EXPECT_EQ(DriftSelectedGenerationReport(state, 1), kHeader + kRow11 + "\r\n" + kRow21 + "\r\n");
  // Selecting the last generation gives exactly the final-values report.
  EXPECT_EQ(DriftSelectedGenerationReport(state, 2), DriftFinalValuesReport(state));
}

TEST(DriftReportTest, LocaleDecimalSeparator) {
  // The separator replaces the decimal point in the header's starting p as well as in every row.
  const std::string report = DriftFinalValuesReport(HandMadeState(), ',');
  EXPECT_NE(report.find("Initial frequency of p :     0,5 \r\n"), std::string::npos);
  EXPECT_NE(report.find(" 2             2            0,125000      0,0156        0,2188        "
                        "0,7656        \r\n"),
            std::string::npos);
}

// Mutation rates of one half in both directions bring every population to
// p = 0.5 whatever the draws: a seeded run with a known outcome, two
// populations over two generations, each row this one.
const std::string kHalfRow = "0.500000      0.2500        0.5000        0.2500        \r\n";
DriftState HalfWayRun() {
  DriftState state;
  Random random;
  random.SetFixedSeed(21);
  DriftRunParameters parameters;
  parameters.populations = 2;
  parameters.generations = 2;
  parameters.gene_copies = 10;
  parameters.initial_frequency = 0.5;
  parameters.with_mutation = true;
  parameters.m = 0.5;
  parameters.v = 0.5;
  // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns a
  // value.
  EXPECT_TRUE(SimulateDrift(state, random, parameters).empty());
  return state;
}

TEST(DriftReportTest, SeededRunReport) {
  const DriftState state = HalfWayRun();
  const std::string& row = kHalfRow;
  EXPECT_EQ(DriftAllValuesReport(state), kHeader + " 1             1            " + row +
                                             " 1             2            " + row + "\r\n" +
                                             " 2             1            " + row +
                                             " 2             2            " + row + "\r\n");
  EXPECT_EQ(DriftFinalValuesReport(state), kHeader + " 1             2            " + row + "\r\n" +
                                               " 2             2            " + row + "\r\n");
  EXPECT_EQ(DriftSelectedGenerationReport(state, 1),
            kHeader + " 1             1            " + row + "\r\n" +
                " 2             1            " + row + "\r\n");
}

// A large report is written a piece at a time: the header, then each
// population's rows with the empty line after them.
TEST(DriftReportTest, StreamsHandOutTheHeaderThenAPopulationAPiece) {
  const DriftState state = HalfWayRun();
  const std::string& row = kHalfRow;
  const std::unique_ptr<ReportStream> all = DriftAllValuesStream(state);
  // Three pieces: the header, then one per population.
  EXPECT_EQ(all->PieceCount(), 3);
  std::vector<std::string> pieces;
  while (!all->AtEnd()) pieces.push_back(all->NextPiece());
  EXPECT_EQ(
      pieces,
      (std::vector<std::string>{
          kHeader,
          " 1             1            " + row + " 1             2            " + row + "\r\n",
          " 2             1            " + row + " 2             2            " + row + "\r\n"}));
  EXPECT_EQ(all->PiecesDone(), 3);
  const std::unique_ptr<ReportStream> none = DriftSelectedGenerationStream(state, 3);
  // Generation 3 of a two-generation run streams nothing at all, not even the header.
  EXPECT_EQ(WholeReport(*none), "");
}

TEST(DriftReportTest, NothingBeforeARun) {
  const DriftState empty;
  // A default state holds no run, so every report is empty rather than a bare header.
  EXPECT_EQ(DriftAllValuesReport(empty), "");
  EXPECT_EQ(DriftFinalValuesReport(empty), "");
  EXPECT_EQ(DriftSelectedGenerationReport(empty, 1), "");
}

TEST(DriftReportTest, SelectedGenerationAnswer) {
  struct Case {
    const char* answer;
    std::optional<std::int64_t> generation;
  };
  // Halves round to even (0.5 gives 0, which is refused; 2.5 gives 2), and a leading number is
  // read from "7 gens". Values beyond 32 bits keep their value, and anything past the 64-bit range
  // is held at its maximum.
  const Case cases[] = {
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"0", std::nullopt},
      {"-3", std::nullopt},
      {"0.5", std::nullopt},
      {"0.6", 1},
      {"1", 1},
      {"1.5", 2},
      {"2.5", 2},
      {"7 gens", 7},
      {"3000000000.5", 3000000000},
      {"1e300", std::numeric_limits<std::int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(ReadSelectedGeneration(c.answer), c.generation);
  }
}

TEST(DriftReportTest, GenerationBeyondTheRunIsRefused) {
  DriftState state = HandMadeState();
  // Any generation from 1 up to the run's last passes with no refusal.
  EXPECT_EQ(CheckSelectedGeneration(state, 1), Refusals{});
  EXPECT_EQ(CheckSelectedGeneration(state, 2), Refusals{});
  // A warning that blames no box.
  EXPECT_EQ(CheckSelectedGeneration(state, 3),
            (Refusals{Refusal{{}, "Select a generation from 1 to 2.", Tone::kWarning}}));
  EXPECT_EQ(DriftSelectedGenerationReport(state, 3), "");
  state.run.generations = 100;
  // Even the largest 64-bit value is refused by comparison with the run's length, naming the range
  // 1 to 100.
  EXPECT_EQ(CheckSelectedGeneration(state, std::numeric_limits<std::int64_t>::max()),
            (Refusals{Refusal{{}, "Select a generation from 1 to 100."}}));
}

}  // namespace
}  // namespace maravel
