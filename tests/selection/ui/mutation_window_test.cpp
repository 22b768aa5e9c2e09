/*
 * Drives the irreversible and two-way mutation windows inside a running Qt application harness.
 * MutationApp opens a window through its menu action, types with simulated keystrokes, clicks
 * buttons and closes MDI subwindows. The tests then read labels, line edits, plot pixels,
 * tooltips, saved files and the shared selection state. Report and Row build the expected text
 * report, with the two rates fixed at 0.05 and 0.03, so only runs with those rates can match it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "plot/ui/plot_widget.h"
#include "selection/mutation.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

struct MutationApp {
  AppHarness app;

  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QString Label(const char* name) { return app.Find<QLabel>(name)->text(); }
  // Clearing first makes the keystrokes replace the box's text; without it, typing "50" over the
  // default "100" would give "10050".
  void Type(const char* name, const QString& text) {
    QLineEdit* box = Box(name);
    box->clear();
    QTest::keyClicks(box, text);
  }
  // Processing events after the click lets the work the click queued finish before the test reads
  // any result.
  void Click(const char* name) {
    QTest::mouseClick(app.Find<QAbstractButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  // The form sits inside an MDI subwindow, so its parent is the one closed; flushing deferred
  // deletions removes the closed widgets before the next lookup.
  void Close(const char* form) {
    QWidget* w = app.Find<QWidget>(form);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // The rates in the header are written as literals, so this matches only runs typed with u = 0.05
  // and v = 0.03.
  std::string Report(const char* title, const char* n, const char* rows) {
    return std::string(title) + "\r\nNumber of generations :  " + n +
           " \r\nMutation rate (A -> a) =  0.05 \r\nMutation rate (a -> A) =  0.03 \r\n\r\n\r\n" +
           "gen." + std::string(10, ' ') + "p\r\n" + rows;
  }
};

std::string Row(const char* g, const char* p) {
  return std::string(" ") + g + " " + std::string(11, ' ') + p + std::string(4, ' ') + "\r\n";
}

TEST(MutationWindowTest, DefaultsRunToTheEquilibrium) {
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  QWidget* w = m.app.Find<QWidget>("frm_mutation");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Irreversible mutation");
  EXPECT_EQ(m.Box("txt_p")->text(), "1");
  EXPECT_EQ(m.Box("txt_rate_m")->text(), "0.05");
  EXPECT_EQ(m.Box("txt_rate_v")->text(), "0.03");
  EXPECT_EQ(m.Box("txt_gen")->text(), "100");
  EXPECT_EQ(HelpTopic(m.Box("txt_p")), 35);
  EXPECT_FALSE(m.app.Find<QGroupBox>("frm_mut_freqs")->isVisible());
  // The equilibrium view stays unavailable until a run has been made.
  EXPECT_FALSE(m.app.Find<QPushButton>("cmd_equilibrium")->isEnabled());

  m.Click("cmd_ok");
  EXPECT_TRUE(m.app.io.messages.empty());
  EXPECT_TRUE(m.app.Find<QGroupBox>("frm_mut_freqs")->isVisible());
  // After 100 generations p is close to the mutation equilibrium v / (u + v) = 0.03 / 0.08 =
  // 0.375.
  EXPECT_EQ(m.Label("lbl_p"), "0.37514951");
  EXPECT_EQ(m.Label("lbl_q"), "0.62485049");
  EXPECT_TRUE(m.app.Find<QPushButton>("cmd_equilibrium")->isEnabled());
  // The red curve leaves the top of the axis (p = 1) at x = 0.
  auto* plot = m.app.Find<PlotWidget>("pct_mutation");
  const QImage image = plot->LogicalImage();
  // The y axis lies 0.1 into a horizontal span of 1.2; the extra 3 pixels keep the axis line
  // itself out of the sample.
  const int x = static_cast<int>(0.1 / 1.2 * plot->width()) + 3;
  // The logical y range starts at -0.05 and spans 1.13, and p = 1 is drawn at y = 0, so its row is
  // 0.05 / 1.13 of the height.
  const int y = static_cast<int>(0.05 / 1.13 * plot->height());
  bool red = false;
  // Scanning rows a little above and below that point allows for line width and the curve's first
  // downward step.
  for (int dy = -2; dy <= 12; ++dy) red = red || image.pixelColor(x, y + dy) == QColor(255, 0, 0);
  EXPECT_TRUE(red);

  // The pointer read-out: the middle of the plot is p = 1 - y; left of the axis is outside.
  QTest::mouseMove(plot, QPoint(plot->width() / 2, plot->height() / 2));
  // Maps the pixel row back to logical y with the same range, so the tooltip's p is 1 minus it;
  // 0.01 covers the rounding of the pixel.
  const double middle = -0.05 + 1.13 * (plot->height() / 2) / plot->height();
  EXPECT_NEAR(plot->toolTip().toDouble(), 1 - middle, 0.01);
  // Two pixels from the left edge is left of the axis at about 0.1 / 1.2 of the width.
  QTest::mouseMove(plot, QPoint(2, plot->height() / 2));
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");

  m.Click("cmd_equilibrium");
  QWidget* equi = m.app.Find<QWidget>("frm_mutequi");
  ASSERT_NE(equi, nullptr);
  EXPECT_EQ(equi->windowTitle(), "Irreversible Mutation - Equilibrium");
  auto* delta = equi->findChild<PlotWidget*>("pct_delta");
  QTest::mouseMove(delta, QPoint(2, delta->height() / 2));
  // The delta view's left edge lies just below q = 0, so its read-out starts with a small negative
  // q.
  EXPECT_TRUE(delta->toolTip().startsWith("q = -0.0")) << delta->toolTip().toStdString();
}

TEST(MutationWindowTest, RefusedFrequencyIsToldAndTheRunGoesOnFromZero) {
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  m.Type("txt_p", "1.5");
  m.Click("cmd_ok");
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].text, "Frequency value incorrect");
  EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Information);
  EXPECT_EQ(m.app.io.messages[0].title, "Mutation");
  EXPECT_EQ(m.Box("txt_p")->text(), "");
  EXPECT_TRUE(m.Box("txt_p")->hasFocus());
  // Generation 0 of the stored series holds 0, not the refused 1.5.
  EXPECT_EQ(m.app.state.Selection().mutation.MutationFrequency[0], 0);
  EXPECT_TRUE(m.app.Find<QGroupBox>("frm_mut_freqs")->isVisible());
}

// Each refused box is emptied; the focus stays on the first of them, also
// when a later refusal names other boxes.
TEST(MutationWindowTest, RefusedFrequencyAndRatesAreEmptiedAndTheFirstFocused) {
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  m.Type("txt_p", "-1");
  m.Type("txt_rate_m", "2");
  m.Type("txt_rate_v", "0.5");
  m.Click("cmd_ok");
  ASSERT_EQ(m.app.io.messages.size(), 2u);
  EXPECT_EQ(m.app.io.messages[0].text, "Frequency value incorrect");
  EXPECT_EQ(m.app.io.messages[1].text, "Mutation rate incorrect");
  EXPECT_EQ(m.Box("txt_p")->text(), "");
  EXPECT_EQ(m.Box("txt_rate_m")->text(), "");
  EXPECT_EQ(m.Box("txt_rate_v")->text(), "0.5");
  EXPECT_TRUE(m.Box("txt_p")->hasFocus());
}

// A second run with a new count is told with a plain message; a count of 0 is refused with a
// warning.
TEST(MutationWindowTest, ChangedGenerationCountIsToldPlainly) {
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  m.Click("cmd_ok");
  m.Type("txt_gen", "50");
  m.Click("cmd_ok");
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].text, QString::fromLatin1(kGenerationsChangedMessage));
  EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Plain);
  EXPECT_EQ(m.app.io.messages[0].title, "Mutation");

  m.Type("txt_gen", "0");
  m.Click("cmd_ok");
  ASSERT_EQ(m.app.io.messages.size(), 2u);
  EXPECT_EQ(m.app.io.messages[1].kind, MessageKind::Warning);
  EXPECT_EQ(m.Box("txt_gen")->text(), "");
  EXPECT_TRUE(m.Box("txt_gen")->hasFocus());
  // 51 entries are generations 0 to 50 from the accepted run, so the refused count left the series
  // as it was.
  EXPECT_EQ(m.app.state.Selection().mutation.MutationFrequency.size(), 51u);
}

TEST(MutationWindowTest, SaveFileRefusesUntilARunOfThisWindow) {
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  m.Click("cmd_savefile");
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].text, "No data to save");
  EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(m.app.io.messages[0].title, "Mutation");

  m.Type("txt_gen", "2");
  m.Click("cmd_ok");
  const QString path = m.app.TempPath("mut.txt");
  // The queued path answers the save dialog the button opens.
  m.app.io.save_answers.push_back(path);
  m.Click("cmd_savefile");
  const std::string rows = Row("0", "1.00000000") + Row("1", "0.95000000") + Row("2", "0.90400000");
  EXPECT_EQ(AppHarness::ReadFile(path).toStdString(), m.Report("Mutation", "2", rows.c_str()));

  // A reopened window has not run yet, although the series are still there.
  m.Close("frm_mutation");
  m.app.Trigger("mnu_cmut");
  m.Click("cmd_savefile");
  EXPECT_EQ(m.app.io.messages.back().text, "No data to save");
  // The three entries, generations 0 to 2, survive the close; it is only the reopened window that
  // has no run of its own yet.
  EXPECT_EQ(m.app.state.Selection().mutation.MutationFrequency.size(), 3u);
}

// Both mutation windows: to a CSV name the series p of generations 0 .. N,
// which is also what "Copy data" of their plot gives; the equilibrium view
// copies its line of delta q.
TEST(MutationWindowTest, SaveFileAndCopyDataGiveTheSeries) {
  // Every digit of the double the recurrence gives, not the report's eight.
  const CsvRecords series{{"gen.", "p"}, {"0", "1"}, {"1", "0.95"}, {"2", "0.9039999999999999"}};
  // The same typed run is checked in both windows, and each pass builds a fresh application.
  for (const auto& [menu, plot_name] :
       {std::pair{"mnu_cmut", "pct_mutation"}, std::pair{"mnu_twomut", "pct_twomut"}}) {
    SCOPED_TRACE(menu);
    MutationApp m;
    m.app.Trigger(menu);
    PlotWidget* plot = m.app.Find<PlotWidget>(plot_name);
    // Before a run the plot offers nothing to copy.
    EXPECT_EQ(plot->Data(), "");
    m.Type("txt_p", "1");
    m.Type("txt_rate_m", "0.05");
    m.Type("txt_rate_v", "0.03");
    m.Type("txt_gen", "2");
    m.Click("cmd_ok");
    m.app.io.save_answers = {m.app.TempPath("mut.csv")};
    m.Click("cmd_savefile");
    EXPECT_EQ(ParseCsv(AppHarness::ReadFile(m.app.TempPath("mut.csv"))), series);
    EXPECT_EQ(ParsePlotData(plot->Data()), series);
  }
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  m.Click("cmd_ok");
  m.Click("cmd_equilibrium");
  const CsvRecords line = ParsePlotData(m.app.Find<PlotWidget>("pct_delta")->Data());
  // A header plus eleven points, q = 0, 0.1, ..., 1.
  ASSERT_EQ(line.size(), 12u);
  EXPECT_EQ(line[0], (std::vector<std::string>{"q", "delta q"}));
  EXPECT_EQ(line[1], (std::vector<std::string>{"0", "0.05"}));
  // The line is delta q = 0.05 - 0.08 q; at q = 1 this is -0.03, and it crosses zero at q = 0.625,
  // matching lbl_q after a long run.
  EXPECT_EQ(line[11], (std::vector<std::string>{"1", CellText(0.05 - (0.05 + 0.03))}));
  // Row 6 is q = 0.5, giving 0.05 - 0.04 = 0.01.
  EXPECT_EQ(Number(line[6][1]), 0.05 - 0.08 * 0.5);
}

TEST(MutationWindowTest, SpinnerStepsByAHundred) {
  MutationApp m;
  m.app.Trigger("mnu_cmut");
  // One step up from the default 100 gives 200.
  m.Click("UpDown1_up");
  EXPECT_EQ(m.Box("txt_gen")->text(), "200");
  m.Type("txt_gen", "50");
  // One step down from 50 would be -50, and the box shows 0.
  m.Click("UpDown1_down");
  EXPECT_EQ(m.Box("txt_gen")->text(), "0");
}

TEST(TwoWayMutationWindowTest, RunsTheRecurrenceOnItsOwn) {
  MutationApp m;
  m.app.Trigger("mnu_twomut");
  QWidget* w = m.app.Find<QWidget>("frm_twomut");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Two way mutation");
  EXPECT_EQ(m.Box("txt_p")->text(), "");
  EXPECT_EQ(m.Box("txt_rate_m")->text(), "");
  EXPECT_EQ(m.Box("txt_gen")->text(), "100");
  EXPECT_NE(m.app.Find<PlotWidget>("pct_twomut"), nullptr);
  // This window has no equilibrium button at all.
  EXPECT_EQ(w->findChild<QPushButton*>("cmd_equilibrium"), nullptr);

  m.Click("cmd_savefile");
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].title, "Two way mutation");

  m.Type("txt_p", "1");
  m.Type("txt_rate_m", "0.05");
  m.Type("txt_rate_v", "0.03");
  m.Type("txt_gen", "2");
  m.Click("cmd_ok");
  EXPECT_TRUE(m.app.Find<QGroupBox>("frm_mut_freqs")->isVisible());
  EXPECT_EQ(m.Label("lbl_p"), "0.90400000");
  // The mutation window's series are not touched.
  EXPECT_TRUE(m.app.state.Selection().mutation.MutationFrequency.empty());

  const QString path = m.app.TempPath("two.txt");
  m.app.io.save_answers.push_back(path);
  m.Click("cmd_savefile");
  const std::string rows = Row("0", "1.00000000") + Row("1", "0.95000000") + Row("2", "0.90400000");
  // Same layout as the irreversible report, under this window's own title.
  EXPECT_EQ(AppHarness::ReadFile(path).toStdString(),
            m.Report("Two way mutation", "2", rows.c_str()));
}

}  // namespace
}  // namespace maravel
