#include "molecular/statistics.h"

#include <algorithm>

#include "report/number_format.h"

namespace maravel {

namespace {

// The character at position p, or kNothing beyond the sequence's end: a value
// no character of a file can take, so that nothing equals only nothing.
constexpr int kNothing = -1;
int At(const std::string& sequence, std::size_t p) {
  return p < sequence.size() ? static_cast<unsigned char>(sequence[p]) : kNothing;
}

std::string Ratio(long numerator, long denominator, const char* pattern, char decimal) {
  if (denominator == 0) return kUndefinedText;
  return FormatNumber(static_cast<double>(numerator) / static_cast<double>(denominator), pattern,
                      decimal);
}

}  // namespace

std::string BaseCompositionText(const SequenceSet& set, char decimal) {
  std::string text;
  const auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  for (int s = 0; s < set.Count(); ++s) {
    const std::string& sequence = set.sequences[s];
    if (sequence.empty()) continue;
    long counts[5] = {0, 0, 0, 0, 0};  // A, C, G, T, gap
    for (const char c : sequence) {
      switch (c) {
        case 'A':
          ++counts[0];
          break;
        case 'C':
          ++counts[1];
          break;
        case 'G':
          ++counts[2];
          break;
        case 'T':
          ++counts[3];
          break;
        case '-':
          ++counts[4];
          break;
        default:
          break;
      }
    }
    const long length = static_cast<long>(sequence.size());
    const long size = length - counts[4];
    line(set.names[s].substr(1));
    line("Sequence size = " + std::to_string(size));
    const char* bases[4] = {"A", "C", "G", "T"};
    for (int b = 0; b < 4; ++b) {
      line(std::string("Frequency of ") + bases[b] + " = " +
           Ratio(counts[b], size, "0.00000", decimal) + "(N = " + std::to_string(counts[b]) + ")");
    }
    line("Gaps = " + Ratio(counts[4], length, "0.00000", decimal) +
         "(N = " + std::to_string(counts[4]) + ")");
    line("");
  }
  return text;
}

SiteCounts CountSites(const SequenceSet& set) {
  const std::vector<std::string>& sequences = set.sequences;
  const int length = set.LongestSequenceLength();
  const int pairs = set.Count() - 1;
  int k = length;
  int gap_sites = 0;
  for (int p = 0; p < length; ++p) {
    const std::size_t at = static_cast<std::size_t>(p);
    int gap_pairs = 0;
    int equal_pairs = 0;
    for (int s = 0; s < pairs; ++s) {
      const int a = At(sequences[static_cast<std::size_t>(s)], at);
      const int b = At(sequences[static_cast<std::size_t>(s) + 1], at);
      if (a == '-' || b == '-') {
        ++gap_pairs;
      } else if (a == b) {
        ++equal_pairs;
      }
    }
    if (equal_pairs == pairs) --k;
    if (gap_pairs > 0) ++gap_sites;
  }
  return SiteCounts{k - gap_sites, gap_sites};
}

DiversityRows::DiversityRows(const SequenceSet& set)
    : m_set(set), m_length(set.LongestSequenceLength()) {
  const auto n = static_cast<std::size_t>(set.Count());
  m_out.pairs.reserve(n * (n > 0 ? n - 1 : 0) / 2);
}

int DiversityRows::RowCount() const { return std::max(0, m_set.Count() - 1); }

void DiversityRows::AddRow() {
  const int i = m_rows_done;
  const int n = m_set.Count();
  if (i + 1 >= n) return;
  const std::string& a = m_set.sequences[static_cast<std::size_t>(i)];
  for (int j = i + 1; j < n; ++j) {
    const std::string& b = m_set.sequences[static_cast<std::size_t>(j)];
    const std::size_t common = std::min(a.size(), b.size());
    int gaps = 0;
    int differences = 0;
    // Without branches: the largest sets make hundreds of millions of these
    // comparisons, on data no branch predictor guesses.
    for (std::size_t p = 0; p < common; ++p) {
      const bool gap = (a[p] == '-') | (b[p] == '-');
      gaps += gap;
      differences += !gap & (a[p] != b[p]);
    }
    // Past the shorter sequence a gap of the longer is still a gap and any
    // other character differs from nothing; past both, nothing equals nothing.
    const std::string& longer = a.size() > b.size() ? a : b;
    for (std::size_t p = common; p < longer.size(); ++p) {
      if (longer[p] == '-') {
        ++gaps;
      } else {
        ++differences;
      }
    }
    PairDistance pair{i, j, std::nullopt};
    if (m_length > gaps) {
      pair.distance = static_cast<double>(differences) / static_cast<double>(m_length - gaps);
      m_sum += *pair.distance;
      ++m_defined;
    }
    m_out.pairs.push_back(pair);
  }
  ++m_rows_done;
}

Diversity DiversityRows::Take() {
  if (m_defined > 0) m_out.nucleotide_diversity = m_sum / static_cast<double>(m_defined);
  return std::move(m_out);
}

Diversity PairwiseDiversity(const SequenceSet& set) {
  DiversityRows rows(set);
  for (int i = 0; i < rows.RowCount(); ++i) rows.AddRow();
  return rows.Take();
}

ResultLabels MakeResultLabels(int longest_length, const SiteCounts& sites,
                              const Diversity& diversity, char decimal) {
  ResultLabels labels;
  labels.k = std::to_string(sites.segregating_sites);
  labels.sites = std::to_string(longest_length - sites.gap_sites);
  labels.gaps = std::to_string(sites.gap_sites);
  labels.muts = std::to_string(sites.segregating_sites + sites.gap_sites);
  labels.div = diversity.nucleotide_diversity
                   ? FormatNumber(*diversity.nucleotide_diversity, "0.0000", decimal)
                   : std::string(kUndefinedText);
  return labels;
}

}  // namespace maravel
