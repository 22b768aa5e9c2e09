// The whole "Ok" of the F statistics window at the edges of its limits,
// drawing included, driven through the real window on Qt's offscreen
// platform. Each run follows a large drawing, as a user's second run does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "shell/program_state.h"
#include "shell/ui/main_window.h"
#include "support/scripted_interaction.h"

namespace maravel {
namespace {

struct Inputs {
  const char* loci;
  const char* size;
  const char* populations;
  const char* generations;
  const char* plotted;
  const char* m;
};

void RunOk(benchmark::State& bench, const Inputs& in) {
  ProgramState state;
  ScriptedInteraction io;
  MainWindow window(state, io);
  window.resize(1280, 900);
  window.show();
  window.findChild<QAction*>("mnu_f")->trigger();
  QApplication::processEvents();
  const std::pair<const char*, const char*> boxes[] = {
      {"txt_nloci", in.loci},      {"txt_n", in.size},        {"txt_pops", in.populations},
      {"txt_gen", in.generations}, {"txt_nplot", in.plotted}, {"txt_m", in.m}};
  for (const auto& [name, text] : boxes) window.findChild<QLineEdit*>(name)->setText(text);
  auto* ok = window.findChild<QPushButton*>("cmd_ok");
  auto* clear = window.findChild<QPushButton*>("cmd_clear_screen");
  for (auto _ : bench) {
    ok->click();
    bench.PauseTiming();
    clear->click();
    bench.ResumeTiming();
  }
  if (!io.messages.empty()) bench.SkipWithError("the run was refused");
}

// The largest tables with the most segments of the drift plot, jagged paths.
void BM_FStatOkMostSegments(benchmark::State& bench) {
  RunOk(bench, {"1", "2", "32767", "511", "1026", "0.5"});
}
BENCHMARK(BM_FStatOkMostSegments)->Unit(benchmark::kMillisecond)->Iterations(3);

// The most paths: 32768 short ones.
void BM_FStatOkMostPaths(benchmark::State& bench) {
  RunOk(bench, {"2048", "2", "481", "16", "16", "0.5"});
}
BENCHMARK(BM_FStatOkMostPaths)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest run: 32767 generations, the largest populations.
void BM_FStatOkLongest(benchmark::State& bench) {
  RunOk(bench, {"1", "16383", "511", "32767", "16", "0.1"});
}
BENCHMARK(BM_FStatOkLongest)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FStatOkDefaults(benchmark::State& bench) {
  RunOk(bench, {"1", "10", "200", "50", "20", "0.1"});
}
BENCHMARK(BM_FStatOkDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maravel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
