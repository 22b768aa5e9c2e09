// A stopped run leaves no trace, the random numbers included: with a fixed
// seed, the run after a stop gives exactly what it gives in a session where
// nothing was stopped.

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

#include "plot/ui/plot_widget.h"
#include "support/app_harness.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

struct Box {
  const char* name;
  const char* text;
};

struct Tool {
  const char* menu;
  const char* form;
  // A run long enough to be stopped while it computes or draws.
  std::vector<Box> long_run;
  // Changes to the defaults for the runs compared, where two runs of the
  // defaults could draw the same picture.
  std::vector<Box> run = {};
};

const Tool kTools[] = {
    {"mnu_drift2",
     "frm_drift",
     {{"txt_population", "1000"}, {"txt_size", "10000"}, {"txt_generation", "3000"}}},
    {"mnu_htime", "frm_htime", {{"txt_size", "30000"}, {"txt_gen", "30000"}, {"txt_drift", "16"}}},
    {"mnu_f",
     "frm_fstat",
     {{"txt_n", "2"}, {"txt_pops", "2"}, {"txt_gen", "32767"}, {"txt_nplot", "16"}}},
    {"mnu_muller",
     "frm_muller",
     {{"txt_haploid", "2000"}, {"txt_loci", "50"}, {"txt_generation", "500"}},
     {{"txt_loci", "100"}, {"txt_generation", "60"}}},
};

std::vector<QImage> Plots(const QWidget* form) {
  std::vector<QImage> images;
  for (const PlotWidget* plot : form->findChildren<PlotWidget*>()) {
    images.push_back(plot->LogicalImage());
  }
  return images;
}

class Session {
 public:
  Session(const Tool& tool) : m_tool(tool) {
    app.window.SetSeed(11);
    app.Trigger(tool.menu);
    m_form = app.Find<QWidget>(tool.form);
    for (QLineEdit* box : m_form->findChildren<QLineEdit*>()) m_defaults.push_back(box->text());
  }

  // Starts the long run and stops it once it has drawn numbers: when its
  // progress bar moves, or, in a window without one, when its plots change
  // (they are drawn once the numbers are made).
  void StopALongRun() {
    Type(m_tool.long_run);
    const std::vector<QImage> before = Plots(m_form);
    auto* bar = m_form->findChild<QProgressBar*>();
    const int start = bar != nullptr ? bar->value() : 0;
    m_form->findChild<QPushButton*>(QStringLiteral("cmd_ok"))->click();
    ASSERT_TRUE(RunInProgress(m_form)) << app.io.MessageTexts().join('|').toStdString();
    const auto started = [&] {
      return bar != nullptr ? bar->value() > start : Plots(m_form) != before;
    };
    while (RunInProgress(m_form) && !started()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ASSERT_TRUE(RunInProgress(m_form));
    m_form->findChild<QPushButton*>(QStringLiteral("cmd_stop"))->click();
    EXPECT_EQ(app.io.MessageTexts(), QStringList{"Run stopped."});
    // The boxes as they were, for the run that follows.
    const QList<QLineEdit*> boxes = m_form->findChildren<QLineEdit*>();
    for (qsizetype i = 0; i < boxes.size(); ++i) boxes[i]->setText(m_defaults[i]);
  }

  // Runs the compared inputs to the end: what it drew.
  std::vector<QImage> Run() {
    Type(m_tool.run);
    m_form->findChild<QPushButton*>(QStringLiteral("cmd_ok"))->click();
    EXPECT_TRUE(WaitForRun(m_form));
    return Plots(m_form);
  }

  AppHarness app;

 private:
  void Type(const std::vector<Box>& boxes) {
    for (const Box& box : boxes) {
      m_form->findChild<QLineEdit*>(QString::fromLatin1(box.name))
          ->setText(QString::fromLatin1(box.text));
    }
  }

  const Tool& m_tool;
  QWidget* m_form = nullptr;
  QStringList m_defaults;
};

TEST(StoppedRunsTest, TheRunAfterAStopDrawsTheNumbersOfASessionWithoutIt) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.form);
    Session plain(tool);
    const std::vector<QImage> first = plain.Run();
    const std::vector<QImage> second = plain.Run();
    ASSERT_FALSE(first.empty());
    // Two runs of one session draw different numbers, so the comparison below
    // would see a reseed the stopped run kept.
    ASSERT_NE(first, second);

    Session stopped(tool);
    stopped.StopALongRun();
    EXPECT_TRUE(stopped.Run() == first);
    EXPECT_TRUE(stopped.Run() == second);
  }
}

}  // namespace
}  // namespace maravel
