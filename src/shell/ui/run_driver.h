#pragma once

// Every long job of a tool window goes through the window's RunSession, so the
// event loop never waits on it: the window stays movable, repaints, and can be
// stopped. A run is a chain of phases, one after the other:
// - a SteppedJob run on a worker thread (the computation), which owns
//   everything it computes until it is done, while the window shows its
//   progress, and a frame of it where the window draws one, at most every 16 ms;
// - a SteppedJob run on this thread in slices of a few milliseconds (drawing,
//   filling a text pane), between which the event loop turns (the run's plots
//   are painted once their drawing is done);
// - an operation the window drives itself, such as the aligner's process.
// When a phase is done the session hands its job back to the window (on this
// thread, after joining the worker), which takes the results or starts the
// next phase. While a run lasts, the window's inputs and buttons are
// disabled, its busy pointer shows, and `cmd_stop` stands beside its run
// button; Stop, Esc or closing the window ends the run within one step. A
// stopped run commits nothing: its plots and progress bar are put back as
// they were, and the window's own stop hook undoes anything else.
//
// The random generator is shared by every Monte-Carlo tool: one job at a time
// may hold it, program-wide, through the RunDriver that the main window owns,
// and any other command that would draw numbers meanwhile is refused with a
// plain message, so that a fixed seed still gives the same numbers.

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QShortcut>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "common/stepped_job.h"
#include "plot/ui/plot_widget.h"

class QProgressBar;

namespace maravel {

class Interaction;
class Random;
class RunSession;

class RunDriver {
 public:
  // `random` is the program's generator, which one run at a time may hold; a
  // run that is stopped gives it back as it found it.
  explicit RunDriver(Interaction& interaction, Random* random = nullptr);
  ~RunDriver();
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;

  // For a command that draws random numbers at once, outside any session:
  // true when the generator is free; otherwise the user is told which window's
  // run holds it, and false.
  bool RandomAvailable() const;
  // The window whose run holds the generator, or null.
  const QWidget* RandomHolder() const;
  // The generator for a command that draws numbers at once: null, after
  // telling the user, while a run holds it.
  Random* BorrowRandom() const;

 private:
  friend class RunSession;
  bool AcquireRandom(RunSession& session);
  void ReleaseRandom(RunSession& session);
  void TellRandomBusy() const;

  Interaction& m_interaction;
  Random* m_random;
  RunSession* m_random_holder = nullptr;
  std::set<RunSession*> m_sessions;
};

class RunSession : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void(SteppedJob& job)>;
  // Reads only what the job's CaptureFrame copies.
  using Frame = std::function<void(const SteppedJob& job)>;
  using ShowProgress = std::function<void(std::int64_t progress)>;

  struct Options {
    bool uses_random = false;
    // Surfaces the run draws on, put back as they were if it is stopped.
    std::vector<PlotWidget*> plots;
    // What it shows (value, range, text) is put back if the run is stopped.
    QProgressBar* progress_bar = nullptr;
    // Undoes what the run changed besides its plots and progress bar.
    std::function<void()> on_stopped;
  };

  struct Phase {
    std::unique_ptr<SteppedJob> job;
    // Called with the finished job once the window's controls are enabled
    // again; it takes the results and may start the next phase. A run whose
    // last phase starts no other ends there.
    Done done;
    ShowProgress progress;
    Frame frame;
    bool on_worker = true;
    // On this thread: one step at a time, each followed by its frame, this
    // many milliseconds apart (the last one too, before `done`), so that a
    // run can be watched step by step.
    int paced_ms = 0;
  };

  // `window` is the tool window; the session lives as long as it (a member
  // declared after whatever its phases use) and puts cmd_stop into it.
  RunSession(RunDriver& driver, QWidget* window);
  ~RunSession() override;

  // Where cmd_stop stands, in the window's coordinates: beside its run button.
  void PlaceStopButton(const QRect& place);
  QPushButton* StopButton() const { return m_stop_button; }

  bool Running() const { return m_running; }
  // The generator this run holds (Begin with `uses_random`), else null.
  Random* LeasedRandom() const;

  // Starts a run; false, after telling the user, when it needs the random
  // generator and another window's run holds it. The caller then starts the
  // first phase (or awaits an operation of its own) at once.
  bool Begin(Options options);
  void Run(Phase phase);
  // The window drives an operation itself; `stop` ends it at once. The window
  // then calls Run for the next phase, or Finish.
  void Await(std::function<void()> stop);
  // Ends the run now: once an operation the window drove has ended, or from
  // a phase's `done` before it tells the user something.
  void Finish();
  // What cmd_stop and Esc do: ends the run, undoes it and says so.
  void Stop();
  // For a run that ends without a result of its own (the window tells why):
  // the progress bar shows again what it showed when the run began.
  void PutBackProgressBar();

 private slots:
  void WorkerDone();

 private:
  enum class Active { kNone, kWorker, kSlices, kAwait };

  void StartWorker();
  void WorkerLoop();
  void FrameTick();
  void SliceTick();
  void CompletePhase();
  // Ends the phase in progress without committing it.
  void Cancel();
  // Cancel, then put back what the run changed and end it.
  void Undo();
  void EndRun();
  void Fail(const std::exception_ptr& failure);
  void DisableControls();
  void RestoreControls();
  void SetBusyPointer(bool busy);
  void SuspendPlotPaints(bool suspend);

  RunDriver* m_driver;
  QPointer<QWidget> m_window;
  QPointer<QPushButton> m_stop_button;
  QPointer<QShortcut> m_escape;

  bool m_running = false;
  bool m_holds_random = false;
  // The generator as the run found it: a stopped run leaves no trace in the
  // numbers that later runs draw, so a fixed seed still repeats a session.
  std::unique_ptr<Random> m_random_before;
  Options m_options;
  std::vector<PlotWidget::State> m_plot_states;
  // The progress bar as the run found it; a value below the minimum is a bar
  // that showed no progress yet.
  int m_progress_value = 0;
  int m_progress_minimum = 0;
  int m_progress_maximum = 0;
  QString m_progress_format;
  bool m_controls_disabled = false;
  std::vector<QPointer<QWidget>> m_disabled;
  struct KeptCursor {
    QPointer<QWidget> widget;
    std::optional<QCursor> cursor;  // none: it had no pointer of its own
  };
  std::vector<KeptCursor> m_cursors;
  bool m_busy = false;
  bool m_plot_paints_suspended = false;
  QPointer<QWidget> m_focus;

  Active m_active = Active::kNone;
  Phase m_phase;
  bool m_phase_started = false;
  std::function<void()> m_await_stop;
  std::exception_ptr m_failure;

  // The worker thread and what it shares with this one.
  std::thread m_worker;
  std::atomic<bool> m_stop_requested{false};
  std::atomic<bool> m_worker_done{false};
  std::atomic<std::int64_t> m_progress{0};
  std::atomic<bool> m_frame_wanted{false};
  std::mutex m_frame_mutex;
  bool m_frame_ready = false;  // guarded by m_frame_mutex

  QTimer m_frame_timer;
  QTimer m_slice_timer;

  friend class RunDriver;
};

}  // namespace maravel
