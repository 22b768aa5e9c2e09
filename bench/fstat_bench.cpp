#include <benchmark/benchmark.h>

#include "common/random.h"
#include "flow/fstat.h"

namespace maravel {
namespace {

// The simulation alone (no drawing): every generation's binomial draws,
// migration, heterozygosities, then the indices.
void RunSimulation(benchmark::State& bench, int loci, int size, int generations, int populations) {
  FStatParameters parameters;
  parameters.loci = loci;
  parameters.size = size;
  parameters.m = 0.1f;
  parameters.p0 = 0.5;
  parameters.f = -0.1;
  parameters.generations = generations;
  parameters.populations = populations;
  Random random;
  random.SetFixedSeed(1);
  FStatState state;
  for (auto _ : bench) {
    RunFStat(state, random, parameters);
    benchmark::DoNotOptimize(state.FST.data());
    benchmark::ClobberMemory();
  }
  bench.counters["population-generations/s"] =
      benchmark::Counter(static_cast<double>(loci) * populations * generations,
                         benchmark::Counter::kIsIterationInvariantRate);
}

// The window's defaults: 200 populations of 10 over 50 generations.
void BM_FStatDefaults(benchmark::State& bench) { RunSimulation(bench, 1, 10, 50, 200); }
BENCHMARK(BM_FStatDefaults)->Unit(benchmark::kMicrosecond);

// The largest tables a run may fill (512 x 32767 cells), with the largest
// populations (2N = 32766) and with small ones, whose draws take the
// sampler's other branch.
void BM_FStatLargestLargePopulations(benchmark::State& bench) {
  RunSimulation(bench, 1, 16383, 511, 32767);
}
BENCHMARK(BM_FStatLargestLargePopulations)->Unit(benchmark::kMillisecond);

void BM_FStatLargestSmallPopulations(benchmark::State& bench) {
  RunSimulation(bench, 1, 2, 511, 32767);
}
BENCHMARK(BM_FStatLargestSmallPopulations)->Unit(benchmark::kMillisecond);

// The longest run: 32767 generations of 512 populations at one locus.
void BM_FStatLongest(benchmark::State& bench) { RunSimulation(bench, 1, 100, 32767, 511); }
BENCHMARK(BM_FStatLongest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maravel
