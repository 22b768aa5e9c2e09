/*
 * Checks the text tables, number tables and reports for pairwise distances and for base
 * proportions per site. Each table starts with a heading row, and names lose their first
 * character, so ">one" shows as "one" and "x>three" as ">three". Text cells use fixed digits and
 * the given decimal separator, number tables go to CSV with a point, and an undefined value shows
 * as "n/a" in both.
 */
#include "molecular/tables.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

using Row = std::vector<std::string>;

// Builds a set straight from names and sequences, without reading a file.
SequenceSet Set(std::vector<std::string> names, std::vector<std::string> sequences) {
  SequenceSet set;
  set.names = std::move(names);
  set.sequences = std::move(sequences);
  return set;
}

TEST(PairwiseTableTest, OneRowPerPairAndItsReport) {
  const SequenceSet set = Set({">one", ">two", "x>three"}, {"ACGT", "ACGA", "AC-A"});
  // Pi has five decimals: ACGT and AC-A differ at site 4 of the three sites without a gap, which
  // gives 1/3 = 0.33333.
  const TextTable table = PairwiseTable(set, PairwiseDiversity(set));
  const TextTable expected = {{"Species 1", "Species 2", "Pi"},
                              {"one", "two", "0.25000"},
                              {"one", ">three", "0.33333"},
                              {"two", ">three", "0.00000"}};
  EXPECT_EQ(table, expected);
  // The report leaves out the heading row, separates cells with two tabs and ends each line with
  // "\r\n".
  EXPECT_EQ(PairwiseReport(table),
            "Nucleotide polymorphisms between species\r\n"
            "one\t\ttwo\t\t0.25000\r\n"
            "one\t\t>three\t\t0.33333\r\n"
            "two\t\t>three\t\t0.00000\r\n");
}

TEST(PairwiseTableTest, UndefinedPairsAndASingleSequence) {
  // "--" against "AC" leaves no site to compare, so Pi is "n/a" both as text and in the CSV.
  const SequenceSet set = Set({">g", ">b"}, {"--", "AC"});
  EXPECT_EQ(PairwiseTable(set, PairwiseDiversity(set), ',')[1], (Row{"g", "b", "n/a"}));
  EXPECT_EQ(CsvText(PairwiseDataTable(set, PairwiseDiversity(set))),
            "Species 1,Species 2,Pi\r\ng,b,n/a\r\n");
  const SequenceSet one = Set({">only"}, {"ACGT"});
  // One sequence gives no pair, so the table has only its heading and the report only its title.
  const TextTable table = PairwiseTable(one, PairwiseDiversity(one));
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(PairwiseReport(table), "Nucleotide polymorphisms between species\r\n");
}

TEST(SiteDistributionTableTest, ProportionsOfAllSequencesSiteBySite) {
  const SequenceSet two = Set({">a", ">b"}, {"ACGT", "ACGA"});
  // Rows run to site L + 1, one past the longest sequence, and that site's cells are all zero; the
  // columns go A, C, T, G, Gaps.
  const TextTable table = SiteDistributionTable(two);
  ASSERT_EQ(table.size(), 6u);  // L + 2
  EXPECT_EQ(table[0], (Row{"Site", "A", "C", "T", "G", "Gaps"}));
  EXPECT_EQ(table[1], (Row{"1", "1.0000", "0.0000", "0.0000", "0.0000", "0.0000"}));
  EXPECT_EQ(table[4], (Row{"4", "0.5000", "0.0000", "0.5000", "0.0000", "0.0000"}));
  EXPECT_EQ(table[5], (Row{"5", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000"}));

  // A gap in one of four; N, lower case and a missing tail are not counted.
  const SequenceSet four = Set({">a", ">b", ">c", ">d"}, {"AG", "A-", "Ng", "A"});
  const TextTable t4 = SiteDistributionTable(four, ',');
  // Site 1 has A in three of four sequences, with N not counted, giving 0.7500; site 2 has G, a
  // gap, a lower-case g and no base, giving 0.2500 each for G and Gaps.
  EXPECT_EQ(t4[1], (Row{"1", "0,7500", "0,0000", "0,0000", "0,0000", "0,0000"}));
  EXPECT_EQ(t4[2], (Row{"2", "0,0000", "0,0000", "0,0000", "0,2500", "0,2500"}));
  // The same as numbers, and for an empty set every proportion undefined.
  EXPECT_EQ(CsvText(SiteDistributionDataTable(four)),
            "Site,A,C,T,G,Gaps\r\n1,0.75,0,0,0,0\r\n2,0,0,0,0.25,0.25\r\n3,0,0,0,0,0\r\n");
  // With zero sequences the table still holds site 1, and each of its proportions is "n/a".
  EXPECT_EQ(CsvText(SiteDistributionDataTable(SequenceSet())),
            "Site,A,C,T,G,Gaps\r\n1,n/a,n/a,n/a,n/a,n/a\r\n");
}

TEST(SiteDistributionTableTest, ReportHoldsEveryRowTabSeparated) {
  const SequenceSet set = Set({">a", ">b"}, {"AN", "T"});
  // Unlike the pairwise report, this one keeps the heading row and uses single tabs.
  EXPECT_EQ(SiteDistributionReport(SiteDistributionTable(set)),
            "Nucleotide frequency distribution per site\r\n"
            "Site\tA\tC\tT\tG\tGaps\r\n"
            "1\t0.5000\t0.0000\t0.5000\t0.0000\t0.0000\r\n"
            "2\t0.0000\t0.0000\t0.0000\t0.0000\t0.0000\r\n"
            "3\t0.0000\t0.0000\t0.0000\t0.0000\t0.0000\r\n");
}

TEST(BaseCompositionReportTest, ThePaneTextAndALineEnd) {
  // The report is the pane text followed by one more "\r\n".
  EXPECT_EQ(BaseCompositionReport("a\r\nb\r\n\r\n"), "a\r\nb\r\n\r\n\r\n");
}

}  // namespace
}  // namespace maravel
