#include <benchmark/benchmark.h>

#include "common/random.h"
#include "drift/drift_engine.h"
#include "support/drift_run.h"

namespace maravel {
namespace {

// The engine alone (no drawing), on a state kept across runs as the program keeps it.
void RunEngine(benchmark::State& bench, int populations, int generations, double size,
               bool selection) {
  DriftState state;
  Random random;
  random.SetFixedSeed(1);
  DriftRunParameters parameters;
  parameters.populations = populations;
  parameters.generations = generations;
  parameters.gene_copies = 2 * size;
  parameters.initial_frequency = 0.5;
  parameters.with_selection = selection;
  // Neutral fitnesses keep the populations polymorphic, as drift alone does,
  // so both models do the same amount of sampling.
  parameters.w1 = parameters.w2 = parameters.w3 = 1;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(SimulateDrift(state, random, parameters));
    benchmark::ClobberMemory();
  }
  bench.counters["population-generations/s"] =
      benchmark::Counter(static_cast<double>(populations) * generations,
                         benchmark::Counter::kIsIterationInvariantRate);
}

// The defaults of the window: 10 populations of 100 over 100 generations.
void BM_DriftDefaults(benchmark::State& bench) { RunEngine(bench, 10, 100, 100, false); }
BENCHMARK(BM_DriftDefaults)->Unit(benchmark::kMicrosecond);

void BM_DriftDefaultsWithSelection(benchmark::State& bench) {
  RunEngine(bench, 10, 100, 100, true);
}
BENCHMARK(BM_DriftDefaultsWithSelection)->Unit(benchmark::kMicrosecond);

// The largest run the checks accept.
void BM_DriftLargest(benchmark::State& bench) { RunEngine(bench, 1000, 3000, 10000, false); }
BENCHMARK(BM_DriftLargest)->Unit(benchmark::kMillisecond);

void BM_DriftLargestWithSelection(benchmark::State& bench) {
  RunEngine(bench, 1000, 3000, 10000, true);
}
BENCHMARK(BM_DriftLargestWithSelection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maravel
