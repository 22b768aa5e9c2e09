/*
 * Tests for RunDriver and RunSession. A window calls Begin with Options (its plots, progress bar,
 * on_stopped callback and whether it needs the shared random generator). It then hands the session
 * one Phase at a time; each phase owns a SteppedJob that runs either on a worker or in slices, and
 * its done callback may start the next phase. Stop, Escape, Finish, closing the window and
 * destroying the driver each end a run in a different way, and the tests check what each one
 * restores or reports. The driver lends the generator to one session at a time and reports
 * refusals and failures through the ScriptedInteraction it was given.
 */
#include "shell/ui/run_driver.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#include "flow/fstat_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "support/app_harness.h"
#include "support/run_wait.h"
#include "support/scripted_interaction.h"

namespace maravel {
namespace {

// Counts its steps, each taking `step_ms`; tells when it is destroyed, and
// can fail at a given step.
class CountingJob : public SteppedJob {
 public:
  // `destroyed` may be null. When it is set, the destructor raises it, so a test can tell exactly
  // when the driver released the job.
  CountingJob(int steps, int step_ms, std::atomic<bool>* destroyed = nullptr)
      : m_steps(steps), m_step_ms(step_ms), m_destroyed(destroyed) {}
  ~CountingJob() override {
    if (m_destroyed != nullptr) m_destroyed->store(true);
  }
  bool Finished() const override { return m_done >= m_steps; }
  // The failure runs before the step callback, so a step that throws reports nothing through
  // OnStep. m_done counts from 1 after the first step, so the default m_fail_at of -1 never fires.
  void Step() override {
    if (m_step_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_step_ms));
    ++m_done;
    if (m_done == m_fail_at) m_fail();
    if (m_on_step) m_on_step(m_done);
  }
  // Progress is the count of finished steps, so a 40-step job ends at 40, which the first test
  // expects from both done and progress.
  std::int64_t Progress() const override { return m_done; }
  // Records the step count at capture time, so the frames test can see which step each frame
  // showed.
  void CaptureFrame() override { m_frame = m_done; }

  int frame() const { return m_frame; }
  void FailAt(int step, std::function<void()> fail) {
    m_fail_at = step;
    m_fail = std::move(fail);
  }
  void OnStep(std::function<void(int)> on_step) { m_on_step = std::move(on_step); }

 private:
  int m_steps;
  int m_step_ms;
  std::atomic<bool>* m_destroyed;
  int m_done = 0;
  int m_frame = 0;
  int m_fail_at = -1;
  std::function<void()> m_fail;
  std::function<void(int)> m_on_step;
};

// A tool window of the simplest kind: a box, a run button, a button that is
// disabled on its own, a plot with its cross-hair and a progress bar.
struct ToolWindow : QWidget {
  // `run` is declared last, so it is constructed before the body and destroyed before the QWidget
  // base deletes the children. Its destructor therefore runs while the boxes, plot and bar still
  // exist.
  ToolWindow(RunDriver& driver, const QString& title) : run(driver, this) {
    setWindowTitle(title);
    resize(400, 300);
    txt_a = new QLineEdit(QStringLiteral("1"), this);
    cmd_ok = new QPushButton(QStringLiteral("Ok"), this);
    cmd_ok->setGeometry(10, 40, 80, 30);
    cmd_off = new QPushButton(QStringLiteral("Off"), this);
    cmd_off->setEnabled(false);
    plot = new PlotWidget(QStringLiteral("pct_x"), this);
    plot->setGeometry(10, 80, 200, 150);
    // The cross cursor is the plot's own cursor, which a run must put back in place of the wait
    // cursor.
    plot->SetCrossCursor(true);
    plot->SetUserScale(0, 0, 1, 1);
    plot->ClearSurface();
    bar = new QProgressBar(this);
    bar->setGeometry(10, 240, 200, 20);
    // Range 0..7 at value 3 is the state that the stop tests expect to see again after the run is
    // undone.
    bar->setRange(0, 7);
    bar->setValue(3);
    // The Stop button is created by the session and stays hidden until a run starts.
    run.PlaceStopButton(QRect(100, 40, 80, 30));
    show();
  }
  QPushButton* Stop() { return run.StopButton(); }

  QLineEdit* txt_a;
  QPushButton* cmd_ok;
  QPushButton* cmd_off;
  PlotWidget* plot;
  QProgressBar* bar;
  RunSession run;
};

class RunDriverTest : public ::testing::Test {
 protected:
  // With uses_random set, Begin also claims the driver's generator. on_stopped counts the runs
  // that ended by Stop.
  RunSession::Options Options(ToolWindow& w, bool uses_random = false) {
    RunSession::Options options;
    options.uses_random = uses_random;
    options.plots = {w.plot};
    options.progress_bar = w.bar;
    options.on_stopped = [this] { ++stopped; };
    return options;
  }
  // A run of `steps` steps of `step_ms` each, on the worker or in slices.
  RunSession::Phase Counting(int steps, int step_ms, bool on_worker = true) {
    RunSession::Phase phase;
    // Every job made here reports its destruction to the same fixture flag, so tests that loop
    // reset it each round.
    phase.job = std::make_unique<CountingJob>(steps, step_ms, &destroyed);
    phase.on_worker = on_worker;
    // Records the final progress only when a phase completes, never when it is stopped or fails.
    phase.done = [this](SteppedJob& job) {
      ++done;
      done_progress = job.Progress();
    };
    phase.progress = [this](std::int64_t p) { shown_progress = p; };
    return phase;
  }

  ScriptedInteraction io;
  RunDriver driver{io};
  std::atomic<bool> destroyed{false};
  int done = 0;
  std::int64_t done_progress = -1;
  std::int64_t shown_progress = -1;
  int stopped = 0;
};

TEST_F(RunDriverTest, ARunDisablesTheInputsAndShowsStopAndTheBusyPointerUntilItEnds) {
  ToolWindow w(driver, "Tool");
  EXPECT_TRUE(w.Stop()->isHidden());
  EXPECT_EQ(w.Stop()->objectName(), "cmd_stop");
  EXPECT_EQ(w.Stop()->text(), "Stop");
  ASSERT_TRUE(w.run.Begin(Options(w)));
  RunSession::Phase phase = Counting(40, 1);
  bool enabled_when_done = false;
  // Replaces the default done callback to read the inputs from inside it, that is, before the run
  // itself ends.
  phase.done = [&](SteppedJob& job) {
    enabled_when_done = w.cmd_ok->isEnabled() && w.txt_a->isEnabled();
    ++done;
    done_progress = job.Progress();
  };
  w.run.Run(std::move(phase));

  EXPECT_TRUE(w.run.Running());
  EXPECT_TRUE(w.Stop()->isVisible());
  EXPECT_TRUE(w.Stop()->isEnabled());
  EXPECT_FALSE(w.cmd_ok->isEnabled());
  EXPECT_FALSE(w.txt_a->isEnabled());
  // The window and its plot show the wait cursor, while Stop keeps the arrow.
  EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(w.plot->cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(w.Stop()->cursor().shape(), Qt::ArrowCursor);

  ASSERT_TRUE(WaitForRun(&w));
  EXPECT_FALSE(w.run.Running());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(done_progress, 40);
  EXPECT_EQ(shown_progress, 40);
  EXPECT_TRUE(enabled_when_done);  // the window's own changes then stand
  EXPECT_TRUE(w.cmd_ok->isEnabled());
  EXPECT_TRUE(w.txt_a->isEnabled());
  EXPECT_FALSE(w.cmd_off->isEnabled());  // disabled before the run, and still
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  // The plot gets back its cross cursor, not a plain arrow.
  EXPECT_EQ(w.plot->cursor().shape(), Qt::CrossCursor);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(stopped, 0);
  EXPECT_TRUE(io.messages.empty());
}

// Stop, from its button or from Esc, during a computation or during its
// drawing: the job goes at once, and the window is as it was.
TEST_F(RunDriverTest, StopUndoesTheRunAndSaysSoOnce) {
  // Four rounds: worker or slices, each stopped by the button or by Escape.
  for (const bool on_worker : {true, false}) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(on_worker ? "worker" : "slices") + (escape ? ", Esc" : ", Stop"));
      ToolWindow w(driver, "Tool");
      // A line drawn before Begin is the picture that the stop must bring back.
      w.plot->DrawLine(0, 0, 1, 1);
      const QImage before = w.plot->LogicalImage();
      // The fixture's messages, flag and counter carry over between rounds, so each round clears
      // them.
      io.messages.clear();
      destroyed = false;
      stopped = 0;
      ASSERT_TRUE(w.run.Begin(Options(w)));
      // What a run draws and shows before and while it computes.
      w.plot->ClearSurface();
      w.plot->SetUserScale(0, 0, 2, 2);
      w.bar->setRange(0, 100000);
      // 100000 steps of 1 ms last about 100 s, so the run is still going when Stop comes after the
      // 60 ms wait.
      RunSession::Phase phase = Counting(100000, 1, on_worker);
      PlotWidget* plot = w.plot;
      // Only when running in slices does each step draw on the plot. Stop must then also undo what
      // the steps drew.
      static_cast<CountingJob&>(*phase.job).OnStep([plot, on_worker](int step) {
        if (!on_worker) plot->DrawLine(0, 0, step, 1);
      });
      w.run.Run(std::move(phase));
      QTest::qWait(60);
      ASSERT_TRUE(w.run.Running());
      if (escape) {
        QTest::keyClick(w.Stop(), Qt::Key_Escape);
      } else {
        QTest::mouseClick(w.Stop(), Qt::LeftButton);
      }
      EXPECT_FALSE(w.run.Running());
      EXPECT_TRUE(destroyed);  // gone by the time Stop returns
      EXPECT_TRUE(w.Stop()->isHidden());
      EXPECT_EQ(w.plot->LogicalImage(), before);
      // Width 1 is the scale from the constructor's SetUserScale(0, 0, 1, 1), not the 2 set after
      // Begin.
      EXPECT_EQ(w.plot->ScaleWidth(), 1);
      EXPECT_EQ(w.bar->maximum(), 7);
      EXPECT_EQ(w.bar->value(), 3);
      EXPECT_TRUE(w.cmd_ok->isEnabled());
      EXPECT_EQ(done, 0);
      EXPECT_EQ(stopped, 1);
      ASSERT_EQ(io.messages.size(), 1u);
      EXPECT_EQ(io.messages[0].text, "Run stopped.");
      EXPECT_EQ(io.messages[0].kind, MessageKind::Plain);
      EXPECT_EQ(io.messages[0].title, "Ostrel");
      // After a further 20 ms there is still one message, so nothing arrives late from the stopped
      // job.
      QTest::qWait(20);
      EXPECT_EQ(io.messages.size(), 1u);
    }
  }
}

// Whatever the run showed on the bar, a stop puts back what it showed before:
// value, range and text, also a bar that showed no progress yet.
TEST_F(RunDriverTest, StopPutsTheProgressBarBackExactly) {
  const struct {
    // Cases cover a partial value, a bar reset to no progress, a full bar at its maximum and a
    // value at a non-zero minimum.
    int minimum, maximum, value;  // value -1: no progress yet
    const char* format;
  } cases[] = {{0, 7, 3, "%p%"}, {0, 7, -1, "%p%"}, {0, 100, 100, "%v of %m"}, {2, 9, 2, "%v"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minimum << ".." << c.maximum << " " << c.value);
    ToolWindow w(driver, "Tool");
    w.bar->setRange(c.minimum, c.maximum);
    w.bar->setFormat(QString::fromLatin1(c.format));
    if (c.value < 0) {
      // reset leaves the bar with no progress, its value below the minimum.
      w.bar->reset();
    } else {
      w.bar->setValue(c.value);
    }
    // Text and value are read back after formatting, before Begin; these are what a stop must
    // restore.
    const QString text = w.bar->text();
    const int value = w.bar->value();
    ASSERT_TRUE(w.run.Begin(Options(w)));
    // What a run shows: its own range and steps, within the old range too.
    w.bar->setRange(0, 1000);
    w.bar->setValue(5);
    w.bar->setFormat(QStringLiteral("%v generations"));
    w.run.Run(Counting(100000, 1));
    // Stop comes straight after Run, with no wait, so the job has barely started.
    w.run.Stop();
    EXPECT_EQ(w.bar->minimum(), c.minimum);
    EXPECT_EQ(w.bar->maximum(), c.maximum);
    EXPECT_EQ(w.bar->value(), value);
    EXPECT_EQ(w.bar->text().toStdString(), text.toStdString());
  }
}

TEST_F(RunDriverTest, OneRunAtATimeHoldsTheGenerator) {
  ToolWindow first(driver, "Genetic Drift");
  ToolWindow second(driver, "F Statistics");
  ASSERT_TRUE(first.run.Begin(Options(first, true)));
  first.run.Run(Counting(30, 1));
  // The holder is the window whose session claimed the generator.
  EXPECT_EQ(driver.RandomHolder(), &first);

  const QString busy =
      "The simulation of \"Genetic Drift\" is still running. Wait for it to end or stop it, then "
      "try again.";
  EXPECT_FALSE(second.run.Begin(Options(second, true)));
  EXPECT_FALSE(second.run.Running());
  EXPECT_TRUE(second.cmd_ok->isEnabled());
  EXPECT_FALSE(driver.RandomAvailable());
  // By this point the list holds the same busy message twice, naming the holder's window title.
  ASSERT_EQ(io.MessageTexts(), QStringList({busy, busy}));
  EXPECT_EQ(io.messages[0].kind, MessageKind::Plain);

  // A job without random numbers runs alongside.
  ASSERT_TRUE(second.run.Begin(Options(second)));
  second.run.Run(Counting(5, 1));
  ASSERT_TRUE(WaitForRun(&second));
  ASSERT_TRUE(WaitForRun(&first));
  EXPECT_EQ(done, 2);
  // The generator is free once the first run has ended on its own.
  EXPECT_TRUE(driver.RandomAvailable());
  EXPECT_TRUE(second.run.Begin(Options(second, true)));
  // A session begun but never given a phase can be finished. It adds no message.
  second.run.Finish();
  EXPECT_EQ(io.messages.size(), 2u);
}

TEST_F(RunDriverTest, ClosingTheWindowEndsItsRunAndFreesTheGenerator) {
  // Held in a unique_ptr so that the window can be destroyed mid-run.
  auto w = std::make_unique<ToolWindow>(driver, "Tool");
  ASSERT_TRUE(w->run.Begin(Options(*w, true)));
  w->run.Run(Counting(100000, 1));
  QTest::qWait(30);
  // Destroying the window ends its run through the RunSession member. Unlike Stop, this calls
  // neither done nor on_stopped and shows no message.
  w.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(stopped, 0);
  EXPECT_TRUE(io.messages.empty());
  ToolWindow other(driver, "Other");
  // The generator was released with the destroyed window, so another window can claim it.
  EXPECT_TRUE(other.run.Begin(Options(other, true)));
  other.run.Finish();
}

TEST_F(RunDriverTest, QuittingEndsEveryRun) {
  // A separate driver, so it can be destroyed while the fixture's driver stays.
  auto quitting = std::make_unique<RunDriver>(io);
  ToolWindow w(*quitting, "Tool");
  ASSERT_TRUE(w.run.Begin(Options(w, true)));
  w.run.Run(Counting(100000, 1));
  // Destroying the driver frees the running job without calling done.
  quitting.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(done, 0);
}

TEST_F(RunDriverTest, AFailingJobIsUndoneAndTold) {
  const struct {
    std::function<void()> fail;
    const char* message;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "Not enough memory for this run. Please restart."},
      {[] { throw std::runtime_error("no room"); }, "The run could not be completed: no room"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ToolWindow w(driver, "Tool");
    const QImage before = w.plot->LogicalImage();
    io.messages.clear();
    ASSERT_TRUE(w.run.Begin(Options(w, true)));
    // Drawn after Begin, so the failed run must undo it back to `before`.
    w.plot->DrawLine(0, 0, 1, 1);
    // No sleep per step; the job throws on step 3 of 50.
    RunSession::Phase phase = Counting(50, 0);
    static_cast<CountingJob&>(*phase.job).FailAt(3, c.fail);
    w.run.Run(std::move(phase));
    ASSERT_TRUE(WaitForRun(&w));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w.plot->LogicalImage(), before);
    ASSERT_EQ(io.messages.size(), 1u);
    EXPECT_EQ(io.messages[0].text, c.message);
    EXPECT_EQ(io.messages[0].kind, MessageKind::Warning);
    // A failed run releases the generator just as a finished one does.
    EXPECT_TRUE(driver.RandomAvailable());
  }
}

// A long run shows frames as it goes, each taken between two steps; a paced
// run shows every step in a frame of its own.
TEST_F(RunDriverTest, FramesShowTheRunAsItGoes) {
  for (const int paced_ms : {0, 1}) {
    SCOPED_TRACE(paced_ms);
    ToolWindow w(driver, "Tool");
    // Paced: 6 steps, each in its own frame. Unpaced: 150 steps of 1 ms, long enough for several
    // frames.
    const int steps = paced_ms > 0 ? 6 : 150;
    std::vector<int> frames;
    ASSERT_TRUE(w.run.Begin(Options(w)));
    RunSession::Phase phase = Counting(steps, paced_ms > 0 ? 0 : 1);
    phase.paced_ms = paced_ms;
    phase.frame = [&frames](const SteppedJob& job) {
      frames.push_back(static_cast<const CountingJob&>(job).frame());
    };
    w.run.Run(std::move(phase));
    ASSERT_TRUE(WaitForRun(&w));
    if (paced_ms > 0) {
      EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    } else {
      ASSERT_GE(frames.size(), 2u);
      for (std::size_t k = 1; k < frames.size(); ++k) EXPECT_LT(frames[k - 1], frames[k]);
      // The first frame is taken after at least one step, never before the first.
      EXPECT_GE(frames.front(), 1);
      EXPECT_LT(frames.back(), steps);
    }
  }
}

// Phases follow each other within one run: Stop stays until the last ends,
// and stopping an operation the window drives calls its own stop.
TEST_F(RunDriverTest, PhasesFollowEachOtherUntilTheRunEnds) {
  ToolWindow w(driver, "Tool");
  std::vector<std::string> log;
  bool await_stopped = false;
  ASSERT_TRUE(w.run.Begin(Options(w)));
  RunSession::Phase compute = Counting(5, 1);
  compute.done = [&](SteppedJob&) {
    log.push_back("computed");
    // The drawing phase runs in slices and is started from inside the compute phase's done
    // callback, within the same run.
    RunSession::Phase draw = Counting(5, 0, false);
    draw.done = [&](SteppedJob&) {
      log.push_back("drawn");
      // Await keeps the run open after its last phase and registers what Stop must call.
      w.run.Await([&] { await_stopped = true; });
    };
    w.run.Run(std::move(draw));
  };
  w.run.Run(std::move(compute));
  QTest::qWait(50);
  EXPECT_EQ(log, (std::vector<std::string>{"computed", "drawn"}));
  EXPECT_TRUE(w.run.Running());
  EXPECT_TRUE(w.Stop()->isVisible());
  EXPECT_FALSE(w.cmd_ok->isEnabled());
  // Stopping a run that is waiting in Await calls the callback given to Await.
  w.run.Stop();
  EXPECT_TRUE(await_stopped);
  EXPECT_FALSE(w.run.Running());

  ASSERT_TRUE(w.run.Begin(Options(w)));
  // Finish ends an awaited run without calling its stop callback; the FAIL guards that.
  w.run.Await([&] { FAIL() << "finished, not stopped"; });
  w.run.Finish();
  EXPECT_FALSE(w.run.Running());
  EXPECT_TRUE(w.Stop()->isHidden());
}

// While the drift run holds the generator, every other command that would
// draw from it is refused with a word and changes nothing; a tool without
// random numbers runs meanwhile.
TEST(RunDriverAppTest, EveryOtherUserOfTheGeneratorWaitsForTheRunThatHoldsIt) {
  AppHarness app;
  // Looks up a button by name within the form found by its object name.
  const auto in = [&app](const char* form, const char* name) {
    return app.Find<QWidget>(form)->findChild<QPushButton*>(QString::fromLatin1(name));
  };
  app.Trigger("mnu_drift2");
  for (const auto& [box, text] :
       {std::pair{"txt_population", "1000"}, {"txt_generation", "3000"}, {"txt_size", "10000"}}) {
    app.Find<QLineEdit>(box)->setText(QString::fromLatin1(text));
  }
  in("frm_drift", "cmd_ok")->click();
  ASSERT_TRUE(RunInProgress(app.Find<QWidget>("frm_drift")));

  // The seven commands tried from here to mnu_seed each add one busy message, which gives the
  // count of 7 checked below.
  app.Trigger("mnu_f");
  in("frm_fstat", "cmd_ok")->click();
  EXPECT_FALSE(RunInProgress(app.Find<QWidget>("frm_fstat")));
  EXPECT_FALSE(PresenterOf<FStatPresenter>(app.Find<QWidget>("frm_fstat"))->HasRun());
  app.Trigger("mnu_smut");
  in("frm_freqmut", "cmd_ok")->click();
  app.Trigger("mnu_magD");
  in("frm_magD", "cmd_ok")->click();
  app.Trigger("mnu_coalescence");
  in("frm_coalesce", "cmd_ok")->click();
  app.Trigger("mnu_muller");
  in("frm_muller", "cmd_ok")->click();
  EXPECT_FALSE(RunInProgress(app.Find<QWidget>("frm_muller")));
  app.Trigger("mnu_htime");
  in("frm_htime", "cmd_ok")->click();
  app.Trigger("mnu_seed");
  // The seed command is refused before it asks anything.
  EXPECT_TRUE(app.io.prompts.isEmpty());
  const QString busy =
      "The simulation of \"Genetic Drift\" is still running. Wait for it to end or stop it, then "
      "try again.";
  EXPECT_EQ(app.io.MessageTexts(), QStringList(7, busy));

  // The Markov tool needs no random numbers, so it runs to its end meanwhile and adds no message.
  app.Trigger("mnu_markov");
  app.Find<QWidget>("frm_markov")->findChild<QLineEdit*>("txt_n")->setText(QStringLiteral("3"));
  in("frm_markov", "cmd_ok")->click();
  in("frm_markov", "cmd_ok2")->click();
  in("frm_markov", "cmd_start")->click();
  ASSERT_TRUE(WaitForRun(app.Find<QWidget>("frm_markov")));
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "1");
  EXPECT_EQ(app.io.messages.size(), 7u);
  EXPECT_TRUE(RunInProgress(app.Find<QWidget>("frm_drift")));

  // The stop adds "Run stopped.", which is cleared so that the F statistics run can be checked for
  // silence.
  in("frm_drift", "cmd_stop")->click();
  app.io.messages.clear();
  in("frm_fstat", "cmd_ok")->click();
  ASSERT_TRUE(WaitForRun(app.Find<QWidget>("frm_fstat")));
  EXPECT_TRUE(PresenterOf<FStatPresenter>(app.Find<QWidget>("frm_fstat"))->HasRun());
  EXPECT_TRUE(app.io.messages.empty());
}

// Enter pressed twice on "Ok" (a double press, or a key that bounces): the
// second press must not land on Stop. The focus comes back to "Ok" at the end.
TEST(RunDriverAppTest, ASecondEnterOnTheRunButtonDoesNotStopTheRun) {
  AppHarness app;
  app.Trigger("mnu_drift2");
  QWidget* form = app.Find<QWidget>("frm_drift");
  for (const auto& [box, text] :
       {std::pair{"txt_population", "1000"}, {"txt_generation", "3000"}, {"txt_size", "10000"}}) {
    app.Find<QLineEdit>(box)->setText(QString::fromLatin1(text));
  }
  auto* ok = form->findChild<QPushButton*>(QStringLiteral("cmd_ok"));
  ok->setFocus();
  ASSERT_TRUE(ok->hasFocus());
  QTest::keyClick(ok, Qt::Key_Return);
  ASSERT_TRUE(RunInProgress(form));
  // Once the run has started, focus must have moved somewhere other than Stop, so a repeated
  // Return cannot reach it.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_NE(focus->objectName(), "cmd_stop");
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(RunInProgress(form));
  EXPECT_TRUE(app.io.messages.empty());
  ASSERT_TRUE(WaitForRun(form));
  EXPECT_TRUE(app.io.messages.empty());
  // When the run ends, focus goes back to the run button.
  EXPECT_TRUE(ok->hasFocus());
}

}  // namespace
}  // namespace maravel
