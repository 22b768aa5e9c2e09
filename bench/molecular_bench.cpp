/*
 * Benchmarks the molecular tools on synthetic aligned sequences: AlignedFasta builds FASTA text
 * and Loaded parses it with ReadSequences. The benchmarks time either that parsing or, on an
 * already loaded set, the pairwise diversity, site counts, base composition and site distribution
 * table. They run at 20 sequences and at the kMaxSequences and kMaxSequenceLength limits.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "molecular/sequences.h"
#include "molecular/statistics.h"
#include "molecular/tables.h"

namespace maravel {
namespace {

// n aligned sequences of length L with a few differences and gaps each, as
// FASTA text in 60-column lines.
std::string AlignedFasta(int n, int length) {
  std::string text;
  const char bases[4] = {'A', 'C', 'G', 'T'};
  for (int s = 0; s < n; ++s) {
    text += ">seq" + std::to_string(s) + "\n";
    std::string sequence(static_cast<std::size_t>(length), 'A');
    // Every sequence follows the pattern p * 7 mod 4, and sequence s departs from it only where p
    // % 97 equals s % 97, shifted by s. For example, s = 1 at p = 1 gives (7 + 1) % 4 = 0, an 'A'
    // where sequence 0 has 'T'. When s is a multiple of 4 the shift cancels and no base changes.
    for (int p = 0; p < length; ++p) sequence[p] = bases[(p * 7 + (p % 97 == s % 97 ? s : 0)) % 4];
    // One gap per sequence at (s * 131) % length; length must be positive or the modulo divides by
    // zero.
    sequence[static_cast<std::size_t>((s * 131) % length)] = '-';
    // substr clamps at the end, so the last line holds whatever is left when length is not a
    // multiple of 60.
    for (int p = 0; p < length; p += 60) text += sequence.substr(p, 60) + "\n";
  }
  return text;
}

SequenceSet Loaded(int n, int length) {
  // Only the parsed set is kept; anything else ReadSequences returns is dropped.
  return ReadSequences(AlignedFasta(n, length), SequenceFormat::kFasta).set;
}

void BM_ReadSequences(benchmark::State& state) {
  // The text is built once outside the loop, so only parsing is timed.
  const std::string text = AlignedFasta(static_cast<int>(state.range(0)), kMaxSequenceLength);
  for (auto _ : state) benchmark::DoNotOptimize(ReadSequences(text, SequenceFormat::kFasta));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSequences)->Arg(20)->Arg(kMaxSequences)->Unit(benchmark::kMillisecond);

void BM_PairwiseDiversity(benchmark::State& state) {
  const SequenceSet set = Loaded(static_cast<int>(state.range(0)), kMaxSequenceLength);
  for (auto _ : state) benchmark::DoNotOptimize(PairwiseDiversity(set));
}
BENCHMARK(BM_PairwiseDiversity)->Arg(20)->Arg(kMaxSequences)->Unit(benchmark::kMillisecond);

void BM_CountSitesAndComposition(benchmark::State& state) {
  const SequenceSet set = Loaded(kMaxSequences, kMaxSequenceLength);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountSites(set));
    benchmark::DoNotOptimize(BaseCompositionText(set));
  }
}
BENCHMARK(BM_CountSitesAndComposition)->Unit(benchmark::kMillisecond);

void BM_SiteDistributionTable(benchmark::State& state) {
  const SequenceSet set = Loaded(kMaxSequences, kMaxSequenceLength);
  for (auto _ : state) benchmark::DoNotOptimize(SiteDistributionTable(set));
}
BENCHMARK(BM_SiteDistributionTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maravel
