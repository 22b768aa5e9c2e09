#include <benchmark/benchmark.h>

#include "common/random.h"
#include "drift/muller_ratchet.h"
#include "drift/neutral_mutation.h"

namespace maravel {
namespace {

// The neutral-mutation drift alone (no drawing).
void RunNeutral(benchmark::State& bench, int ne, int interval, int generations) {
  Random random;
  random.SetFixedSeed(1);
  const FreqMutSettings settings{ne, interval, generations};
  for (auto _ : bench) {
    NeutralMutationRun run = NewMutationPaths(settings);
    mutPoints(run);
    driftMut(run, random);
    benchmark::DoNotOptimize(run.paths.data());
  }
  bench.counters["cells"] = static_cast<double>((generations / interval + 1) * (generations + 2));
}

// The window's defaults: Ne 10, a mutation every 30 generations, 200 generations.
void BM_NeutralDefaults(benchmark::State& bench) { RunNeutral(bench, 10, 30, 200); }
BENCHMARK(BM_NeutralDefaults)->Unit(benchmark::kMicrosecond);

// The largest table accepted: a mutation every generation for 1998 generations.
void BM_NeutralLargest(benchmark::State& bench) { RunNeutral(bench, 32767, 1, 1998); }
BENCHMARK(BM_NeutralLargest)->Unit(benchmark::kMillisecond);

void RunRatchetBench(benchmark::State& bench, const RatchetParameters& parameters) {
  Random random;
  random.SetFixedSeed(1);
  for (auto _ : bench) {
    RatchetResult result = RunRatchet(parameters, random);
    benchmark::DoNotOptimize(result.histogram.data());
  }
  bench.counters["chromosome-generations/s"] =
      benchmark::Counter(static_cast<double>(parameters.haploids) * parameters.generations,
                         benchmark::Counter::kIsIterationInvariantRate);
}

// The window's defaults.
void BM_RatchetDefaults(benchmark::State& bench) {
  RunRatchetBench(bench, {20, 10, 0.01, 0.06, 200});
}
BENCHMARK(BM_RatchetDefaults)->Unit(benchmark::kMicrosecond);

// The largest population the checks accept, with few loci.
void BM_RatchetLargestPopulation(benchmark::State& bench) {
  RunRatchetBench(bench, {32767, 100, 0.01, 0.06, 1000});
}
BENCHMARK(BM_RatchetLargestPopulation)->Unit(benchmark::kMillisecond);

// The largest run the checks accept: 2000 chromosomes of 2000 loci for 999
// generations, strong selection on a fast-growing load.
void BM_RatchetLargestWork(benchmark::State& bench) {
  RunRatchetBench(bench, {2000, 2000, 0.5, 1, 999});
}
BENCHMARK(BM_RatchetLargestWork)->Unit(benchmark::kMillisecond)->Iterations(1);

// Lethal mutations on loaded chromosomes: almost every candidate fails, and
// the scan is skipped over rather than walked.
void BM_RatchetLethal(benchmark::State& bench) { RunRatchetBench(bench, {1000, 100, 1, 2, 1000}); }
BENCHMARK(BM_RatchetLethal)->Unit(benchmark::kMillisecond);

// Chromosomes all but filled every generation: the exponential keys place
// most mutations.
void BM_RatchetNearlyFull(benchmark::State& bench) {
  RunRatchetBench(bench, {200, 200, 0.01, 190, 100});
}
BENCHMARK(BM_RatchetNearlyFull)->Unit(benchmark::kMillisecond);

// The same at the largest size accepted.
void BM_RatchetNearlyFullLargest(benchmark::State& bench) {
  RunRatchetBench(bench, {2000, 2000, 0.01, 1990, 999});
}
BENCHMARK(BM_RatchetNearlyFullLargest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace maravel

BENCHMARK_MAIN();
