#pragma once

#include <string>
#include <vector>

#include "molecular/sequences.h"
#include "molecular/statistics.h"
#include "report/data_table.h"

namespace maravel {

// A grid's cell texts, row by row; row 0 is the heading row.
using TextTable = std::vector<std::vector<std::string>>;

// grd_poly: "Species 1", "Species 2", "Pi", then one row per pair i < j with
// both names without their first character and the proportion ("0.00000").
TextTable PairwiseTable(const SequenceSet& set, const Diversity& diversity, char decimal = '.');

// The same pairs as a table ("Save Values" to a CSV name): both names and the
// proportion at full precision, "n/a" where it is undefined.
DataTable PairwiseDataTable(const SequenceSet& set, const Diversity& diversity);

// "Save Values" of the pairwise table: a title line, then every row but the
// heading as name, two tabs, name, two tabs, value; CR LF line ends.
std::string PairwiseReport(const TextTable& table);

// grd_dist: "Site", "A", "C", "T", "G", "Gaps", then rows 1 .. L + 1 with the
// site number and the proportion of all n sequences that hold each character
// there ("0.0000"). Row L + 1 lies beyond every sequence and shows zeros.
TextTable SiteDistributionTable(const SequenceSet& set, char decimal = '.');
// The same as a table at full precision; it keeps only the counts of each
// site, not the set.
DataTable SiteDistributionDataTable(const SequenceSet& set);

// "Save Values" of the site table: a title line, then every row, the heading
// included, with its cells separated by one tab; CR LF line ends.
std::string SiteDistributionReport(const TextTable& table);

// "Save Extra information": the composition pane's text and a line end.
std::string BaseCompositionReport(const std::string& pane_text);

}  // namespace maravel
