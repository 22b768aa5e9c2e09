#include "molecular/tables.h"

#include "report/number_format.h"

namespace maravel {

namespace {

std::string JoinLine(const std::vector<std::string>& cells, const char* separator) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) line += separator;
    line += cells[c];
  }
  return line + "\r\n";
}

}  // namespace

TextTable PairwiseTable(const SequenceSet& set, const Diversity& diversity, char decimal) {
  TextTable table;
  table.reserve(diversity.pairs.size() + 1);
  table.push_back({"Species 1", "Species 2", "Pi"});
  for (const PairDistance& pair : diversity.pairs) {
    table.push_back({set.names[pair.i].substr(1), set.names[pair.j].substr(1),
                     pair.distance ? FormatNumber(*pair.distance, "0.00000", decimal)
                                   : std::string(kUndefinedText)});
  }
  return table;
}

std::string PairwiseReport(const TextTable& table) {
  std::string report = "Nucleotide polymorphisms between species\r\n";
  for (std::size_t r = 1; r < table.size(); ++r) report += JoinLine(table[r], "\t\t");
  return report;
}

TextTable SiteDistributionTable(const SequenceSet& set, char decimal) {
  const int length = set.LongestSequenceLength();
  const double n = static_cast<double>(set.Count());
  TextTable table;
  table.reserve(static_cast<std::size_t>(length) + 2);
  table.push_back({"Site", "A", "C", "T", "G", "Gaps"});
  const char columns[5] = {'A', 'C', 'T', 'G', '-'};
  for (int p = 0; p <= length; ++p) {
    long counts[5] = {0, 0, 0, 0, 0};
    for (const std::string& sequence : set.sequences) {
      if (static_cast<std::size_t>(p) >= sequence.size()) continue;
      for (int c = 0; c < 5; ++c) {
        if (sequence[static_cast<std::size_t>(p)] == columns[c]) ++counts[c];
      }
    }
    std::vector<std::string> row{std::to_string(p + 1)};
    for (const long count : counts) {
      row.push_back(n > 0 ? FormatNumber(static_cast<double>(count) / n, "0.0000", decimal)
                          : std::string(kUndefinedText));
    }
    table.push_back(std::move(row));
  }
  return table;
}

std::string SiteDistributionReport(const TextTable& table) {
  std::string report = "Nucleotide frequency distribution per site\r\n";
  for (const std::vector<std::string>& row : table) report += JoinLine(row, "\t");
  return report;
}

std::string BaseCompositionReport(const std::string& pane_text) { return pane_text + "\r\n"; }

}  // namespace maravel
