#include <benchmark/benchmark.h>

#include <string>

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
  RatchetWork work;
  for (auto _ : bench) {
    // Beyond any budget: the figures show what the work units stand for.
    RatchetResult result = RunRatchet(parameters, random, {}, INT64_MAX);
    benchmark::DoNotOptimize(result.histogram.data());
    work = result.work;
  }
  bench.counters["chromosome-generations/s"] =
      benchmark::Counter(static_cast<double>(parameters.haploids) * parameters.generations,
                         benchmark::Counter::kIsIterationInvariantRate);
  bench.counters["units"] = static_cast<double>(work.Units());
  bench.counters["chrom"] = static_cast<double>(work.chromosomes);
  bench.counters["loci"] = static_cast<double>(work.loci);
  bench.counters["attempts"] = static_cast<double>(work.attempts);
  bench.counters["keyed"] = static_cast<double>(work.keyed);
}

// The window's defaults.
void BM_RatchetDefaults(benchmark::State& bench) {
  RunRatchetBench(bench, {20, 10, 0.01, 0.06, 200});
}
BENCHMARK(BM_RatchetDefaults)->Unit(benchmark::kMicrosecond);

// The largest population, with a hundred loci, for nearly as many generations
// as the budget allows it.
void BM_RatchetLargestPopulation(benchmark::State& bench) {
  RunRatchetBench(bench, {32767, 100, 0.01, 0.06, 1000});
}
BENCHMARK(BM_RatchetLargestPopulation)->Unit(benchmark::kMillisecond);

// The largest chromosomes the checks accept in many copies: 2000 chromosomes
// of 2000 loci for 999 generations, strong selection on a fast-growing load.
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

// The same with 2000 chromosomes of 2000 loci.
void BM_RatchetNearlyFullLargest(benchmark::State& bench) {
  RunRatchetBench(bench, {2000, 2000, 0.01, 1990, 999});
}
BENCHMARK(BM_RatchetNearlyFullLargest)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worst case the old cap on chromosome-generations let through (about 20
// seconds then): nine in ten chromosomes hit by a lethal mutation every
// generation, so that a generation's few fit chromosomes must fill it. Run
// here without the budget, for the figure; the window refuses it before it
// starts.
void BM_RatchetLethalCrowd(benchmark::State& bench) {
  RunRatchetBench(bench, {32767, 1, 1, 0.9, 1525});
}
BENCHMARK(BM_RatchetLethalCrowd)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs as long as the check lets through, as the window runs them: the
// most generations whose work bound fits the budget. None may be stopped
// (stopped_after -1); their time is what the budget buys, and units/bound
// how close the bound comes to the work counted.
void RunRatchetAtLimit(benchmark::State& bench, int haploids, int loci, double s, double m) {
  const int within = RatchetGenerationsWithin(haploids, loci, m);
  const RatchetParameters parameters{haploids, loci, s, m, within};
  Random random;
  random.SetFixedSeed(1);
  RatchetResult result;
  for (auto _ : bench) {
    if (!CheckRatchetInputs(static_cast<std::int16_t>(haploids), static_cast<std::int16_t>(loci), s,
                            m, static_cast<std::int16_t>(within))
             .empty()) {
      bench.SkipWithError("refused");
      return;
    }
    result = RunRatchet(parameters, random);
  }
  bench.counters["generations"] = within;
  bench.counters["stopped_after"] = result.stopped_after.value_or(-1);
  bench.counters["units/bound"] = static_cast<double>(result.work.Units()) /
                                  static_cast<double>(RatchetWorkBound(haploids, loci, m, within));
}

// The lethal crowd: the longest the window can be kept busy by placing
// mutations. 20 000 chromosomes of 200 loci with the default s and m, whose
// runs the old limit (placements left out) let through and then stopped.
// The largest population, and the largest chromosomes with hardly any
// mutation: the work is nearly all counted whatever the draws, so these are
// about the longest runs accepted. Chromosomes that fill through the loads
// at which placing turns to keys.
const int kRatchetAtLimit = [] {
  struct Case {
    const char* name;
    int haploids, loci;
    double s, m;
  };
  for (const Case& c :
       {Case{"LethalCrowd", 32767, 1, 1, 0.9}, Case{"PopulationOf20000", 20000, 200, 0.01, 0.06},
        Case{"LargestPopulation", 32767, 100, 0.01, 0.06},
        Case{"LongChromosomes", 2000, 2000, 0.01, 0.0001},
        Case{"ManyLoads", 4000, 1000, 0.001, 5}}) {
    benchmark::RegisterBenchmark(
        (std::string("BM_RatchetAtLimit/") + c.name).c_str(),
        [c](benchmark::State& bench) { RunRatchetAtLimit(bench, c.haploids, c.loci, c.s, c.m); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return 0;
}();

// Calibration of the work units: few loci, many load classes, long chromosomes.
void BM_RatchetManyChromosomes(benchmark::State& bench) {
  RunRatchetBench(bench, {32767, 1, 0.01, 0.06, 1000});
}
BENCHMARK(BM_RatchetManyChromosomes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RatchetManyLoads(benchmark::State& bench) {
  RunRatchetBench(bench, {4000, 1000, 0.001, 5, 200});
}
BENCHMARK(BM_RatchetManyLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RatchetLongChromosomes(benchmark::State& bench) {
  RunRatchetBench(bench, {2000, 2000, 0.01, 0.0001, 300});
}
BENCHMARK(BM_RatchetLongChromosomes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace maravel

BENCHMARK_MAIN();
