#pragma once

#include <optional>
#include <string>
#include <vector>

#include "molecular/sequences.h"
#include "report/data_table.h"

namespace maravel {

// The summary statistics of an aligned set. Characters are compared exactly:
// only "A", "C", "G", "T" are bases and "-" a gap; lower-case letters, N and
// anything else are neither. A position beyond the end of a shorter sequence
// holds nothing, which differs from any base.

// calcFreqs: the base composition of every non-empty sequence, as the
// extra-information pane shows it, each line ended by CR LF. A sequence made
// only of gaps has no size to divide by: its frequencies read "n/a".
std::string BaseCompositionText(const SequenceSet& set, char decimal = '.');
// The same as a table, a row per non-empty sequence: its name, its size, then
// each base's frequency and number, and the share and number of gaps.
DataTable BaseCompositionTable(const SequenceSet& set);

// nuclPoly: segregating sites (k) and sites where some sequence has a gap.
// Neighbouring sequences are compared at each position; a site is
// monomorphic when every neighbouring pair is equal and none has a gap.
struct SiteCounts {
  int segregating_sites = 0;  // SegregatingSites
  int gap_sites = 0;          // GapSites
};
SiteCounts CountSites(const SequenceSet& set);

// calcDiv: the proportion of differing sites of every pair i < j (in the
// order i = 0.., j = i + 1..), skipping positions where either has a gap, and
// their mean, the nucleotide diversity. A pair with a gap at every position has
// no site to compare: its proportion is undefined and left out of the mean; a
// set without any defined pair (one sequence) has no diversity.
struct PairDistance {
  int i = 0;
  int j = 0;
  std::optional<double> distance;  // PairwiseDistance[i][j]
};
struct Diversity {
  std::vector<PairDistance> pairs;
  std::optional<double> nucleotide_diversity;  // NucleotideDiversity, pi
};
Diversity PairwiseDiversity(const SequenceSet& set);

// PairwiseDiversity a row at a time: row i holds the pairs (i, j > i), and
// the rows are added in order, so the mean sums the same values in the same
// order. `set` must outlive it unchanged.
class DiversityRows {
 public:
  explicit DiversityRows(const SequenceSet& set);
  int RowCount() const;
  int RowsDone() const { return m_rows_done; }
  void AddRow();
  Diversity Take();

 private:
  const SequenceSet& m_set;
  int m_length;
  int m_rows_done = 0;
  double m_sum = 0;
  long m_defined = 0;
  Diversity m_out;
};

// What the result labels show: lbl_k, lbl_sites, lbl_gaps, lbl_muts, lbl_div.
struct ResultLabels {
  std::string k;
  std::string sites;
  std::string gaps;
  std::string muts;
  std::string div;
};
ResultLabels MakeResultLabels(int longest_length, const SiteCounts& sites,
                              const Diversity& diversity, char decimal = '.');

// The text of a ratio that may be undefined.
inline constexpr const char* kUndefinedText = "n/a";

}  // namespace maravel
