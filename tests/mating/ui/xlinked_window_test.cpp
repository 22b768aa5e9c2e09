/*
 * Drives the X-linked panmixia window inside the running application. Each test opens the window
 * from its menu entry, types frequencies and clicks buttons by object name. It then checks the
 * labels, the messages and save requests recorded in app.io, the module state, the written files
 * and the colours of pixels in the two plots. The XLinked fixture looks its widgets up once, in
 * Open, so after the window is closed and reopened Open must run again before those pointers are
 * used.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <string>

#include "mating/ui/plot_pixels.h"
#include "mating/xlinked.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// Owns its own application harness, so each test starts from a window at its defaults;
// constructing it opens the window at once.
struct XLinked {
  AppHarness app;
  QLineEdit* pf;
  QLineEdit* pm;
  QGroupBox* values;
  PlotWidget* main_plot;
  PlotWidget* delta_plot;

  XLinked() { Open(); }
  // The lookups follow the menu trigger because the form and its widgets exist only once the
  // action has run; the later reopening test depends on this to pick up the new form's widgets.
  void Open() {
    app.Trigger("mnu_xlinked");
    pf = app.Find<QLineEdit>("txt_pf");
    pm = app.Find<QLineEdit>("txt_pm");
    values = app.Find<QGroupBox>("fra_values");
    main_plot = app.Find<PlotWidget>("pct_xlinked");
    delta_plot = app.Find<PlotWidget>("pct_xdelta");
  }
  // A real mouse click through QTest, so the button's clicked handler runs as it would for a user.
  void Click(const char* name) { QTest::mouseClick(app.Find<QPushButton>(name), Qt::LeftButton); }
  // Both boxes are set before the single OK click, so each run checks the pair together; Latin-1
  // is enough for the plain numeric text the tests type.
  void Ok(const char* female, const char* male) {
    pf->setText(QString::fromLatin1(female));
    pm->setText(QString::fromLatin1(male));
    Click("cmd_ok");
  }
  // Reads lbl_value1 to lbl_value7 in that order; tests index this list, for example [0] and [5].
  QStringList Labels() {
    QStringList out;
    for (int i = 1; i <= 7; ++i) {
      out << app.Find<QLabel>(QStringLiteral("lbl_value%1").arg(i).toLatin1().constData())->text();
    }
    return out;
  }
};

TEST(XLinkedWindowTest, OpensWithDefaultsEmptyPlotsAndHelpTopics) {
  XLinked w;
  QWidget* form = w.app.Find<QWidget>("frm_xlinked");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Panmixia - X-linked");
  ASSERT_TRUE(w.pf && w.pm && w.values && w.main_plot && w.delta_plot);
  EXPECT_EQ(w.pf->text(), "1");
  EXPECT_EQ(w.pm->text(), "0");
  EXPECT_EQ(w.pf->toolTip(), "Enter the allele A frequency among females");
  EXPECT_FALSE(w.values->isVisible());
  EXPECT_EQ(HelpTopic(w.pf), 16);
  EXPECT_EQ(HelpTopic(w.pm), 15);
  EXPECT_EQ(HelpTopic(w.app.Find<QPushButton>("cmd_save")), 7);
  EXPECT_EQ(w.app.Find<QPushButton>("cmd_save")->toolTip(),
            "Saves calculated values in an ASCII file");
  // Before any run nothing black sits within three pixels of (0, 1), where the lower axis appears
  // once a run is drawn.
  EXPECT_FALSE(ColourNear(*w.main_plot, 0, 1, QColor(0, 0, 0), 3));
}

// With female 1 and male 0, generations 0 to 3 give female 1, 0.5, 0.75, 0.625 and male 0, 1, 0.5,
// 0.75. In these values each female value is the mean of the previous pair and each male value is
// the previous female value.
TEST(XLinkedWindowTest, DefaultsRunFifteenGenerations) {
  XLinked w;
  w.Click("cmd_ok");
  EXPECT_TRUE(w.app.io.messages.empty());
  EXPECT_TRUE(w.values->isVisible());
  EXPECT_EQ(w.Labels(),
            (QStringList{"0.6667", "0.3333", "0.4445", "0.4445", "0.1111", "0.6667", "0.3333"}));
  const XLinkedState& state = w.app.state.XLinked();
  EXPECT_TRUE(state.XLinkedHasRun);
  EXPECT_DOUBLE_EQ(state.FemaleFrequency[3], 0.625);
  EXPECT_DOUBLE_EQ(state.MaleFrequency[3], 0.75);
  // Generation-0 points and the axes.
  EXPECT_TRUE(ColourNear(*w.main_plot, 0, 0, QColor(255, 0, 0)));
  // The main plot's y is 1 minus the frequency: female 1 is drawn at y 0 in red and male 0 at y 1
  // in blue.
  EXPECT_TRUE(ColourNear(*w.main_plot, 0, 1, QColor(0, 0, 255)));
  // Radius 1 keeps the check on the lower axis line itself, at y 1, in both plots.
  EXPECT_TRUE(ColourNear(*w.main_plot, 0.75, 1, QColor(0, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.delta_plot, 0.75, 1, QColor(0, 0, 0), 1));
}

TEST(XLinkedWindowTest, EqualFrequenciesKeepTheDifferenceOnItsBaseLine) {
  XLinked w;
  w.Ok("0.4", "0.4");
  EXPECT_EQ(w.Labels()[0], "0.4000");
  EXPECT_EQ(w.Labels()[5], "0.4000");
  // Nothing above the base line of the difference plot.
  EXPECT_FALSE(ColourNear(*w.delta_plot, 0.75, 0.9, QColor(0, 0, 0), 3));
  // Male 0.4 stays flat at y 1 - 0.4 = 0.6 across the middle of the run.
  EXPECT_TRUE(ColourNear(*w.main_plot, 0.75, 0.6, QColor(0, 0, 255), 1));
}

TEST(XLinkedWindowTest, BothMessagesThenTheFocusInPmAndNoRun) {
  XLinked w;
  w.Ok("1.2", "-0.1");
  ASSERT_EQ(w.app.io.messages.size(), 2u);
  EXPECT_EQ(w.app.io.messages[0].text, "Wrong female frequency, please restart");
  EXPECT_EQ(w.app.io.messages[1].text, "Wrong male frequency, please restart");
  EXPECT_EQ(w.app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(w.pf->text().isEmpty());
  EXPECT_TRUE(w.pm->text().isEmpty());
  // Focus ends in the male box, the second refused one, after both boxes are emptied.
  EXPECT_EQ(QApplication::focusWidget(), w.pm);
  EXPECT_FALSE(w.values->isVisible());
  EXPECT_FALSE(w.app.state.XLinked().XLinkedHasRun);
  // Nothing beyond generation 0 was drawn: no female curve at generation 1.
  EXPECT_FALSE(ColourNear(*w.main_plot, 0.1, 0.5, QColor(255, 0, 0), 3));

  // Clearing the recorded messages lets the next check prove that the valid run adds none.
  w.app.io.messages.clear();
  w.Ok("1", "0");
  EXPECT_TRUE(w.app.io.messages.empty());
  EXPECT_TRUE(w.values->isVisible());
  // The valid run now draws the female curve at generation 1, x 0.1, at y 1 - 0.5 = 0.5.
  EXPECT_TRUE(ColourNear(*w.main_plot, 0.1, 0.5, QColor(255, 0, 0), 1));
}

TEST(XLinkedWindowTest, SaveFileNeedsARunAndSurvivesClearScreen) {
  XLinked w;
  const QString path = w.app.TempPath("xlinked.txt");
  // Saving before any run only warns; no file is requested.
  w.Click("cmd_save");
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_EQ(w.app.io.messages[0].text, "No data to save");
  EXPECT_EQ(w.app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(w.app.io.save_requests.empty());

  w.Ok("0.5", "0.5");
  const std::string complete = XLinkedReport(w.app.state.XLinked());
  w.Click("cmd_clear");
  // Clear hides the values and removes the axes.
  EXPECT_FALSE(w.values->isVisible());
  EXPECT_FALSE(ColourNear(*w.main_plot, 0.75, 1, QColor(0, 0, 0), 3));
  // A refused run overwrites generation 0 of the series; the report stays that
  // of the last complete run.
  w.Ok("1.2", "0.5");
  EXPECT_EQ(w.app.io.messages.size(), 2u);
  w.app.io.save_answers.push_back(path);
  w.Click("cmd_save");
  // The save adds no message to the two from the refused run.
  EXPECT_EQ(w.app.io.messages.size(), 2u);
  const QByteArray report = AppHarness::ReadFile(path);
  EXPECT_TRUE(
      report.startsWith("Panmixia - X-linked\r\nNumber of generations : 15\r\n\r\n"
                        "gen.          p(m)          q(m)"));
  EXPECT_TRUE(
      report.endsWith(" 15           0.5000        0.5000        0.5000        0.2500"
                      "        0.5000        0.2500        \r\n"));
  EXPECT_EQ(QByteArray::fromStdString(complete), report);
  // Generation 0 still shows 0.5 even though the refused run stored 1.2 in the series.
  EXPECT_TRUE(report.contains("\r\n 0            0.5000        0.5000        0.5000"));
}

// To a CSV name: the report's seven columns for generations 0 .. 15. "Copy
// data": both frequencies and their difference, of the last complete run.
TEST(XLinkedWindowTest, SaveFileAndCopyDataGiveTheLastCompleteRun) {
  XLinked w;
  // Before any run neither plot has data to copy.
  EXPECT_EQ(w.main_plot->Data(), "");
  EXPECT_EQ(w.delta_plot->Data(), "");
  w.Ok("0.2", "0.9");
  // A copy, taken before the refused run overwrites generation 0 of the module series.
  const XLinkedState run = w.app.state.XLinked();
  w.Ok("1.2", "0.5");  // refused: the plots and the file keep the run before
  w.app.io.save_answers = {w.app.TempPath("x.csv")};
  w.Click("cmd_save");
  const CsvRecords saved = ParseCsv(AppHarness::ReadFile(w.app.TempPath("x.csv")));
  const CsvRecords frequencies = ParsePlotData(w.main_plot->Data());
  const CsvRecords difference = ParsePlotData(w.delta_plot->Data());
  // 17 rows: a header, then generations 0 to 15.
  ASSERT_EQ(saved.size(), 17u);
  ASSERT_EQ(frequencies.size(), 17u);
  ASSERT_EQ(difference.size(), 17u);
  EXPECT_EQ(saved[0],
            (std::vector<std::string>{"gen.", "p(m)", "q(m)", "p(f)", "p2(f)", "2pq(f)", "q2(m)"}));
  EXPECT_EQ(frequencies[0], (std::vector<std::string>{"gen.", "p(m)", "p(f)"}));
  EXPECT_EQ(difference[0], (std::vector<std::string>{"gen.", "Delta p"}));
  // Row 1 is generation 0: column 1 is the male frequency 0.9 and column 3 the female 0.2.
  EXPECT_EQ(saved[1][1], "0.9");
  EXPECT_EQ(saved[1][3], "0.2");
  for (std::size_t g = 0; g <= 15; ++g) {
    const double m = run.MaleFrequency[g], f = run.FemaleFrequency[g];
    EXPECT_EQ(saved[g + 1],
              (std::vector<std::string>{std::to_string(g), CellText(m), CellText(1 - m),
                                        CellText(f), CellText(f * f), CellText((1 - f) * (2 * f)),
                                        CellText((1 - f) * (1 - f))}));
    EXPECT_EQ(frequencies[g + 1],
              (std::vector<std::string>{std::to_string(g), CellText(m), CellText(f)}));
    // The difference is compared as a number, since its text form is not fixed here.
    EXPECT_EQ(Number(difference[g + 1][1]), run.SexDifference[g]);
  }
}

TEST(XLinkedWindowTest, ReopeningForgetsTheRunAndPictureSavesTheMainPlot) {
  XLinked w;
  w.Click("cmd_ok");
  const QString picture = w.app.TempPath("x.bmp");
  w.app.io.save_answers.push_back(picture);
  w.Click("cmd_save_picture");
  const QByteArray bmp = AppHarness::ReadFile(picture);
  // "BM" is the signature at the start of a BMP file.
  ASSERT_TRUE(bmp.startsWith("BM"));
  EXPECT_EQ(QImage::fromData(bmp).size(), w.main_plot->size());

  // Closes the MDI sub-window that holds the form, as a user closing the window would.
  qobject_cast<QMdiSubWindow*>(w.app.Find<QWidget>("frm_xlinked")->parentWidget())->close();
  // Runs the pending deferred deletions, so the closed form is destroyed before Open looks widgets
  // up by name.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w.Open();
  w.app.io.messages.clear();
  // The reopened window has no run, so saving warns again.
  w.Click("cmd_save");
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_EQ(w.app.io.messages[0].text, "No data to save");
}

TEST(XLinkedWindowTest, PointerReadOut) {
  XLinked w;
  QTest::mouseMove(w.main_plot, Pixel(*w.main_plot, 0.5, 0.25));
  // The read-out is 1 minus y: y 0.25 gives 0.75.
  EXPECT_NEAR(w.main_plot->toolTip().toDouble(), 0.75, 0.01);
  // x -0.1 lies left of the axis at x 0.
  QTest::mouseMove(w.main_plot, Pixel(*w.main_plot, -0.1, 0.5));
  EXPECT_EQ(w.main_plot->toolTip(), "Out of graph boundaries");
}

}  // namespace
}  // namespace maravel
