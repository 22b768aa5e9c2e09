/*
 * Tests the F-statistics window end to end. The fixture fixes the random seed to 17 before opening
 * the window through mnu_f, so any run can be repeated by the model alone with the same seed. Runs
 * and file saves finish asynchronously, so Ok and the save tests wait with WaitForRun before
 * reading results from the presenter. The tests cover defaults and frames, drawing over earlier
 * runs, refusals that collect every bad box, the spinner, clearing, text and CSV saves, the plot
 * data copies, picture saving, reopening, agreement with a direct model run, and stopping a run
 * midway.
 */
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "flow/fstat.h"
#include "flow/fstat_presenter.h"
#include "flow/fstat_report.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"
#include "support/reference_plot.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

class FStatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed is set before the window opens, so the window's runs use the same sequence that the
    // reference tests rebuild with SetFixedSeed(17).
    app.state.random().SetFixedSeed(17);
    app.Trigger("mnu_f");
    window = app.Find<QWidget>("frm_fstat");
    ASSERT_NE(window, nullptr);
    // The presenter behind the window is fetched so the tests can read its results and HasRun
    // directly.
    presenter = PresenterOf<FStatPresenter>(window);
    ASSERT_NE(presenter, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  void Type(const char* box, const QString& text) { Box(box)->setText(text); }
  void Ok() {
    Button("cmd_ok")->click();
    // An ASSERT in a void helper returns only from the helper. A failed wait is recorded, but the
    // calling test keeps running.
    ASSERT_TRUE(WaitForRun(window));
  }
  PlotWidget* Plot(const char* name) { return app.Find<PlotWidget>(name); }

  // Whether some pixel within `radius` of (x, y) passes `test`.
  static bool Near(const QImage& image, int x, int y, int radius,
                   const std::function<bool(QColor)>& test) {
    // The scan covers a square of side 2 × radius + 1 around (x, y). valid skips pixels outside
    // the image, so points near an edge are safe to test.
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (image.valid(x + dx, y + dy) && test(image.pixelColor(x + dx, y + dy))) return true;
      }
    }
    return false;
  }
  // These tests accept colours near pure red or near black rather than exact values.
  static bool Red(QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }
  static bool Dark(QColor c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }

  AppHarness app;
  QWidget* window = nullptr;
  FStatPresenter* presenter = nullptr;
};

TEST_F(FStatWindowTest, OpensWithTheDefaultsAndBothFrames) {
  EXPECT_EQ(window->windowTitle(), "F Statistics");
  const std::pair<const char*, const char*> defaults[] = {
      {"txt_nloci", "1"}, {"txt_n", "10"},   {"txt_m", "0.1"},    {"txt_freq", "0.5"},
      {"txt_f", "-0.1"},  {"txt_gen", "50"}, {"txt_pops", "200"}, {"txt_nplot", "20"}};
  for (const auto& [name, text] : defaults) EXPECT_EQ(Box(name)->text(), text) << name;
  EXPECT_EQ(Button("cmd_ok")->toolTip(), "Click here to start");
  EXPECT_EQ(Button("cmd_clear")->text(), "Clear fields");
  EXPECT_EQ(Button("cmd_clear_screen")->text(), "Clear Screen");
  EXPECT_EQ(Button("cmd_savepic")->text(), "Save picture");
  EXPECT_EQ(Button("cmd_savefile")->text(), "Save File");
  EXPECT_EQ(HelpTopic(Button("cmd_ok")), 5);
  EXPECT_EQ(HelpTopic(Button("cmd_savepic")), 6);
  EXPECT_EQ(HelpTopic(Button("cmd_savefile")), 7);
  EXPECT_EQ(HelpTopic(Button("cmd_clear_screen")), 8);
  EXPECT_EQ(HelpTopic(Box("txt_gen")), 17);

  for (const char* name : {"pct_drift", "pct_f"}) {
    PlotWidget* plot = Plot(name);
    ASSERT_NE(plot, nullptr) << name;
    EXPECT_EQ(plot->size(), QSize(349, 377)) << name;
    EXPECT_EQ(plot->cursor().shape(), Qt::CrossCursor) << name;
    EXPECT_DOUBLE_EQ(plot->font().pointSizeF(), 8.25) << name;
  }
  // The drift plot left of the F plot, neither covering the other.
  EXPECT_LT(Plot("pct_drift")->geometry().right(), Plot("pct_f")->geometry().left());
  // The vertical axes at x = 0: (0 + 10) / 120 of the width.
  const int axis_x = 349 * 10 / 120;
  EXPECT_TRUE(Near(Plot("pct_f")->LogicalImage(), axis_x, 100, 1, Dark));
  EXPECT_TRUE(Near(Plot("pct_drift")->LogicalImage(), axis_x, 100, 1, Dark));
}

TEST_F(FStatWindowTest, OkRunsAndDrawsOverThePlots) {
  const QImage frames = Plot("pct_f")->LogicalImage();
  Ok();
  ASSERT_TRUE(presenter->HasRun());
  EXPECT_TRUE(app.io.messages.empty());
  const FStatState& state = presenter->Results();
  EXPECT_EQ(state.run.populations, 200);
  EXPECT_EQ(state.run.generations, 50);
  EXPECT_EQ(state.run.GeneCopies(), 20);
  EXPECT_EQ(state.run.m, 0.1f);
  // f = -0.1: the red curve is the line F = -0.1, at y = 1.1 of -0.1 .. 2.1.
  const QImage f = Plot("pct_f")->LogicalImage();
  // Generation 50 maps to (50 + 10) / 120 × 349 = 174.5, truncated to 174. y = 1.1 maps to 1.2 /
  // 2.2 × 377 ≈ 205.6, truncated to 205.
  const int x = static_cast<int>((50 + 10) / 120.0 * 349);
  const int y = static_cast<int>((1.1 + 0.1) / 2.2 * 377);
  EXPECT_TRUE(Near(f, x, y, 2, Red));
  // The frames-only image has no red there, so the red found above comes from the run.
  EXPECT_FALSE(Near(frames, x, y, 2, Red));
  EXPECT_NE(Plot("pct_drift")->LogicalImage(), QImage());

  // A second run draws over the first; "Clear Screen" leaves the frames only.
  Ok();
  EXPECT_TRUE(Near(Plot("pct_f")->LogicalImage(), x, y, 2, Red));
  Button("cmd_clear_screen")->click();
  // Clear Screen restores exactly the frames-only image, but the results remain: HasRun stays
  // true.
  EXPECT_EQ(Plot("pct_f")->LogicalImage(), frames);
  EXPECT_TRUE(presenter->HasRun());
}

TEST_F(FStatWindowTest, RefusedInputsAreEmptiedAndEarlierResultsKept) {
  Ok();
  const std::vector<double> before = presenter->Results().AlleleFrequency;
  Type("txt_n", "20000");
  Type("txt_m", "1.5");
  Type("txt_nplot", "-1");
  Ok();
  const QStringList expected = {
      "The population size cannot be over 16383 (or under 1). Please restart.",
      "Invalid migration rate. Please restart.",
      "The number of populations to plot cannot be over 32767 (or under 0). Please restart."};
  // Unlike the two-island checks, every bad box is reported here, one warning each, in box order.
  EXPECT_EQ(app.io.MessageTexts(), expected);
  for (const auto& message : app.io.messages) {
    EXPECT_EQ(message.kind, MessageKind::Warning);
    EXPECT_EQ(message.title, "Ostrel");
  }
  EXPECT_TRUE(Box("txt_n")->text().isEmpty());
  EXPECT_TRUE(Box("txt_m")->text().isEmpty());
  EXPECT_TRUE(Box("txt_nplot")->text().isEmpty());
  EXPECT_EQ(Box("txt_f")->text(), "-0.1");
  // Focus goes to the first refused box.
  EXPECT_TRUE(Box("txt_n")->hasFocus());
  EXPECT_EQ(presenter->Results().AlleleFrequency, before);

  // A run too large for its tables keeps what was typed.
  app.io.messages.clear();
  Type("txt_n", "10");
  Type("txt_m", "0.1");
  Type("txt_nplot", "20");
  Type("txt_nloci", "300");
  Type("txt_gen", "300");
  Type("txt_pops", "300");
  // 300 loci, 300 generations and 300 populations pass each check but are refused as a whole. That
  // box keeps its text and takes the focus, and the earlier results stay.
  Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_TRUE(app.io.messages[0].text.startsWith("The run is too large"));
  EXPECT_EQ(Box("txt_pops")->text(), "300");
  EXPECT_TRUE(Box("txt_pops")->hasFocus());
  EXPECT_EQ(presenter->Results().AlleleFrequency, before);
}

TEST_F(FStatWindowTest, SpinnerStepsGenerationsByTen) {
  auto* up = app.Find<QToolButton>("UpDown1_up");
  auto* down = app.Find<QToolButton>("UpDown1_down");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  up->click();
  // The spinner steps by 10. From 15 it goes down to 5, then to the lower bound of 1, and up from
  // 32760 it is clamped to 32767.
  EXPECT_EQ(Box("txt_gen")->text(), "60");
  Type("txt_gen", "15");
  down->click();
  EXPECT_EQ(Box("txt_gen")->text(), "5");
  down->click();
  EXPECT_EQ(Box("txt_gen")->text(), "1");
  Type("txt_gen", "32760");
  up->click();
  EXPECT_EQ(Box("txt_gen")->text(), "32767");
}

TEST_F(FStatWindowTest, ClearFieldsEmptiesEveryBox) {
  Button("cmd_clear")->click();
  for (const char* name :
       {"txt_nloci", "txt_n", "txt_m", "txt_freq", "txt_f", "txt_gen", "txt_pops", "txt_nplot"}) {
    EXPECT_TRUE(Box(name)->text().isEmpty()) << name;
  }
  // After clearing, focus goes to the first box.
  EXPECT_TRUE(Box("txt_nloci")->hasFocus());
}

TEST_F(FStatWindowTest, SavesTheReportOfTheLastRun) {
  Button("cmd_savefile")->click();
  // Without a run, only a message appears, and no dialog.
  ASSERT_EQ(app.io.MessageTexts(), QStringList{"No data to save"});
  EXPECT_TRUE(app.io.save_requests.empty());

  Type("txt_nloci", "2");
  Type("txt_gen", "5");
  Ok();
  const QString path = app.TempPath("f.txt");
  app.io.save_answers.push_back(path);
  Button("cmd_savefile")->click();
  // Saving also finishes asynchronously, so the file is read only after the wait.
  ASSERT_TRUE(WaitForRun(window));
  ASSERT_EQ(app.io.save_requests.size(), 1u);
  EXPECT_EQ(app.io.save_requests[0].defaultExtension, "txt");
  // The file must equal FStatReport with '.' as the decimal separator.
  const std::string report = FStatReport(presenter->Results(), '.');
  EXPECT_EQ(AppHarness::ReadFile(path).toStdString(), report);
  EXPECT_NE(report.find("Number of nuclear loci :  2 \r\n"), std::string::npos);
}

// To a CSV name: the report's line per locus and generation, every index at
// full precision. "Copy data": the curves of the first locus, and the paths of
// the populations the plot picked, at every locus.
TEST_F(FStatWindowTest, SaveFileAndCopyDataGiveTheNumbersOfTheLastRun) {
  // Before any run, neither plot has data to copy.
  EXPECT_EQ(Plot("pct_f")->Data(), "");
  EXPECT_EQ(Plot("pct_drift")->Data(), "");
  Type("txt_nloci", "2");
  Type("txt_gen", "5");
  Type("txt_nplot", "3");
  Ok();
  const FStatState& run = presenter->Results();
  app.io.save_answers = {app.TempPath("f.csv")};
  Button("cmd_savefile")->click();
  ASSERT_TRUE(WaitForRun(window));
  const CsvRecords saved = ParseCsv(AppHarness::ReadFile(app.TempPath("f.csv")));
  // A header plus 2 loci × 5 generations gives 11 records. The CSV starts at generation 1, not 0.
  ASSERT_EQ(saved.size(), 11u);
  EXPECT_EQ(saved[0],
            (std::vector<std::string>{"locus", "gen.", "HI", "HS", "HT", "Fis", "Fit", "Fst"}));
  for (int line = 0; line < 10; ++line) {
    const int i = line / 5, g = line % 5 + 1;
    const std::size_t e = run.Entry(g, i);
    EXPECT_EQ(
        saved[static_cast<std::size_t>(line) + 1],
        (std::vector<std::string>{std::to_string(i + 1), std::to_string(g), CellText(run.HI[e]),
                                  CellText(run.HS[e]), CellText(run.HT[e]), CellText(run.FIS[e]),
                                  CellText(run.FIT[e]), CellText(run.FST[e])}));
  }

  const CsvRecords curves = ParsePlotData(Plot("pct_f")->Data());
  // A header plus generations 0 to 5 of the first locus gives 7 records.
  ASSERT_EQ(curves.size(), 7u);
  EXPECT_EQ(curves[0], (std::vector<std::string>{"gen.", "Fis", "Fit", "Fst"}));
  for (std::size_t g = 0; g <= 5; ++g) {
    const std::size_t e = run.Entry(static_cast<int>(g), 0);
    EXPECT_EQ(curves[g + 1],
              (std::vector<std::string>{std::to_string(g), CellText(run.FIS[e]),
                                        CellText(run.FIT[e]), CellText(run.FST[e])}));
  }

  // The picks of the run, as the model makes them with the same generator.
  FStatTypedInputs typed;
  typed.loci = 2;
  typed.generations = 5;
  typed.plotted = 3;
  Random random;
  random.SetFixedSeed(17);
  FStatState reference;
  // RunFStat comes before PickDriftPopulations because the picks draw from the generator after the
  // run. Only the same order with seed 17 rebuilds the window's picks.
  RunFStat(reference, random, CheckFStatInputs(typed).parameters);
  const std::vector<int> picks = PickDriftPopulations(reference, random);
  ASSERT_EQ(picks.size(), 3u);
  const CsvRecords paths = ParsePlotData(Plot("pct_drift")->Data());
  // A header plus 2 loci × 3 picks × 6 generations (0 to 5) gives 37 records. Picked populations
  // are numbered from 1, hence j - 1 in Allele.
  ASSERT_EQ(paths.size(), 1u + 2u * 3u * 6u);
  EXPECT_EQ(paths[0], (std::vector<std::string>{"locus", "population", "gen.", "p"}));
  std::size_t row = 1;
  for (int i = 0; i < 2; ++i) {
    for (const int j : picks) {
      for (int g = 0; g <= 5; ++g, ++row) {
        EXPECT_EQ(paths[row],
                  (std::vector<std::string>{std::to_string(i + 1), std::to_string(j),
                                            std::to_string(g), CellText(run.Allele(g, i, j - 1))}));
      }
    }
  }
}

TEST_F(FStatWindowTest, SavesBothPlotsSideBySide) {
  Ok();
  // No answer is queued, so the dialog acts as cancelled and no message appears.
  Button("cmd_savepic")->click();  // cancelled: nothing written
  EXPECT_TRUE(app.io.messages.empty());

  const QString path = app.TempPath("f.bmp");
  app.io.save_answers.push_back(path);
  Button("cmd_savepic")->click();
  EXPECT_EQ(app.io.save_requests.back().defaultExtension, "bmp");
  QImage saved;
  ASSERT_TRUE(saved.load(path, "BMP"));
  // The saved image is two 349-wide plots side by side. Its right half must match pct_f, which
  // leaves the drift plot on the left.
  ASSERT_EQ(saved.size(), QSize(698, 377));
  const QImage f = Plot("pct_f")->LogicalImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(saved.copy(349, 0, 349, 377).convertToFormat(QImage::Format_RGB32), f);

  // A folder that does not exist is told, not ignored.
  app.io.save_answers.push_back(app.TempPath("missing/f.bmp"));
  Button("cmd_savepic")->click();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(app.io.messages[0].text.startsWith("The file "));
}

TEST_F(FStatWindowTest, OpeningAgainKeepsTheWindowAsItIs) {
  Type("txt_gen", "7");
  Ok();
  // Triggering the menu again returns the same window, with its typed text and last results
  // unchanged.
  app.Trigger("mnu_f");
  EXPECT_EQ(app.Find<QWidget>("frm_fstat"), window);
  EXPECT_EQ(Box("txt_gen")->text(), "7");
  EXPECT_EQ(presenter->Results().run.generations, 7);
}

// Through the window, a run gives the numbers and the curves of the model
// run at once with the same seed.
TEST_F(FStatWindowTest, ARunGivesWhatTheModelGivesRunAtOnce) {
  Type("txt_nloci", "2");
  Type("txt_gen", "400");
  Type("txt_nplot", "9");
  Ok();
  auto drift = ReferencePlot(*Plot("pct_drift"));
  auto f = ReferencePlot(*Plot("pct_f"));
  // The reference plots are drawn the way the window draws them: scales, then frames, then the F
  // curves and the drift paths of a direct run with seed 17.
  SetFStatScales(*drift, *f);
  cartesianF(*drift, *f);
  FStatTypedInputs typed;
  typed.loci = 2;
  typed.generations = 400;
  typed.plotted = 9;
  const FStatInputCheck check = CheckFStatInputs(typed);
  ASSERT_TRUE(check.refusals.empty());
  Random random;
  random.SetFixedSeed(17);
  FStatState state;
  RunFStat(state, random, check.parameters);
  printF(state, *f);
  printdrift(state, PickDriftPopulations(state, random), *drift);
  EXPECT_EQ(presenter->Results().AlleleFrequency, state.AlleleFrequency);
  EXPECT_EQ(presenter->Results().FST, state.FST);
  // Pixel-for-pixel equality shows the window's asynchronous drawing ends in the same image as
  // drawing at once.
  EXPECT_TRUE(Plot("pct_f")->LogicalImage() == f->LogicalImage());
  EXPECT_TRUE(Plot("pct_drift")->LogicalImage() == drift->LogicalImage());
}

// Stopped while computing or while drawing: the last results and both plots
// stay as they were.
TEST_F(FStatWindowTest, AStoppedRunLeavesTheLastOneAndThePlots) {
  Ok();
  const std::vector<double> last = presenter->Results().AlleleFrequency;
  const QImage f = Plot("pct_f")->LogicalImage();
  const QImage drift = Plot("pct_drift")->LogicalImage();
  // Long enough to compute and to draw: 32767 generations of one population pair.
  Type("txt_n", "2");
  Type("txt_pops", "2");
  Type("txt_gen", "32767");
  Type("txt_nplot", "16");
  // The first pass stops while computing. The second waits until pct_f first changes, which marks
  // the drawing phase, and then stops.
  for (const bool drawing : {false, true}) {
    SCOPED_TRACE(drawing ? "drawing" : "computing");
    app.io.messages.clear();
    Button("cmd_ok")->click();
    ASSERT_TRUE(RunInProgress(window));
    if (drawing) {
      // The first curve points appear once the computing is done.
      while (Plot("pct_f")->LogicalImage() == f && RunInProgress(window)) {
        // WaitForMoreEvents blocks until the run posts something, so the loop does not spin.
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
    }
    ASSERT_TRUE(RunInProgress(window));
    Button("cmd_stop")->click();
    // Stopping in either phase gives one message, keeps the last results and both images, and
    // enables OK again.
    EXPECT_EQ(app.io.MessageTexts(), QStringList{"Run stopped."});
    EXPECT_EQ(presenter->Results().AlleleFrequency, last);
    EXPECT_TRUE(Plot("pct_f")->LogicalImage() == f);
    EXPECT_TRUE(Plot("pct_drift")->LogicalImage() == drift);
    EXPECT_TRUE(Button("cmd_ok")->isEnabled());
  }
}

}  // namespace
}  // namespace maravel
