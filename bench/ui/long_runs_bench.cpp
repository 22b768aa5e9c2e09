// The largest accepted run of every long tool (and the defaults of the two
// busiest), driven through its real window on Qt's offscreen platform,
// drawing included: the whole time from the click to the end of the job, and
// the longest the event loop went without turning, as the worst lateness of a
// 10 ms timer ("stall_ms"). A window that keeps its event loop free shows a
// stall of a few milliseconds whatever the size of the run (on a machine
// whose cores are busy with other work, preemption adds to it).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "drift/muller_ratchet.h"
#include "shell/program_state.h"
#include "shell/ui/main_window.h"
#include "support/run_wait.h"
#include "support/scripted_interaction.h"

namespace maravel {
namespace {

constexpr int kTickMs = 10;

// The worst lateness of a repeating 10 ms timer while it runs.
class StallMeter {
 public:
  StallMeter() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      const qint64 now = m_clock.nsecsElapsed();
      m_worst = std::max(m_worst, now - m_last - qint64{kTickMs} * 1000000);
      m_last = now;
    });
  }
  void Start() {
    m_clock.start();
    m_last = 0;
    m_timer.start();
  }
  // Lets a tick that the end of the job held up arrive, then stops.
  void Stop() {
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3 * kTickMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    m_timer.stop();
  }
  double WorstMs() const { return static_cast<double>(m_worst) / 1e6; }

 private:
  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  qint64 m_worst = 0;
};

struct App {
  App() : window(state, io) {
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
  }
  QWidget* Open(const char* menu_item, const char* form) {
    window.findChild<QAction*>(QString::fromLatin1(menu_item))->trigger();
    QApplication::processEvents();
    return window.findChild<QWidget*>(QString::fromLatin1(form));
  }
  void Type(QWidget* form, const char* box, const char* text) {
    form->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
  }
  QPushButton* Button(QWidget* form, const char* name) {
    return form->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  ProgramState state;
  ScriptedInteraction io;
  MainWindow window;
};

// Times `run` (which starts a job of `form`) until that job ends; `reset`
// runs untimed after each iteration.
void Measure(benchmark::State& bench, App& app, QWidget* form, const std::function<void()>& run,
             const std::function<void()>& reset = {}) {
  double worst = 0;
  for (auto _ : bench) {
    StallMeter meter;
    meter.Start();
    run();
    if (!WaitForRun(form, 600000)) bench.SkipWithError("the job did not end");
    bench.PauseTiming();
    meter.Stop();
    worst = std::max(worst, meter.WorstMs());
    if (reset) reset();
    bench.ResumeTiming();
  }
  bench.counters["stall_ms"] = worst;
  if (!app.io.messages.empty()) {
    bench.SkipWithError(("unexpected message: " + app.io.messages[0].text).toStdString().c_str());
  }
}

void Drift(benchmark::State& bench, const char* populations, const char* generations,
           const char* size) {
  App app;
  QWidget* form = app.Open("mnu_drift2", "frm_drift");
  app.Type(form, "txt_population", populations);
  app.Type(form, "txt_generation", generations);
  app.Type(form, "txt_size", size);
  Measure(
      bench, app, form, [&] { app.Button(form, "cmd_ok")->click(); },
      [&] { app.Button(form, "cmd_clear_screen")->click(); });
}

// 1000 populations of 10000 individuals over 3000 generations.
void BM_DriftLargest(benchmark::State& bench) { Drift(bench, "1000", "3000", "10000"); }
BENCHMARK(BM_DriftLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
void BM_DriftDefaults(benchmark::State& bench) { Drift(bench, "10", "100", "100"); }
BENCHMARK(BM_DriftDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Save All values" of the largest run: about 250 MB.
void BM_DriftSaveAllLargest(benchmark::State& bench) {
  App app;
  QWidget* form = app.Open("mnu_drift2", "frm_drift");
  app.Type(form, "txt_population", "1000");
  app.Type(form, "txt_generation", "3000");
  app.Type(form, "txt_size", "10000");
  app.Button(form, "cmd_ok")->click();
  WaitForRun(form, 600000);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("all.txt"));
  auto* saveall = form->findChild<QAction*>(QStringLiteral("mnu_saveall"));
  Measure(
      bench, app, form,
      [&] {
        app.io.save_answers.push_back(path);
        saveall->trigger();
      },
      [&] {
        if (QFile(path).size() < 200'000'000) bench.SkipWithError("the report was not written");
        QFile::remove(path);
        app.io.messages.clear();  // "Saving data from the last run only"
      });
}
BENCHMARK(BM_DriftSaveAllLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

struct FStatInputs {
  const char* loci;
  const char* size;
  const char* populations;
  const char* generations;
  const char* plotted;
  const char* m;
};

void FStat(benchmark::State& bench, const FStatInputs& in) {
  App app;
  QWidget* form = app.Open("mnu_f", "frm_fstat");
  app.Type(form, "txt_nloci", in.loci);
  app.Type(form, "txt_n", in.size);
  app.Type(form, "txt_pops", in.populations);
  app.Type(form, "txt_gen", in.generations);
  app.Type(form, "txt_nplot", in.plotted);
  app.Type(form, "txt_m", in.m);
  Measure(
      bench, app, form, [&] { app.Button(form, "cmd_ok")->click(); },
      [&] { app.Button(form, "cmd_clear_screen")->click(); });
}

// The most segments of the drift plot, the most paths, the longest run, the
// widest generation.
void BM_FStatMostSegments(benchmark::State& bench) {
  FStat(bench, {"1", "2", "32767", "511", "1026", "0.5"});
}
BENCHMARK(BM_FStatMostSegments)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
void BM_FStatMostPaths(benchmark::State& bench) {
  FStat(bench, {"2048", "2", "481", "16", "16", "0.5"});
}
BENCHMARK(BM_FStatMostPaths)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
void BM_FStatLongest(benchmark::State& bench) {
  FStat(bench, {"1", "16383", "511", "32767", "16", "0.1"});
}
BENCHMARK(BM_FStatLongest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// The most populations and loci in one generation.
void BM_FStatWidest(benchmark::State& bench) {
  FStat(bench, {"256", "16383", "32767", "1", "0", "0.1"});
}
BENCHMARK(BM_FStatWidest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
void BM_FStatDefaults(benchmark::State& bench) {
  FStat(bench, {"1", "10", "200", "50", "20", "0.1"});
}
BENCHMARK(BM_FStatDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest chain, 32767 generations from its middle state.
void BM_MarkovStartLargest(benchmark::State& bench) {
  App app;
  QWidget* form = app.Open("mnu_markov", "frm_markov");
  app.Type(form, "txt_n", "70");
  app.Button(form, "cmd_ok")->click();
  form->findChild<QComboBox*>(QStringLiteral("cmb_freq"))->setCurrentIndex(70);
  app.Button(form, "cmd_ok2")->click();
  app.Type(form, "txt_gen", "32767");
  Measure(bench, app, form, [&] { app.Button(form, "cmd_start")->click(); });
}
BENCHMARK(BM_MarkovStartLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Building the largest chain fills a grid of 142 x 142 cells.
void BM_MarkovBuildLargest(benchmark::State& bench) {
  App app;
  QWidget* form = app.Open("mnu_markov", "frm_markov");
  app.Type(form, "txt_n", "70");
  Measure(
      bench, app, form, [&] { app.Button(form, "cmd_ok")->click(); },
      [&] { app.Button(form, "cmd_cancel")->click(); });
}
BENCHMARK(BM_MarkovBuildLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// About the most work the ratchet accepts: N L at its limit of four million
// loci and nine tenths of the generations its work bound allows.
void BM_MullerLargest(benchmark::State& bench) {
  App app;
  QWidget* form = app.Open("mnu_muller", "frm_muller");
  const std::string generations =
      std::to_string(RatchetGenerationsWithin(2000, 2000, 0.01) * 9 / 10);
  app.Type(form, "txt_haploid", "2000");
  app.Type(form, "txt_loci", "2000");
  app.Type(form, "txt_m", "0.01");
  app.Type(form, "txt_generation", generations.c_str());
  Measure(bench, app, form, [&] { app.Button(form, "cmd_ok")->click(); });
  bench.counters["generations"] = std::stod(generations);
}
BENCHMARK(BM_MullerLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 16 replicates of the largest population over the most generations, each
// drawn as a path with a dot per generation.
void BM_HTimeLargest(benchmark::State& bench) {
  App app;
  QWidget* form = app.Open("mnu_htime", "frm_htime");
  app.Type(form, "txt_gen", "32767");
  app.Type(form, "txt_size", "32767");
  app.Type(form, "txt_drift", "16");
  Measure(
      bench, app, form, [&] { app.Button(form, "cmd_ok")->click(); },
      [&] { app.Button(form, "cmd_clear")->click(); });
}
BENCHMARK(BM_HTimeLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The largest file the molecular window reads: 201 aligned sequences of
// 32767 characters, written for the molecular window opened beside it.
struct LargestSequenceFile {
  LargestSequenceFile() : path(folder.filePath(QStringLiteral("largest.fas"))) {
    std::mt19937 bits(1);
    QByteArray text;
    for (int s = 0; s < 201; ++s) {
      text += ">sequence " + QByteArray::number(s) + "\n";
      QByteArray line(32767, 'A');
      for (char& c : line) c = "ACGT-"[bits() % 5];
      text += line + "\n";
    }
    QFile file(path);
    written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    form = app.Open("mnu_mol", "frm_mol");
  }
  void Open() {
    app.io.open_answers.push_back(path);
    app.Button(form, "cmd_ok_open_file")->click();
  }

  QTemporaryDir folder;
  QString path;
  bool written = false;
  App app;
  QWidget* form = nullptr;
};

// Reading and summarising it at once.
void BM_MolOpenLargest(benchmark::State& bench) {
  LargestSequenceFile file;
  if (!file.written) return bench.SkipWithError("cannot write the sequence file");
  Measure(bench, file.app, file.form, [&] { file.Open(); });
}
BENCHMARK(BM_MolOpenLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Its two tables: the pairwise proportions (20100 rows) and the site
// distribution (32767 rows), each opened once the file is loaded.
void MolTable(benchmark::State& bench, const char* button) {
  LargestSequenceFile file;
  if (!file.written) return bench.SkipWithError("cannot write the sequence file");
  file.Open();
  if (!WaitForRun(file.form, 600000)) return bench.SkipWithError("the file did not load");
  Measure(bench, file.app, file.form, [&] { file.app.Button(file.form, button)->click(); });
}
void BM_MolPairwiseTableLargest(benchmark::State& bench) { MolTable(bench, "cmdFreqs"); }
BENCHMARK(BM_MolPairwiseTableLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
void BM_MolSiteTableLargest(benchmark::State& bench) { MolTable(bench, "cmdDist"); }
BENCHMARK(BM_MolSiteTableLargest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
