// The whole "Ok" of the drift window at its largest size, drawing included:
// 1000 populations of 10000 individuals over 3000 generations, driven through
// the real window on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "drift/ui/drift_window.h"
#include "shell/program_state.h"
#include "shell/ui/main_window.h"
#include "support/scripted_interaction.h"

namespace maravel {
namespace {

// Builds the whole main window for each benchmark and reaches the drift form through its menu
// action and the object names of its controls.
void RunOk(benchmark::State& bench, const char* populations, const char* generations,
           const char* size) {
  ProgramState state;
  ScriptedInteraction io;
  MainWindow window(state, io);
  window.resize(1280, 900);
  window.show();
  window.findChild<QAction*>("mnu_drift2")->trigger();
  // Lets the opened form appear before its boxes are looked up.
  QApplication::processEvents();
  window.findChild<QLineEdit*>("txt_population")->setText(populations);
  window.findChild<QLineEdit*>("txt_generation")->setText(generations);
  window.findChild<QLineEdit*>("txt_size")->setText(size);
  auto* ok = window.findChild<QPushButton*>("cmd_ok");
  auto* clear = window.findChild<QPushButton*>("cmd_clear_screen");
  // Only the Ok click is timed. Clearing runs untimed, so each run starts on an empty plot.
  for (auto _ : bench) {
    ok->click();
    bench.PauseTiming();
    clear->click();
    bench.ResumeTiming();
  }
  // A refused run shows up as a message in the scripted interaction, and then the timings do not
  // describe a real run.
  if (!io.messages.empty()) bench.SkipWithError("the run was refused");
}

void BM_DriftOkLargest(benchmark::State& bench) { RunOk(bench, "1000", "3000", "10000"); }
// Three iterations, since each run at this size is long.
BENCHMARK(BM_DriftOkLargest)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DriftOkDefaults(benchmark::State& bench) { RunOk(bench, "10", "100", "100"); }
BENCHMARK(BM_DriftOkDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maravel

int main(int argc, char** argv) {
  // Uses the offscreen platform unless another was already chosen. The QApplication must exist
  // before any benchmark builds widgets.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
