/*
 * Turns pairwise proportions and per-site character counts into grid texts, full-precision data
 * tables and tab-separated save reports. The reports are written from the text tables, so a saved
 * report repeats the grid's rounded texts. Both pairwise tables look up the set's names by each
 * pair's i and j, so the diversity must come from the same set.
 */
#include "molecular/tables.h"

#include <array>
#include <memory>

#include "report/number_format.h"

namespace maravel {

namespace {

std::string JoinLine(const std::vector<std::string>& cells, const char* separator) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) line += separator;
    line += cells[c];
  }
  // Every line, the last one included, ends in CR LF; an empty cell list gives just the line end.
  return line + "\r\n";
}

}  // namespace

TextTable PairwiseTable(const SequenceSet& set, const Diversity& diversity, char decimal) {
  TextTable table;
  table.reserve(diversity.pairs.size() + 1);
  table.push_back({"Species 1", "Species 2", "Pi"});
  for (const PairDistance& pair : diversity.pairs) {
    // Both names lose their first character, and an undefined proportion reads n/a.
    table.push_back({set.names[pair.i].substr(1), set.names[pair.j].substr(1),
                     pair.distance ? FormatNumber(*pair.distance, "0.00000", decimal)
                                   : std::string(kUndefinedText)});
  }
  return table;
}

DataTable PairwiseDataTable(const SequenceSet& set, const Diversity& diversity) {
  DataTable table({"Species 1", "Species 2", "Pi"});
  for (const PairDistance& pair : diversity.pairs) {
    TableRow row{set.names[pair.i].substr(1), set.names[pair.j].substr(1)};
    if (pair.distance) {
      row.emplace_back(*pair.distance);
    } else {
      row.emplace_back(std::string(kUndefinedText));
    }
    table.AddRow(std::move(row));
  }
  return table;
}

std::string PairwiseReport(const TextTable& table) {
  std::string report = "Nucleotide polymorphisms between species\r\n";
  // Starts at 1 to leave out the heading row.
  for (std::size_t r = 1; r < table.size(); ++r) report += JoinLine(table[r], "\t\t");
  return report;
}

namespace {

// How many of the sequences hold A, C, T, G and "-" at each site 1 .. L + 1.
using SiteCharacters = std::vector<std::array<long, 5>>;

SiteCharacters CountSiteCharacters(const SequenceSet& set) {
  const int length = set.LongestSequenceLength();
  SiteCharacters sites(static_cast<std::size_t>(length) + 1);
  // Columns run A, C, T, G, gap, not in the A, C, G, T order of the composition counts.
  const char columns[5] = {'A', 'C', 'T', 'G', '-'};
  // p runs up to the length itself, so the last row lies past every sequence and stays all zeros.
  // Matching is exact, so lower case or N counts nowhere.
  for (int p = 0; p <= length; ++p) {
    std::array<long, 5>& counts = sites[static_cast<std::size_t>(p)];
    for (const std::string& sequence : set.sequences) {
      if (static_cast<std::size_t>(p) >= sequence.size()) continue;
      for (std::size_t c = 0; c < 5; ++c) {
        if (sequence[static_cast<std::size_t>(p)] == columns[c]) ++counts[c];
      }
    }
  }
  return sites;
}

const std::vector<std::string> kSiteColumns{"Site", "A", "C", "T", "G", "Gaps"};

}  // namespace

TextTable SiteDistributionTable(const SequenceSet& set, char decimal) {
  const double n = static_cast<double>(set.Count());
  const SiteCharacters sites = CountSiteCharacters(set);
  TextTable table;
  table.reserve(sites.size() + 1);
  table.push_back(kSiteColumns);
  for (std::size_t p = 0; p < sites.size(); ++p) {
    std::vector<std::string> row{std::to_string(p + 1)};
    for (const long count : sites[p]) {
      // n counts every sequence, shorter ones included, so a row past some ends does not sum to 1.
      // With 4 sequences, a site where 2 hold A, 1 a gap and 1 has ended reads 0.5000 for A and
      // 0.2500 for gaps. With no sequences every cell is n/a.
      row.push_back(n > 0 ? FormatNumber(static_cast<double>(count) / n, "0.0000", decimal)
                          : std::string(kUndefinedText));
    }
    table.push_back(std::move(row));
  }
  return table;
}

DataTable SiteDistributionDataTable(const SequenceSet& set) {
  const double n = static_cast<double>(set.Count());
  // The counts are shared with the row function, so they live as long as that function does.
  auto sites = std::make_shared<const SiteCharacters>(CountSiteCharacters(set));
  const auto rows = static_cast<std::int64_t>(sites->size());
  return DataTable(kSiteColumns, rows, [sites, n](std::int64_t p) {
    // Row p is site p + 1, as in the text table.
    TableRow row{p + 1};
    for (const long count : (*sites)[static_cast<std::size_t>(p)]) {
      if (n > 0) {
        row.emplace_back(static_cast<double>(count) / n);
      } else {
        row.emplace_back(std::string(kUndefinedText));
      }
    }
    return row;
  });
}

std::string SiteDistributionReport(const TextTable& table) {
  std::string report = "Nucleotide frequency distribution per site\r\n";
  for (const std::vector<std::string>& row : table) report += JoinLine(row, "\t");
  return report;
}

std::string BaseCompositionReport(const std::string& pane_text) { return pane_text + "\r\n"; }

}  // namespace maravel
