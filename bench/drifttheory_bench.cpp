// The drift theory tools at their largest inputs: the 141-state Markov chain
// run for the most generations a 16-bit count allows, the heterozygosity
// window's sixteen replicates of the largest size over as many generations,
// and the coalescence window's largest genealogy followed to its ancestor,
// with its exact expectation.

#include <benchmark/benchmark.h>

#include <vector>

#include "common/random.h"
#include "drifttheory/coalescence.h"
#include "drifttheory/htime.h"
#include "drifttheory/markov.h"
#include "support/null_surface.h"

namespace maravel {
namespace {

void BM_TransitionMatrix(benchmark::State& state) {
  const int states = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TransitionMatrix(states));
}
BENCHMARK(BM_TransitionMatrix)->Arg(141)->Unit(benchmark::kMicrosecond);

void BM_MarkovGenerations(benchmark::State& state) {
  const int generations = static_cast<int>(state.range(0));
  const TransitionMatrix matrix(141);
  std::vector<double> start(141, 0.0);
  start[70] = 1;
  for (auto _ : state) benchmark::DoNotOptimize(AdvanceGenerations(matrix, start, generations));
  state.SetItemsProcessed(state.iterations() * generations);
}
BENCHMARK(BM_MarkovGenerations)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_HTimeRun(benchmark::State& state) {
  HTimeInputs inputs;
  inputs.generations = static_cast<double>(state.range(0));
  inputs.size = static_cast<double>(state.range(1));
  inputs.p = 0.5;
  inputs.replicates = 16;
  const HTimePlan plan = PlanHTimeRun(inputs, 0);
  Random random;
  random.SetFixedSeed(1);
  NullSurface plot;
  for (auto _ : state) {
    const HTimeRun run = SimulateHTime(plan, random);
    DrawHTime(run, plot);
    benchmark::DoNotOptimize(run);
  }
  state.SetItemsProcessed(state.iterations() * 16 * state.range(0));
}
BENCHMARK(BM_HTimeRun)->Args({100, 100})->Args({32767, 32767})->Unit(benchmark::kMillisecond);

// Fifty copies among 2 x 10000, followed back to their ancestor (about 40000
// generations), as every press of "Ok" does whatever the window's G.
void BM_CoalescentToTheAncestor(benchmark::State& state) {
  const int lineages = static_cast<int>(state.range(0));
  const int ne = static_cast<int>(state.range(1));
  Random random;
  random.SetFixedSeed(1);
  double generations = 0;
  for (auto _ : state) {
    const Genealogy genealogy = SimulateGenealogy(random, lineages, ne);
    generations += static_cast<double>(genealogy.tmrca);
    benchmark::DoNotOptimize(genealogy.mergers.data());
  }
  state.counters["mean TMRCA"] =
      benchmark::Counter(generations, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoalescentToTheAncestor)
    ->Args({50, 10000})
    ->Args({2, 10000})
    ->Unit(benchmark::kMicrosecond);

// The expectation a press of "Ok" shows beside Kingman's: the chain on up to
// fifty lineages among 20000 copies.
void BM_ExactExpectedTmrca(benchmark::State& state) {
  const int lineages = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ExactExpectedTmrca(lineages, 10000));
}
BENCHMARK(BM_ExactExpectedTmrca)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// What a press of "Ok" draws: the genealogy up to G = 10000, short of its
// ancestor, and the histogram of 1000 runs.
void BM_CoalescentDrawing(benchmark::State& state) {
  Random random;
  random.SetFixedSeed(1);
  const CoalescenceSettings settings{50, 10000, 10000, 100};
  CoalescenceHistory history;
  Genealogy genealogy;
  for (int r = 0; r < 1000; ++r) {
    genealogy = SimulateGenealogy(random, 50, 10000);
    history.Add(settings, genealogy);
  }
  NullSurface plot;
  for (auto _ : state) {
    DrawGenealogy(genealogy, settings.generations, settings.increments, plot);
    DrawTmrcaHistogram(history.Current(), plot);
  }
}
BENCHMARK(BM_CoalescentDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace maravel
