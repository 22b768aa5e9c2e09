/*
 * Tests the selection window end to end through an application harness, the way a user drives it.
 * Menus open it, boxes are typed key by key, buttons are clicked, and then the labels, boxes,
 * recorded messages, saved files and plot data are checked. SelectionApp wraps the harness lookups
 * by object name. Each test builds its own SelectionApp, so no window or state carries over
 * between tests. Warnings are recorded in app.io.messages rather than shown. File dialogs take
 * their answers from app.io.save_answers, which must be queued before the button that asks is
 * clicked.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/generation_count.h"
#include "selection/selection.h"
#include "selection/selection_views.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// Drives frm_selection_general through the menu, as a user does.
struct SelectionApp {
  // Owns the application under test; every lookup, menu trigger, recorded message and saved-file
  // answer goes through it.
  AppHarness app;

  // Yields null once the window has been closed and deleted, which the frequency-dependent test
  // relies on after CloseWindow.
  QWidget* Window() { return app.Find<QWidget>("frm_selection_general"); }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  QString Label(const char* name) { return app.Find<QLabel>(name)->text(); }
  // Clearing first makes the typed text replace the box's contents instead of appending to them.
  // keyClicks sends real key events, so the box's edit handlers run as they would for a user.
  void Type(const char* name, const QString& text) {
    QLineEdit* box = Box(name);
    box->clear();
    QTest::keyClicks(box, text);
  }
  // Fills the three fitnesses, the two frequencies and the generation count, then presses OK; an
  // empty string leaves that box empty.
  void Run(const QString& w1, const QString& w2, const QString& w3, const QString& d,
           const QString& h, const QString& n) {
    Type("txt_w1", w1);
    Type("txt_w2", w2);
    Type("txt_w3", w3);
    Type("txt_d", d);
    Type("txt_h", h);
    Type("txt_gentorun", n);
    Click("cmd_ok");
  }
  // Processing events after the click lets queued work finish, such as repaints and opened views,
  // before the caller asserts.
  void Click(const char* name) {
    QTest::mouseClick(app.Find<QAbstractButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  // The tool widget sits inside a QMdiSubWindow, so closing goes through its parent. Flushing
  // DeferredDelete destroys the objects scheduled with deleteLater, so later lookups by name
  // return null.
  void CloseWindow(QWidget* w) {
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
};

// Before any run the results tabs and the fra_t frame are hidden and the Cartesian button is
// disabled; one run shows the tabs and enables both graph buttons.
TEST(SelectionWindowTest, GeneralModelExampleFillsTheLabels) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  QWidget* w = s.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Selection");
  EXPECT_EQ(s.Box("txt_gentorun")->text(), "100");
  EXPECT_EQ(s.Box("txt_d")->toolTip(), "Enter the frequency of AA individuals");
  EXPECT_EQ(HelpTopic(s.Box("txt_t")), 34);
  EXPECT_EQ(HelpTopic(s.Box("txt_w3")), 30);
  EXPECT_FALSE(s.app.Find<QTabWidget>("sst_selection")->isVisible());
  EXPECT_FALSE(s.Button("cmd_cartesian")->isEnabled());
  EXPECT_FALSE(s.app.Find<QGroupBox>("fra_t")->isVisible());

  // The expected labels agree with one generation of selection. d=0.25, h=0.5 give p=0.5;
  // weighting by fitnesses 1, 1, 0.5 (mean 0.875) gives p=0.57143. Then pre d=0.57143²=0.32653,
  // h=0.48980, aa=0.18367. Selecting again over mean 0.90816 gives post d=0.35955, h=0.53933.
  s.Run("1", "1", "0.5", "0.25", "0.5", "1");
  EXPECT_TRUE(s.app.io.messages.empty());
  const char* names[] = {"lbl_pred",  "lbl_preh",  "lbl_prer",  "lbl_prep",  "lbl_preq",
                         "lbl_postd", "lbl_posth", "lbl_postr", "lbl_postp", "lbl_postq"};
  const char* values[] = {"0.32653", "0.48980", "0.18367", "0.57143", "0.42857",
                          "0.35955", "0.53933", "0.10112", "0.62921", "0.37079"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.Label(names[i]), values[i]) << names[i];
  auto* tabs = s.app.Find<QTabWidget>("sst_selection");
  EXPECT_TRUE(tabs->isVisible());
  EXPECT_EQ(tabs->tabText(0), "Pre Selection Values");
  EXPECT_EQ(tabs->tabText(1), "Post Selection Values");
  EXPECT_TRUE(s.Button("cmd_cartesian")->isEnabled());
  EXPECT_TRUE(s.Button("cmd_delta")->isEnabled());
  // The generation count is stored as a float, so one generation reads back as 1.0f.
  EXPECT_EQ(s.app.state.Selection().selection.run.SelectionGenerationCount, 1.0f);
}

// The second run's frequencies sum to 0.7+0.5=1.2, so it is refused. Both frequency boxes are
// emptied and focus returns to txt_d, but the labels still hold the first run's results.
TEST(SelectionWindowTest, RefusedFrequenciesEmptyTheBoxesAndKeepTheLabels) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  s.Run("1", "1", "0.5", "0.25", "0.5", "1");
  // Snapshot of the triangle after a good run, compared after the refused run below.
  const QImage before = s.app.Find<PlotWidget>("pct_triangle")->LogicalImage();
  s.Run("1", "1", "1", "0.7", "0.5", "10");
  ASSERT_EQ(s.app.io.messages.size(), 1u);
  EXPECT_EQ(s.app.io.messages[0].text, "P(AA) + P(Aa) are over 1. Please restart.");
  EXPECT_EQ(s.app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(s.app.io.messages[0].title, "Ostrel");
  EXPECT_EQ(s.Box("txt_d")->text(), "");
  EXPECT_EQ(s.Box("txt_h")->text(), "");
  EXPECT_TRUE(s.Box("txt_d")->hasFocus());
  EXPECT_EQ(s.Label("lbl_pred"), "0.32653");
  // The generation-0 dots were drawn over the earlier path.
  EXPECT_NE(s.app.Find<PlotWidget>("pct_triangle")->LogicalImage(), before);
  EXPECT_EQ(s.app.state.Selection().selection.SelectionCheckCode, 3);
}

TEST(SelectionWindowTest, RefusedGenerationCountIsToldAndFocused) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  s.Run("1", "1", "0.5", "0.25", "0.5", "1");
  // 2.5 generations is not a whole number, so the run is refused and only the generation box is
  // emptied and focused. The labels still hold the first run's results.
  s.Run("1", "1", "1", "0.2", "0.2", "2.5");
  ASSERT_EQ(s.app.io.messages.size(), 1u);
  EXPECT_EQ(s.app.io.messages[0].text, QString::fromLatin1(kInvalidGenerationsMessage));
  EXPECT_EQ(s.Box("txt_gentorun")->text(), "");
  EXPECT_TRUE(s.Box("txt_gentorun")->hasFocus());
  EXPECT_EQ(s.Label("lbl_postd"), "0.35955");
}

TEST(SelectionWindowTest, EmptyFrequencyBoxesShowZeroAfterARun) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  // Empty frequency boxes are read as zero and written back as "0", so the population starts as
  // all aa and q stays 1.00000.
  s.Run("1", "1", "1", "", "", "3");
  EXPECT_TRUE(s.app.io.messages.empty());
  EXPECT_EQ(s.Box("txt_d")->text(), "0");
  EXPECT_EQ(s.Box("txt_h")->text(), "0");
  EXPECT_EQ(s.Label("lbl_postq"), "1.00000");
}

// Each click moves the count by ten within bounds: 100 rises to 110, 5 falls to 0 rather than
// below, and 9995 rises to 10000 rather than 10005.
TEST(SelectionWindowTest, SpinnerStepsTheGenerationsByTen) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  s.Click("UpDown1_up");
  EXPECT_EQ(s.Box("txt_gentorun")->text(), "110");
  s.Type("txt_gentorun", "5");
  s.Click("UpDown1_down");
  EXPECT_EQ(s.Box("txt_gentorun")->text(), "0");
  s.Type("txt_gentorun", "9995");
  s.Click("UpDown1_up");
  EXPECT_EQ(s.Box("txt_gentorun")->text(), "10000");
}

// Opened in frequency-dependent mode, the fitness boxes are read-only, show "0" and take focus
// only by click, so focus starts on txt_d. The t frame appears and the delta q button is hidden.
TEST(SelectionWindowTest, FrequencyDependentMenuOpensTheWindowInItsMode) {
  SelectionApp s;
  s.app.Trigger("mnu_frequency_sel");
  QWidget* w = s.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(s.app.state.Flags().FrequencyDependentSelection);
  EXPECT_EQ(w->windowTitle(), "Frequency Dependent Selection");
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(w->parentWidget())->windowTitle(),
            "Frequency Dependent Selection");
  for (const char* name : {"txt_w1", "txt_w2", "txt_w3"}) {
    EXPECT_TRUE(s.Box(name)->isReadOnly()) << name;
    EXPECT_EQ(s.Box(name)->text(), "0") << name;
    EXPECT_EQ(s.Box(name)->focusPolicy(), Qt::ClickFocus) << name;
  }
  EXPECT_TRUE(s.app.Find<QGroupBox>("fra_t")->isVisible());
  EXPECT_FALSE(s.Button("cmd_delta")->isVisible());
  EXPECT_TRUE(s.Box("txt_d")->hasFocus());

  // t = 0: every fitness stays 1.
  s.Type("txt_t", "0");
  s.Type("txt_d", "0.3");
  s.Type("txt_h", "0.3");
  s.Click("cmd_ok");
  EXPECT_TRUE(s.app.io.messages.empty());
  for (const char* name : {"txt_w1", "txt_w2", "txt_w3"}) EXPECT_EQ(s.Box(name)->text(), "1");

  // The report is that of the frequency-dependent model.
  s.app.io.save_answers.push_back(s.app.TempPath("fd.txt"));
  s.Click("cmd_save_file");
  EXPECT_TRUE(AppHarness::ReadFile(s.app.TempPath("fd.txt"))
                  .startsWith("Selection - Frequency Dependent\r\nt =           "));

  // Closing the window clears the mode; "General Model" then opens it plain.
  s.CloseWindow(w);
  EXPECT_EQ(s.Window(), nullptr);
  EXPECT_FALSE(s.app.state.Flags().FrequencyDependentSelection);
  s.app.Trigger("mnu_general_sel");
  EXPECT_EQ(s.Window()->windowTitle(), "Selection");
  EXPECT_FALSE(s.Box("txt_w1")->isReadOnly());
  EXPECT_EQ(s.Box("txt_w1")->text(), "");
}

// Switching mode keeps the same widget and the typed 0.9 and changes the title and flag. The boxes
// stay editable, but their focus policy still becomes ClickFocus.
TEST(SelectionWindowTest, FrequencyDependentMenuSwitchesAnOpenWindowInPlace) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  QWidget* w = s.Window();
  s.Type("txt_w1", "0.9");
  s.app.Trigger("mnu_frequency_sel");
  EXPECT_EQ(s.Window(), w);
  EXPECT_TRUE(s.app.state.Flags().FrequencyDependentSelection);
  EXPECT_EQ(w->windowTitle(), "Frequency Dependent Selection");
  EXPECT_FALSE(s.Button("cmd_delta")->isVisible());
  // Only a window loaded in the mode makes the fitnesses read-only and shows t.
  EXPECT_FALSE(s.Box("txt_w1")->isReadOnly());
  EXPECT_EQ(s.Box("txt_w1")->text(), "0.9");
  EXPECT_FALSE(s.app.Find<QGroupBox>("fra_t")->isVisible());
  EXPECT_EQ(s.Box("txt_w1")->focusPolicy(), Qt::ClickFocus);

  // "General Model" now only brings it forward, still in the mode.
  s.app.Trigger("mnu_general_sel");
  EXPECT_EQ(s.Window(), w);
  EXPECT_EQ(w->windowTitle(), "Frequency Dependent Selection");
  EXPECT_TRUE(s.app.state.Flags().FrequencyDependentSelection);
}

// With no completed run, saving warns and asks for no file at all; save_requests stays empty.
TEST(SelectionWindowTest, SaveFileBeforeAndAfterARun) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  s.Click("cmd_save_file");
  ASSERT_EQ(s.app.io.messages.size(), 1u);
  EXPECT_EQ(s.app.io.messages[0].text, "No data to save");
  EXPECT_EQ(s.app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(s.app.io.save_requests.empty());

  s.Run("1", "1", "0.5", "0.25", "0.5", "1");
  const QString path = s.app.TempPath("sel.txt");
  s.app.io.save_answers.push_back(path);
  s.Click("cmd_save_file");
  ASSERT_EQ(s.app.io.save_requests.size(), 1u);
  EXPECT_EQ(s.app.io.save_requests[0].filter,
            "Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
  const QByteArray bytes = AppHarness::ReadFile(path);
  EXPECT_TRUE(bytes.startsWith("Selection - General Model\r\nSelection coefficients\r\n"));
  // Generation 1 row: post d, post h, pre d, pre h, each to four places and padded with spaces.
  // The report then ends with an empty CRLF line.
  const std::string last_row = " 1 " + std::string(11, ' ') + "0.3596" + std::string(8, ' ') +
                               "0.5393" + std::string(8, ' ') + "0.3265" + std::string(8, ' ') +
                               "0.4898\r\n\r\n";
  EXPECT_TRUE(bytes.endsWith(QByteArray::fromStdString(last_row)));

  // A refused run leaves the report of the last completed one.
  s.Run("1", "1", "1", "0.7", "0.5", "10");
  s.app.io.save_answers.push_back(path);
  s.Click("cmd_save_file");
  // The refused run changes nothing saved, so the file is byte-for-byte the first report.
  EXPECT_EQ(AppHarness::ReadFile(path), bytes);
}

// To a CSV name: the report's rows, generations 1 .. N at full precision.
// "Copy data" of the triangle: the same from generation 0, as far as drawn.
TEST(SelectionWindowTest, SaveFileAndCopyDataGiveTheGenerationsOfTheRun) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  PlotWidget* triangle = s.app.Find<PlotWidget>("pct_triangle");
  EXPECT_EQ(triangle->Data(), "");
  s.Run("1", "0.8", "0.6", "0.2", "0.3", "4");
  const SelectionRun& run = s.app.state.Selection().selection.run;
  s.app.io.save_answers = {s.app.TempPath("sel.csv")};
  s.Click("cmd_save_file");
  const CsvRecords saved = ParseCsv(AppHarness::ReadFile(s.app.TempPath("sel.csv")));
  const CsvRecords copied = ParsePlotData(triangle->Data());
  const std::vector<std::string> columns{"Gen", "d (post)", "h (post)", "d(pre)", "h(pre)"};
  // The saved CSV holds a header plus generations 1..4 (5 records); the copied data adds
  // generation 0 (6 records).
  ASSERT_EQ(saved.size(), 5u);
  ASSERT_EQ(copied.size(), 6u);
  EXPECT_EQ(saved[0], columns);
  EXPECT_EQ(copied[0], columns);
  for (int g = 0; g <= 4; ++g) {
    SCOPED_TRACE(g);
    const std::vector<std::string>& row = copied[static_cast<std::size_t>(g) + 1];
    // With no generation 0 in the saved file, saved[g] lines up with copied[g + 1].
    if (g > 0) {
      EXPECT_EQ(saved[static_cast<std::size_t>(g)], row);
    }
    EXPECT_EQ(row[0], std::to_string(g));
    // Parsed cells equal the stored floats exactly, so both outputs carry full precision rather
    // than the report's four places.
    EXPECT_EQ(Number(row[1]), run.PostSelectionAA[g]);
    EXPECT_EQ(Number(row[2]), run.PostSelectionAa[g]);
    EXPECT_EQ(Number(row[3]), run.PreSelectionAA[g]);
    EXPECT_EQ(Number(row[4]), run.PreSelectionAa[g]);
  }
  // Generation 0 before selection is the composition typed.
  EXPECT_EQ(copied[1][3], "0.2");
  EXPECT_EQ(copied[1][4], "0.3");
}

// A BMP file begins with the bytes "BM". The decoded picture must match the widget's size, so the
// whole triangle is written unscaled.
TEST(SelectionWindowTest, SavePictureWritesTheTriangle) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  s.Run("1", "0.8", "0.6", "0.2", "0.3", "20");
  const QString path = s.app.TempPath("tri.bmp");
  s.app.io.save_answers.push_back(path);
  s.Click("cmd_save_picture");
  EXPECT_EQ(s.app.io.save_requests.back().filter, kPictureFilter);
  const QByteArray bmp = AppHarness::ReadFile(path);
  EXPECT_TRUE(bmp.startsWith("BM"));
  const QImage image = QImage::fromData(bmp, "BMP");
  EXPECT_EQ(image.size(), s.app.Find<PlotWidget>("pct_triangle")->size());
}

TEST(SelectionWindowTest, CartesianGraphOpensDrawsAndCloses) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  s.Run("1", "0.8", "0.6", "0.2", "0.3", "100");
  s.Click("cmd_cartesian");
  QWidget* cart = s.app.Find<QWidget>("frm_cart_selection");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->windowTitle(), "Frequencies");
  auto* plot = s.app.Find<PlotWidget>("pct_cartesian");
  const QImage image = plot->LogicalImage();
  // The black p curve starts at x = 0 (0.16 of the width from the left).
  bool drawn = false;
  // Scans a single pixel column near the start of the curves; one red pixel anywhere in it is
  // enough to count as drawn.
  const int x0 = static_cast<int>(0.16 / 1.314 * plot->width()) + 3;
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixelColor(x0, y) == QColor(255, 0, 0)) drawn = true;
  }
  EXPECT_TRUE(drawn);
  // Points near the left edge and near the bottom edge lie outside the plotted area.
  QTest::mouseMove(plot, QPoint(2, plot->height() / 2));
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");
  QTest::mouseMove(plot, QPoint(plot->width() / 2, plot->height() - 2));
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");
  QTest::mouseMove(plot, QPoint(plot->width() / 2, plot->height() / 2));
  // At half the height the tooltip should read 1 - (-0.05 + 1.15 × 0.5) = 0.475, within 0.01.
  EXPECT_NEAR(plot->toolTip().toDouble(), 1 - (-0.05 + 1.15 * 0.5), 0.01);

  // "Copy data": the four curves of the run drawn, which a later run does not
  // change until the view is drawn again.
  const SelectionRun drawn_run = s.app.state.Selection().selection.run;
  const CsvRecords curves = ParsePlotData(plot->Data());
  // A header plus one row for each of generations 0..100.
  ASSERT_EQ(curves.size(), 102u);
  EXPECT_EQ(curves[0], (std::vector<std::string>{"Gen", "p", "P(AA)", "P(Aa)", "P(aa)"}));
  for (int g = 0; g <= 100; g += 25) {
    const std::vector<std::string>& row = curves[static_cast<std::size_t>(g) + 1];
    const double d = drawn_run.PostSelectionAA[g], h = drawn_run.PostSelectionAa[g];
    // p is derived as d + h/2 and P(aa) as 1 - d - h from the drawn run's post-selection values;
    // generations 0, 25, 50, 75 and 100 are sampled.
    EXPECT_EQ(row, (std::vector<std::string>{std::to_string(g), CellText(h / 2 + d), CellText(d),
                                             CellText(h), CellText(1 - d - h)}));
  }
  // A later 10-generation run leaves the copied data at the drawn 100-generation curves.
  s.Run("1", "0.8", "0.6", "0.2", "0.3", "10");
  EXPECT_EQ(ParsePlotData(plot->Data()), curves);

  // The selection window can close: the view keeps what the module holds.
  s.CloseWindow(s.Window());
  // Command1 closes the view; after deferred deletion no frm_cart_selection remains.
  QTest::mouseClick(cart->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(s.app.Find<QWidget>("frm_cart_selection"), nullptr);
}

TEST(SelectionWindowTest, DeltaQViewAndItsRefusal) {
  SelectionApp s;
  s.app.Trigger("mnu_general_sel");
  // Here w1=0.8, so AA is less fit than Aa; the delta q view needs a finished run first.
  s.Run("0.8", "1", "0.6", "0.2", "0.3", "10");
  s.Click("cmd_delta");
  QWidget* view = s.app.Find<QWidget>("frm_deltaq");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle(), "Delta q");
  EXPECT_TRUE(s.app.io.messages.empty());
  auto* plot = s.app.Find<PlotWidget>("pct_delta");
  const QImage drawn = plot->LogicalImage();
  QTest::mouseMove(plot, QPoint(plot->width() / 2, plot->height() / 2));
  EXPECT_TRUE(plot->toolTip().startsWith("Delta q = ")) << plot->toolTip().toStdString();
  EXPECT_TRUE(plot->toolTip().contains("  q = 0.")) << plot->toolTip().toStdString();
  // "Copy data": the 10001 points drawn, delta q of the fitnesses drawn.
  const std::array<float, 3> w{0.8f, 1.0f, 0.6f};
  const CsvRecords points = ParsePlotData(plot->Data());
  // A header plus 10001 points from q = 0 to q = 1 in steps of 0.0001, so row 5001 is q = 0.5.
  ASSERT_EQ(points.size(), 10002u);
  EXPECT_EQ(points[0], (std::vector<std::string>{"q", "delta q"}));
  EXPECT_EQ(points[1], (std::vector<std::string>{"0", CellText(DeltaQ(w, 0))}));
  EXPECT_EQ(points[5001][0], "0.5");
  EXPECT_EQ(Number(points[5001][1]), DeltaQ(w, 0.5));
  EXPECT_EQ(points[10001][0], "1");

  // AA lethal: the mean fitness is 0 at q = 0, so the view refuses.
  s.Run("0", "1", "1", "0", "0.5", "10");
  ASSERT_TRUE(s.app.io.messages.empty());
  s.Click("cmd_delta");
  ASSERT_EQ(s.app.io.messages.size(), 1u);
  EXPECT_EQ(s.app.io.messages[0].text, QString::fromLatin1(kDeltaQMeanFitnessMessage));
  // The refusal leaves the earlier drawing untouched.
  EXPECT_EQ(plot->LogicalImage(), drawn);
}

}  // namespace
}  // namespace maravel
