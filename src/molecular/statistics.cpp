#include "molecular/statistics.h"

#include "report/number_format.h"

namespace maravel {

namespace {

// Every sequence as long as the longest, the missing tail held as '\0' (which
// equals no base and no gap), so that the loops need no bound checks.
std::vector<std::string> Padded(const SequenceSet& set) {
  const std::size_t length = static_cast<std::size_t>(set.LongestSequenceLength());
  std::vector<std::string> padded = set.sequences;
  for (std::string& s : padded) s.resize(length, '\0');
  return padded;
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
  const std::vector<std::string> padded = Padded(set);
  const int length = set.LongestSequenceLength();
  const int pairs = set.Count() - 1;
  int k = length;
  int gap_sites = 0;
  for (int p = 0; p < length; ++p) {
    int gap_pairs = 0;
    int equal_pairs = 0;
    for (int s = 0; s < pairs; ++s) {
      const char a = padded[s][p];
      const char b = padded[s + 1][p];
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

Diversity PairwiseDiversity(const SequenceSet& set) {
  const std::vector<std::string> padded = Padded(set);
  const int length = set.LongestSequenceLength();
  const int n = set.Count();
  Diversity out;
  out.pairs.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n > 0 ? n - 1 : 0) / 2);
  double sum = 0;
  long defined = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const char* a = padded[i].data();
    for (int j = i + 1; j < n; ++j) {
      const char* b = padded[j].data();
      int gaps = 0;
      int differences = 0;
      for (int p = 0; p < length; ++p) {
        if (a[p] == '-' || b[p] == '-') {
          ++gaps;
        } else if (a[p] != b[p]) {
          ++differences;
        }
      }
      PairDistance pair{i, j, std::nullopt};
      if (length > gaps) {
        pair.distance = static_cast<double>(differences) / static_cast<double>(length - gaps);
        sum += *pair.distance;
        ++defined;
      }
      out.pairs.push_back(pair);
    }
  }
  if (defined > 0) out.nucleotide_diversity = sum / static_cast<double>(defined);
  return out;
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
