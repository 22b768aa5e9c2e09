#include "shell/ui/run_driver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <new>

#include "common/random.h"
#include "shell/ui/interaction.h"

namespace maravel {

namespace {

// The event loop turns at least this often while a run draws in slices.
constexpr int kSliceMs = 25;
// Progress and frames are shown at most at the screen's pace.
constexpr int kFrameMs = 16;

const QString kStoppedMessage = QStringLiteral("Run stopped.");
const QString kMemoryMessage = QStringLiteral("Not enough memory for this run. Please restart.");

bool IsInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr ||
         qobject_cast<const QAbstractButton*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

}  // namespace

RunDriver::RunDriver(Interaction& interaction, Random* random)
    : m_interaction(interaction), m_random(random) {}

RunDriver::~RunDriver() {
  // The program is ending: runs end with it, without a word.
  for (RunSession* session : m_sessions) {
    session->Cancel();
    session->m_driver = nullptr;
  }
}

bool RunDriver::RandomAvailable() const {
  if (m_random_holder == nullptr) return true;
  TellRandomBusy();
  return false;
}

Random* RunDriver::BorrowRandom() const { return RandomAvailable() ? m_random : nullptr; }

const QWidget* RunDriver::RandomHolder() const {
  return m_random_holder == nullptr ? nullptr : m_random_holder->m_window.data();
}

Random* RunSession::LeasedRandom() const {
  return m_holds_random && m_driver != nullptr ? m_driver->m_random : nullptr;
}

bool RunDriver::AcquireRandom(RunSession& session) {
  if (m_random_holder != nullptr && m_random_holder != &session) {
    TellRandomBusy();
    return false;
  }
  m_random_holder = &session;
  return true;
}

void RunDriver::ReleaseRandom(RunSession& session) {
  if (m_random_holder == &session) m_random_holder = nullptr;
}

void RunDriver::TellRandomBusy() const {
  const QWidget* holder = RandomHolder();
  const QString name = holder == nullptr ? QString() : holder->windowTitle();
  m_interaction.ShowMessage(
      QStringLiteral("The simulation of \"%1\" is still running. Wait for it to end or stop it, "
                     "then try again.")
          .arg(name),
      MessageKind::Plain, kAppTitle);
}

RunSession::RunSession(RunDriver& driver, QWidget* window) : m_driver(&driver), m_window(window) {
  m_driver->m_sessions.insert(this);
  m_frame_timer.setInterval(kFrameMs);
  connect(&m_frame_timer, &QTimer::timeout, this, &RunSession::FrameTick);
  m_slice_timer.setSingleShot(true);
  connect(&m_slice_timer, &QTimer::timeout, this, &RunSession::SliceTick);
  m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  m_escape->setContext(Qt::WidgetWithChildrenShortcut);
  m_escape->setEnabled(false);
  connect(m_escape, &QShortcut::activated, this, [this] {
    if (m_running) Stop();
  });
}

RunSession::~RunSession() {
  Cancel();
  if (m_driver != nullptr) {
    m_driver->ReleaseRandom(*this);
    m_driver->m_sessions.erase(this);
  }
}

void RunSession::PlaceStopButton(const QRect& place) {
  if (m_stop_button == nullptr) {
    m_stop_button = new QPushButton(QStringLiteral("Stop"), m_window);
    m_stop_button->setObjectName(QStringLiteral("cmd_stop"));
    m_stop_button->setToolTip(QStringLiteral("Stops the run (Esc)"));
    m_stop_button->setCursor(Qt::ArrowCursor);
    m_stop_button->hide();
    connect(m_stop_button, &QPushButton::clicked, this, [this] {
      if (m_running) Stop();
    });
  }
  m_stop_button->setGeometry(place);
}

bool RunSession::Begin(Options options) {
  if (m_running) return false;
  if (options.uses_random) {
    if (m_driver == nullptr || !m_driver->AcquireRandom(*this)) return false;
    m_holds_random = true;
    if (m_driver->m_random != nullptr) {
      m_random_before = std::make_unique<Random>(*m_driver->m_random);
    }
  }
  m_running = true;
  m_options = std::move(options);
  m_plot_states.clear();
  for (PlotWidget* plot : m_options.plots) m_plot_states.push_back(plot->SaveState());
  if (QProgressBar* bar = m_options.progress_bar) {
    m_progress_value = bar->value();
    m_progress_minimum = bar->minimum();
    m_progress_maximum = bar->maximum();
    m_progress_format = bar->format();
  }
  QWidget* focus = QApplication::focusWidget();
  m_focus =
      focus != nullptr && m_window != nullptr && m_window->isAncestorOf(focus) ? focus : nullptr;
  if (m_stop_button != nullptr) {
    m_stop_button->show();
    m_stop_button->raise();
  }
  // The focus waits on the window itself while its controls are disabled, so
  // that it does not slip to Stop and a second Enter meant for the run button
  // cannot stop the run it started; Esc still stops it, and the focus goes
  // back where the user had it when the run ends.
  if (m_focus != nullptr) m_window->setFocus(Qt::OtherFocusReason);
  DisableControls();
  SetBusyPointer(true);
  m_escape->setEnabled(true);
  return true;
}

void RunSession::Run(Phase phase) {
  // One phase at a time: the next starts from the last one's end, or from an
  // operation of the window's own.
  if (!m_running || m_active == Active::kWorker || m_active == Active::kSlices) return;
  DisableControls();
  m_phase = std::move(phase);
  m_phase_started = true;
  m_failure = nullptr;
  if (!m_phase.on_worker || m_phase.paced_ms > 0) {
    m_active = Active::kSlices;
    // Repainting a plot after every slice of its drawing would cost about a
    // tenth more than the drawing itself: it is shown once drawn.
    if (m_phase.paced_ms == 0) SuspendPlotPaints(true);
    m_slice_timer.start(0);
    return;
  }
  m_active = Active::kWorker;
  StartWorker();
}

void RunSession::Await(std::function<void()> stop) {
  if (!m_running) return;
  DisableControls();
  m_await_stop = std::move(stop);
  m_phase_started = true;
  m_active = Active::kAwait;
}

void RunSession::Finish() {
  if (!m_running) return;
  // The window's own operation has ended by itself; a phase of ours would
  // not be finished, only ended.
  if (m_active != Active::kAwait) Cancel();
  m_active = Active::kNone;
  m_await_stop = nullptr;
  EndRun();
}

void RunSession::StartWorker() {
  m_stop_requested.store(false);
  m_worker_done.store(false);
  m_progress.store(m_phase.job->Progress());
  m_frame_ready = false;
  m_frame_wanted.store(static_cast<bool>(m_phase.frame));
  m_worker = std::thread([this] { WorkerLoop(); });
  m_frame_timer.start();
}

void RunSession::WorkerLoop() {
  SteppedJob& job = *m_phase.job;
  try {
    while (!m_stop_requested.load(std::memory_order_relaxed) && !job.Finished()) {
      job.Step();
      m_progress.store(job.Progress(), std::memory_order_relaxed);
      if (m_frame_wanted.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(m_frame_mutex);
        job.CaptureFrame();
        m_frame_ready = true;
        m_frame_wanted.store(false, std::memory_order_relaxed);
      }
    }
  } catch (...) {
    m_failure = std::current_exception();
  }
  m_worker_done.store(true, std::memory_order_release);
  // Only the call crosses threads: what the job computed is handed over by
  // joining this thread.
  QMetaObject::invokeMethod(this, "WorkerDone", Qt::QueuedConnection);
}

void RunSession::FrameTick() {
  if (m_active != Active::kWorker) return;
  if (m_phase.progress) m_phase.progress(m_progress.load(std::memory_order_relaxed));
  if (m_phase.frame) {
    const std::lock_guard<std::mutex> lock(m_frame_mutex);
    if (m_frame_ready) {
      m_phase.frame(*m_phase.job);
      m_frame_ready = false;
    }
    m_frame_wanted.store(true, std::memory_order_release);
  }
  if (m_worker_done.load(std::memory_order_acquire)) WorkerDone();
}

void RunSession::WorkerDone() {
  if (m_active != Active::kWorker || !m_worker_done.load(std::memory_order_acquire)) return;
  m_frame_timer.stop();
  if (m_worker.joinable()) m_worker.join();
  if (m_failure) {
    Fail(m_failure);
    return;
  }
  if (m_phase.progress) m_phase.progress(m_phase.job->Progress());
  CompletePhase();
}

void RunSession::SliceTick() {
  if (m_active != Active::kSlices) return;
  SteppedJob& job = *m_phase.job;
  const bool paced = m_phase.paced_ms > 0;
  // A paced run ends a tick after its last step, so the last step's frame
  // shows (and paints) before whatever the run does at its end.
  if (paced && job.Finished()) {
    CompletePhase();
    return;
  }
  try {
    if (paced) {
      job.Step();
      if (m_phase.frame) {
        job.CaptureFrame();
        m_phase.frame(job);
      }
    } else {
      QElapsedTimer slice;
      slice.start();
      while (!job.Finished() && slice.elapsed() < kSliceMs) job.Step();
    }
  } catch (...) {
    Fail(std::current_exception());
    return;
  }
  if (m_phase.progress) m_phase.progress(job.Progress());
  if (paced || !job.Finished()) {
    m_slice_timer.start(m_phase.paced_ms);
    return;
  }
  CompletePhase();
}

void RunSession::SuspendPlotPaints(bool suspend) {
  if (suspend == m_plot_paints_suspended) return;
  m_plot_paints_suspended = suspend;
  for (PlotWidget* plot : m_options.plots) plot->setUpdatesEnabled(!suspend);
}

void RunSession::CompletePhase() {
  SuspendPlotPaints(false);
  m_active = Active::kNone;
  Phase phase = std::move(m_phase);
  m_phase = Phase{};
  RestoreControls();
  m_phase_started = false;
  if (phase.done) phase.done(*phase.job);
  if (m_running && !m_phase_started) EndRun();
}

void RunSession::Cancel() {
  SuspendPlotPaints(false);
  switch (m_active) {
    case Active::kWorker:
      m_stop_requested.store(true);
      m_frame_timer.stop();
      if (m_worker.joinable()) m_worker.join();
      break;
    case Active::kSlices:
      m_slice_timer.stop();
      break;
    case Active::kAwait:
      if (m_await_stop) m_await_stop();
      break;
    case Active::kNone:
      break;
  }
  m_active = Active::kNone;
  m_phase = Phase{};
  m_await_stop = nullptr;
}

void RunSession::Stop() {
  if (!m_running) return;
  Undo();
  if (m_driver != nullptr) {
    m_driver->m_interaction.ShowMessage(kStoppedMessage, MessageKind::Plain, kAppTitle);
  }
}

void RunSession::Undo() {
  Cancel();
  for (std::size_t i = 0; i < m_plot_states.size(); ++i) {
    m_options.plots[i]->RestoreState(m_plot_states[i]);
  }
  PutBackProgressBar();
  RestoreControls();
  // The job has ended (Cancel joins its thread), so the generator is ours again.
  if (m_holds_random && m_random_before != nullptr && m_driver != nullptr &&
      m_driver->m_random != nullptr) {
    *m_driver->m_random = *m_random_before;
  }
  const std::function<void()> on_stopped = m_options.on_stopped;
  EndRun();
  if (on_stopped) on_stopped();
}

void RunSession::PutBackProgressBar() {
  QProgressBar* bar = m_running ? m_options.progress_bar : nullptr;
  if (bar == nullptr) return;
  bar->setRange(m_progress_minimum, m_progress_maximum);
  // A value outside the range would be refused, and the run's last one stay.
  if (m_progress_value < m_progress_minimum) {
    bar->reset();
  } else {
    bar->setValue(m_progress_value);
  }
  bar->setFormat(m_progress_format);
}

void RunSession::Fail(const std::exception_ptr& failure) {
  QString message;
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    message = kMemoryMessage;
  } catch (const std::exception& e) {
    message = QStringLiteral("The run could not be completed: %1").arg(QString::fromUtf8(e.what()));
  } catch (...) {
    message = QStringLiteral("The run could not be completed.");
  }
  m_active = Active::kNone;
  // Undone as a stop is, but told as the failure it is.
  Undo();
  if (m_driver != nullptr) {
    m_driver->m_interaction.ShowMessage(message, MessageKind::Warning, kAppTitle);
  }
}

void RunSession::EndRun() {
  RestoreControls();
  SetBusyPointer(false);
  m_escape->setEnabled(false);
  if (m_stop_button != nullptr) m_stop_button->hide();
  if (m_focus != nullptr && m_focus->isEnabled() && m_focus->isVisible()) m_focus->setFocus();
  m_focus = nullptr;
  if (m_holds_random && m_driver != nullptr) m_driver->ReleaseRandom(*this);
  m_holds_random = false;
  m_random_before.reset();
  m_options = Options{};
  m_plot_states.clear();
  m_running = false;
}

void RunSession::DisableControls() {
  if (m_controls_disabled || m_window == nullptr) return;
  m_controls_disabled = true;
  m_disabled.clear();
  for (QWidget* w : m_window->findChildren<QWidget*>()) {
    if (w == m_stop_button || !IsInput(w) || !w->isEnabled()) continue;
    m_disabled.emplace_back(w);
    w->setEnabled(false);
  }
}

void RunSession::RestoreControls() {
  if (!m_controls_disabled) return;
  m_controls_disabled = false;
  for (const QPointer<QWidget>& w : m_disabled) {
    if (w != nullptr) w->setEnabled(true);
  }
  m_disabled.clear();
}

void RunSession::SetBusyPointer(bool busy) {
  if (busy == m_busy || m_window == nullptr) return;
  m_busy = busy;
  if (busy) {
    // Controls with a pointer of their own (the plots' cross-hair, the text
    // boxes' beam) show the busy one too; the Stop button keeps the arrow.
    m_cursors.clear();
    const auto keep = [this](QWidget* w) {
      m_cursors.push_back(
          {w, w->testAttribute(Qt::WA_SetCursor) ? std::optional(w->cursor()) : std::nullopt});
      w->setCursor(Qt::WaitCursor);
    };
    keep(m_window);
    for (QWidget* w : m_window->findChildren<QWidget*>()) {
      if (w != m_stop_button && w->testAttribute(Qt::WA_SetCursor)) keep(w);
    }
    return;
  }
  for (const KeptCursor& kept : m_cursors) {
    if (kept.widget == nullptr) continue;
    if (kept.cursor) {
      kept.widget->setCursor(*kept.cursor);
    } else {
      kept.widget->unsetCursor();
    }
  }
  m_cursors.clear();
}

}  // namespace maravel
