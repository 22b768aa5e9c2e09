/*
 * Computes the summary numbers of an aligned set: each sequence's base composition as pane text or
 * a table, counts of segregating and gap sites over neighbouring pairs, and the pairwise
 * proportions of differing sites with their mean. Compositions feeds both composition outputs.
 * CountSites and the diversity pass run independently, and MakeResultLabels turns their results
 * and the longest length into label texts. DiversityRows carries a running sum and count between
 * AddRow calls, so its rows must be added in order before Take.
 */
#include "molecular/statistics.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "report/number_format.h"

namespace maravel {

namespace {

// The character at position p, or kNothing beyond the sequence's end: a value
// no character of a file can take, so that nothing equals only nothing.
constexpr int kNothing = -1;
// The cast to unsigned char keeps every real character in 0..255, so none can equal kNothing even
// where char is signed.
int At(const std::string& sequence, std::size_t p) {
  return p < sequence.size() ? static_cast<unsigned char>(sequence[p]) : kNothing;
}

std::string Ratio(long numerator, long denominator, const char* pattern, char decimal) {
  // Here a zero denominator is only a size of 0, from a sequence of nothing but gaps; lengths are
  // never 0 because empty sequences are skipped.
  if (denominator == 0) return kUndefinedText;
  return FormatNumber(static_cast<double>(numerator) / static_cast<double>(denominator), pattern,
                      decimal);
}

// A non-empty sequence's name (without its first character), length and
// numbers of A, C, G, T and gaps; its size leaves the gaps out.
struct Composition {
  std::string name;
  long length = 0;
  std::array<long, 5> counts{};
  // Characters outside ACGT- stay in the size: "AN-G" has length 4, one gap and size 3.
  long Size() const { return length - counts[4]; }
};

std::vector<Composition> Compositions(const SequenceSet& set) {
  constexpr std::string_view kCounted = "ACGT-";
  std::vector<Composition> compositions;
  for (int s = 0; s < set.Count(); ++s) {
    const std::string& sequence = set.sequences[s];
    if (sequence.empty()) continue;
    Composition& composition = compositions.emplace_back();
    composition.name = set.names[s].substr(1);
    composition.length = static_cast<long>(sequence.size());
    for (const char c : sequence) {
      // The position in "ACGT-" is the counts slot (A 0, C 1, G 2, T 3, gap 4); any other
      // character finds npos and is not counted.
      const std::size_t k = kCounted.find(c);
      if (k != std::string_view::npos) ++composition.counts[k];
    }
  }
  return compositions;
}

}  // namespace

std::string BaseCompositionText(const SequenceSet& set, char decimal) {
  std::string text;
  const auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  for (const Composition& c : Compositions(set)) {
    const long size = c.Size();
    line(c.name);
    line("Sequence size = " + std::to_string(size));
    const char* bases[4] = {"A", "C", "G", "T"};
    // Base frequencies divide by the size and gaps by the whole length: for "AC-N", A reads 1/3 =
    // 0.33333 and gaps 1/4 = 0.25000, while an all-gap sequence gives n/a for each base.
    for (std::size_t b = 0; b < 4; ++b) {
      line(std::string("Frequency of ") + bases[b] + " = " +
           Ratio(c.counts[b], size, "0.00000", decimal) + "(N = " + std::to_string(c.counts[b]) +
           ")");
    }
    line("Gaps = " + Ratio(c.counts[4], c.length, "0.00000", decimal) +
         "(N = " + std::to_string(c.counts[4]) + ")");
    line("");
  }
  return text;
}

DataTable BaseCompositionTable(const SequenceSet& set) {
  DataTable table(
      {"Sequence", "Size", "A", "N(A)", "C", "N(C)", "G", "N(G)", "T", "N(T)", "Gaps", "N(gaps)"});
  // A ratio of nothing is undefined, as the pane says.
  const auto ratio = [](long part, long whole) -> TableCell {
    if (whole == 0) return std::string(kUndefinedText);
    return static_cast<double>(part) / static_cast<double>(whole);
  };
  for (const Composition& c : Compositions(set)) {
    TableRow row{c.name, std::int64_t{c.Size()}};
    for (std::size_t b = 0; b < 5; ++b) {
      // Slots 0 to 3 are bases, divided by the size; slot 4 holds the gaps, divided by the length,
      // as in the text.
      row.push_back(ratio(c.counts[b], b < 4 ? c.Size() : c.length));
      row.emplace_back(std::int64_t{c.counts[b]});
    }
    table.AddRow(std::move(row));
  }
  return table;
}

SiteCounts CountSites(const SequenceSet& set) {
  const std::vector<std::string>& sequences = set.sequences;
  const int length = set.LongestSequenceLength();
  const int pairs = set.Count() - 1;
  // k starts at every position and loses each monomorphic one. A pair with a gap never counts as
  // equal, so such a position stays in k and is taken out through gap_sites at the end.
  int k = length;
  int gap_sites = 0;
  for (int p = 0; p < length; ++p) {
    const std::size_t at = static_cast<std::size_t>(p);
    int gap_pairs = 0;
    int equal_pairs = 0;
    for (int s = 0; s < pairs; ++s) {
      const int a = At(sequences[static_cast<std::size_t>(s)], at);
      const int b = At(sequences[static_cast<std::size_t>(s) + 1], at);
      // With two or more sequences, each sequence belongs to some neighbouring pair, so a gap
      // anywhere is seen.
      if (a == '-' || b == '-') {
        ++gap_pairs;
      } else if (a == b) {
        ++equal_pairs;
      }
    }
    // With one sequence there are no pairs, 0 equals 0, and every position is monomorphic, so k
    // ends at 0.
    if (equal_pairs == pairs) --k;
    if (gap_pairs > 0) ++gap_sites;
  }
  // For "AC-" and "AT-", position 0 is equal, 1 differs and 2 has a gap, so k is 3 − 1 = 2 and the
  // result is 1 segregating site and 1 gap site.
  return SiteCounts{k - gap_sites, gap_sites};
}

DiversityRows::DiversityRows(const SequenceSet& set)
    : m_set(set), m_length(set.LongestSequenceLength()) {
  const auto n = static_cast<std::size_t>(set.Count());
  // Reserves n·(n−1)/2 pairs, for example 6 for 4 sequences; the n > 0 test keeps n − 1 from
  // wrapping.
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
      // The denominator is the set's longest length less this pair's gaps, so positions past both
      // ends count as equal sites. With m_length 5, "AC-T" against "AGCTA" differs at position 1
      // and, past the shorter end, at 4, with a gap at 2: 2 / (5 − 1) = 0.5.
      pair.distance = static_cast<double>(differences) / static_cast<double>(m_length - gaps);
      m_sum += *pair.distance;
      ++m_defined;
    }
    m_out.pairs.push_back(pair);
  }
  ++m_rows_done;
}

Diversity DiversityRows::Take() {
  // The mean covers defined pairs only. m_out is moved out, so Take belongs after the last AddRow,
  // once.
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
  // The sites label is the longest length less the gap sites, and muts adds the gap sites back:
  // length 3 with 1 segregating and 1 gap site gives sites 2 and muts 2.
  labels.sites = std::to_string(longest_length - sites.gap_sites);
  labels.gaps = std::to_string(sites.gap_sites);
  labels.muts = std::to_string(sites.segregating_sites + sites.gap_sites);
  labels.div = diversity.nucleotide_diversity
                   ? FormatNumber(*diversity.nucleotide_diversity, "0.0000", decimal)
                   : std::string(kUndefinedText);
  return labels;
}

}  // namespace maravel
