#include "molecular/statistics.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

SequenceSet Set(std::vector<std::string> sequences) {
  SequenceSet set;
  for (std::size_t i = 0; i < sequences.size(); ++i) set.names.push_back(">s" + std::to_string(i));
  set.sequences = std::move(sequences);
  return set;
}

// Four aligned sequences worked by hand, site by site:
//   site  1 2 3 4 5 6 7 8
//   s0    A C G T A - G T
//   s1    A C G T T A G T
//   s2    A C C T T - G A
//   s3    A C - T T A G T
// Sites 1, 2, 4, 7 are monomorphic, 3 and 6 have gaps, 5 and 8 segregate.
const std::vector<std::string> kFour = {"ACGTA-GT", "ACGTTAGT", "ACCTT-GA", "AC-TTAGT"};

struct LabelCase {
  std::vector<std::string> sequences;
  ResultLabels labels;  // k, sites, gaps, muts, div
};

TEST(MolecularStatisticsTest, ResultLabelsOfHandWorkedSets) {
  const LabelCase cases[] = {
      {{"ACGT", "ACGA"}, {"1", "4", "0", "1", "0.2500"}},
      {{"AC-T", "ACGA"}, {"1", "3", "1", "2", "0.3333"}},
      {{"ACGT", "ACGT", "ACGT"}, {"0", "4", "0", "0", "0.0000"}},
      // pairs 1/7, 3/7, 1/6, 2/7, 0, 1/6: pi = (25/21) / 6
      {kFour, {"2", "6", "2", "4", "0.1984"}},
      // An empty position beyond a shorter sequence differs from any base,
      // also when other sequences are short there too.
      {{"ACGT", "AC"}, {"2", "4", "0", "2", "0.5000"}},
      {{"ACGT", "AC", "AC"}, {"2", "4", "0", "2", "0.3333"}},
      // A gap past the end of the other sequence is still a gap; a NUL byte
      // in a file is a character like any other, not the end of a sequence.
      {{"ACG-", "AC"}, {"1", "3", "1", "2", "0.3333"}},
      {{"AC", std::string("AC\0", 3)}, {"1", "3", "0", "1", "0.3333"}},
      // A column of gaps is a gap site, never monomorphic as well.
      {{"A-", "A-"}, {"0", "1", "1", "1", "0.0000"}},
      // Lower case is not a base: every site differs.
      {{"acgt", "ACGT"}, {"4", "4", "0", "4", "1.0000"}},
      // One sequence: no pair, no diversity.
      {{"ACGT"}, {"0", "4", "0", "0", "n/a"}},
      // A pair with a gap at every position is left out of the mean.
      {{"--", "AC"}, {"0", "0", "2", "2", "n/a"}},
      {{"--", "AC", "AG"}, {"0", "0", "2", "2", "0.5000"}},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.sequences));
    const SequenceSet set = Set(c.sequences);
    const ResultLabels got =
        MakeResultLabels(set.LongestSequenceLength(), CountSites(set), PairwiseDiversity(set));
    EXPECT_EQ(got.k, c.labels.k);
    EXPECT_EQ(got.sites, c.labels.sites);
    EXPECT_EQ(got.gaps, c.labels.gaps);
    EXPECT_EQ(got.muts, c.labels.muts);
    EXPECT_EQ(got.div, c.labels.div);
  }
}

TEST(MolecularStatisticsTest, PairwiseDistancesInPairOrder) {
  const Diversity d = PairwiseDiversity(Set(kFour));
  const double expected[] = {1.0 / 7, 3.0 / 7, 1.0 / 6, 2.0 / 7, 0.0, 1.0 / 6};
  const std::pair<int, int> order[] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  ASSERT_EQ(d.pairs.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(d.pairs[k].i, order[k].first);
    EXPECT_EQ(d.pairs[k].j, order[k].second);
    ASSERT_TRUE(d.pairs[k].distance);
    EXPECT_DOUBLE_EQ(*d.pairs[k].distance, expected[k]);
  }
  ASSERT_TRUE(d.nucleotide_diversity);
  EXPECT_DOUBLE_EQ(*d.nucleotide_diversity, 25.0 / 126.0);

  const Diversity undefined = PairwiseDiversity(Set({"--", "AC"}));
  ASSERT_EQ(undefined.pairs.size(), 1u);
  EXPECT_FALSE(undefined.pairs[0].distance);
  EXPECT_FALSE(undefined.nucleotide_diversity);
}

TEST(MolecularStatisticsTest, TheLargestSetDoesNotOverflow) {
  // 201 sequences give 20100 pairs, past what 16 bits hold.
  std::vector<std::string> sequences(kMaxSequences, std::string(50, 'A'));
  sequences[0][7] = 'C';
  const SequenceSet set = Set(sequences);
  const Diversity d = PairwiseDiversity(set);
  EXPECT_EQ(d.pairs.size(), 20100u);
  ASSERT_TRUE(d.nucleotide_diversity);
  // 200 pairs differ at one site of 50.
  EXPECT_NEAR(*d.nucleotide_diversity, 200.0 * (1.0 / 50) / 20100.0, 1e-15);
  EXPECT_EQ(CountSites(set).segregating_sites, 1);
}

TEST(BaseCompositionTextTest, OneBlockPerNonEmptySequence) {
  SequenceSet set = Set({"AAC-", "", "ACGTA-GT"});
  set.names = {">first", ">empty", "x >third"};
  EXPECT_EQ(BaseCompositionText(set),
            "first\r\n"
            "Sequence size = 3\r\n"
            "Frequency of A = 0.66667(N = 2)\r\n"
            "Frequency of C = 0.33333(N = 1)\r\n"
            "Frequency of G = 0.00000(N = 0)\r\n"
            "Frequency of T = 0.00000(N = 0)\r\n"
            "Gaps = 0.25000(N = 1)\r\n"
            "\r\n"
            " >third\r\n"
            "Sequence size = 7\r\n"
            "Frequency of A = 0.28571(N = 2)\r\n"
            "Frequency of C = 0.14286(N = 1)\r\n"
            "Frequency of G = 0.28571(N = 2)\r\n"
            "Frequency of T = 0.28571(N = 2)\r\n"
            "Gaps = 0.12500(N = 1)\r\n"
            "\r\n");
}

TEST(BaseCompositionTextTest, OtherCharactersAndAllGaps) {
  SequenceSet set = Set({"acgN", "---"});
  // Lower case and N count in the size but as no base.
  EXPECT_EQ(BaseCompositionText(set, ','),
            "s0\r\n"
            "Sequence size = 4\r\n"
            "Frequency of A = 0,00000(N = 0)\r\n"
            "Frequency of C = 0,00000(N = 0)\r\n"
            "Frequency of G = 0,00000(N = 0)\r\n"
            "Frequency of T = 0,00000(N = 0)\r\n"
            "Gaps = 0,00000(N = 0)\r\n"
            "\r\n"
            "s1\r\n"
            "Sequence size = 0\r\n"
            "Frequency of A = n/a(N = 0)\r\n"
            "Frequency of C = n/a(N = 0)\r\n"
            "Frequency of G = n/a(N = 0)\r\n"
            "Frequency of T = n/a(N = 0)\r\n"
            "Gaps = 1,00000(N = 3)\r\n"
            "\r\n");
  // Its table: the same counts, an undefined ratio as the pane says it, a point
  // whatever the pane's separator.
  EXPECT_EQ(CsvText(BaseCompositionTable(set)),
            "Sequence,Size,A,N(A),C,N(C),G,N(G),T,N(T),Gaps,N(gaps)\r\n"
            "s0,4,0,0,0,0,0,0,0,0,0,0\r\n"
            "s1,0,n/a,0,n/a,0,n/a,0,n/a,0,1,3\r\n");
}

}  // namespace
}  // namespace maravel
