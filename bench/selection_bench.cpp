/*
 * Times the selection window's "Ok" in both models, the delta-q view and the mutation window's
 * "Ok". All draw on a NullSurface, so the figures show the models and drawing logic without any
 * painting.
 */
#include <benchmark/benchmark.h>

#include "common/plot_surface.h"
#include "selection/mutation.h"
#include "selection/selection.h"
#include "selection/selection_views.h"
#include "support/null_surface.h"

namespace maravel {
namespace {

// "Ok" of the selection window at the spinner's largest count, in both models.
void BM_SelectionOk(benchmark::State& bench) {
  SelectionOkInputs in;
  // Argument 0 runs the constant-fitness model and 1 the frequency-dependent one.
  in.frequency_dependent = bench.range(0) != 0;
  // Inputs are text, parsed as if typed into the window's boxes.
  in.w1 = "1";
  in.w2 = "1.05";
  in.w3 = "0.9";
  in.t = "0.4";
  in.d = "0.1";
  in.h = "0.2";
  in.generations = "10000";
  SelectionState state;
  NullSurface surface;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(SelectionOk(state, in, surface, '.'));
  }
  bench.counters["generations/s"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SelectionOk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DeltaQView(benchmark::State& bench) {
  NullSurface surface;
  // The scale is set once; NullSurface keeps width and height, which the drawing reads back.
  SetDeltaQScale(surface);
  for (auto _ : bench) {
    DrawDeltaQ({0.8f, 1, 0.6f}, surface, '.');
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DeltaQView)->Unit(benchmark::kMicrosecond);

void BM_MutationOk(benchmark::State& bench) {
  MutationState state;
  MutationWindowState window;
  NullSurface surface;
  const MutationOkInputs in{"1", "0.05", "0.03", "32767"};
  for (auto _ : bench) {
    // Any refusal is passed to a callback that ignores it, so the loop never stops on one.
    benchmark::DoNotOptimize(MutationOk(state, window, in, surface, '.', [](const Refusal&) {}));
  }
}
BENCHMARK(BM_MutationOk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace maravel
