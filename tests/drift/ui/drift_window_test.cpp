/*
 * Drives the Genetic Drift window end to end through an AppHarness whose io object records
 * messages, prompts and save requests and supplies scripted answers. Each test opens the window by
 * triggering mnu_drift2 after fixing the shared generator's seed. It then types into the boxes,
 * clicks buttons or triggers the popup's actions, and waits for the run before reading labels,
 * plot images and the shared DriftState. Runs are compared with the engine functions called
 * directly with the same seed, and saved files with the report builders. Stopped or closed runs
 * are compared with what the previous run left.
 */
#include "drift/ui/drift_window.h"

#include <QCursor>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "drift/drift_engine.h"
#include "drift/drift_plot.h"
#include "drift/drift_presenter.h"
#include "drift/drift_report.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"
#include "support/drift_run.h"
#include "support/reference_plot.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

class DriftWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded before the window opens, so every run in a test draws the same numbers.
    app.state.random().SetFixedSeed(7);
    app.Trigger("mnu_drift2");
    window = app.Find<QWidget>("frm_drift");
    ASSERT_NE(window, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  QString Label(const char* name) { return app.Find<QLabel>(name)->text(); }
  void Type(const char* box, const QString& text) { Box(box)->setText(text); }
  // Clicks OK and waits for whatever the click started to finish, so later checks see its end
  // state.
  void Ok() {
    Button("cmd_ok")->click();
    ASSERT_TRUE(WaitForRun(window));
  }
  // Popup actions are found by object name under the main window and triggered directly, without
  // opening the menu.
  void Popup(const char* item) {
    QAction* action = app.window.findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    ASSERT_TRUE(WaitForRun(window));
  }
  QImage Plot() { return app.Find<PlotWidget>("pct_drift")->LogicalImage(); }
  QImage Histogram() { return app.Find<PlotWidget>("pct_aux2")->LogicalImage(); }
  // These are the largest values the checks accept: 1000 populations, 3000 generations and 10000
  // individuals. They give a run long enough to stop or close while it is still going.
  void Largest() {
    Type("txt_population", "1000");
    Type("txt_generation", "3000");
    Type("txt_size", "10000");
  }

  AppHarness app;
  QWidget* window = nullptr;
  // Reads whether the window's DriftPresenter holds a run.
  bool HasRun() { return PresenterOf<DriftPresenter>(window)->HasRun(); }
};

TEST_F(DriftWindowTest, OpensWithTheDefaultsAndHiddenFrames) {
  EXPECT_EQ(window->windowTitle(), "Genetic Drift");
  EXPECT_EQ(Box("txt_population")->text(), "10");
  EXPECT_EQ(Box("txt_size")->text(), "100");
  EXPECT_EQ(Box("txt_frequency")->text(), "0.5");
  EXPECT_EQ(Box("txt_generation")->text(), "100");
  // With plain drift the selection and mutation frames start hidden.
  EXPECT_TRUE(app.Find<QGroupBox>("fra_sel")->isHidden());
  EXPECT_TRUE(app.Find<QGroupBox>("fra_mut")->isHidden());
  EXPECT_EQ(HelpTopic(Box("txt_population")), 25);
  EXPECT_EQ(HelpTopic(Box("txt_v")), 32);
  EXPECT_EQ(HelpTopic(Button("cmd_clear_screen")), 8);
  EXPECT_DOUBLE_EQ(app.Find<PlotWidget>("pct_drift")->font().pointSizeF(), 8.25);
}

TEST_F(DriftWindowTest, MenuItemsSetTheFlagsAndShowTheFrames) {
  // mnu_driftmut sets the mutation flag and shows its frame at a fixed position.
  app.Trigger("mnu_driftmut");
  EXPECT_TRUE(app.state.Flags().DriftWithMutation);
  EXPECT_FALSE(app.state.Flags().DriftWithSelection);
  auto* mut = app.Find<QGroupBox>("fra_mut");
  EXPECT_TRUE(mut->isVisible());
  EXPECT_EQ(mut->x(), Twips(7920));

  // "Drift" afterwards still runs with mutation, its frame left in view.
  app.Trigger("mnu_drift2");
  EXPECT_TRUE(app.state.Flags().DriftWithMutation);
  EXPECT_TRUE(mut->isVisible());

  // mnu_driftmutsel also sets selection and shows both frames without overlap in the same window.
  app.Trigger("mnu_driftmutsel");
  auto* sel = app.Find<QGroupBox>("fra_sel");
  EXPECT_TRUE(app.state.Flags().DriftWithSelection);
  EXPECT_TRUE(sel->isVisible());
  EXPECT_TRUE(mut->isVisible());
  EXPECT_FALSE(sel->geometry().intersects(mut->geometry()));
  EXPECT_EQ(app.Find<QWidget>("frm_drift"), window);

  // Closing and opening again: the flags stay, the frames start hidden.
  window->parentWidget()->close();
  // Closing only schedules deletion; flushing DeferredDelete makes the next trigger build a new
  // window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app.Trigger("mnu_drift2");
  // Reopening through mnu_drift2 clears the selection flag but leaves mutation set.
  EXPECT_TRUE(app.state.Flags().DriftWithMutation);
  EXPECT_FALSE(app.state.Flags().DriftWithSelection);
  EXPECT_TRUE(app.Find<QGroupBox>("fra_sel")->isHidden());
  EXPECT_TRUE(app.Find<QGroupBox>("fra_mut")->isHidden());
}

TEST_F(DriftWindowTest, EnterWalksTheBoxesAndRunsWithTheTypedValues) {
  Box("txt_population")->setFocus();
  QTest::keyClicks(Box("txt_population"), "0");  // "100"
  // Return moves focus along population, generation, size and frequency; on the last box it starts
  // the run.
  QTest::keyClick(Box("txt_population"), Qt::Key_Return);
  EXPECT_TRUE(Box("txt_generation")->hasFocus());
  Box("txt_generation")->setText("50");
  QTest::keyClick(Box("txt_generation"), Qt::Key_Return);
  EXPECT_TRUE(Box("txt_size")->hasFocus());
  QTest::keyClick(Box("txt_size"), Qt::Key_Return);
  EXPECT_TRUE(Box("txt_frequency")->hasFocus());
  Box("txt_frequency")->setText("1");
  QTest::keyClick(Box("txt_frequency"), Qt::Key_Return);
  ASSERT_TRUE(WaitForRun(window));
  // After the run the focus rests on OK.
  EXPECT_TRUE(Button("cmd_ok")->hasFocus());
  EXPECT_TRUE(HasRun());
  const DriftState& drift = app.state.Drift();
  EXPECT_EQ(drift.run.populations, 100);
  EXPECT_EQ(drift.run.generations, 50);
  // Every population starts fixed and stays so.
  EXPECT_EQ(Label("lbl_fixed"), "100");
  EXPECT_EQ(Label("lbl_lost"), "0");
  // The progress bar ends at the generation count, 50.
  EXPECT_EQ(app.Find<QProgressBar>("pgb_drift")->value(), 50);
}

TEST_F(DriftWindowTest, TwoRunsAddUpTheCountersUntilClearScreen) {
  Type("txt_frequency", "0");
  // At frequency 0 all ten populations are lost.
  Ok();
  EXPECT_EQ(Label("lbl_lost"), "10");
  Type("txt_frequency", "1");
  Ok();
  // The second run adds 10 fixed and leaves the lost count at 10, so counters add up across runs.
  EXPECT_EQ(Label("lbl_lost"), "10");
  EXPECT_EQ(Label("lbl_fixed"), "10");
  // Clear screen blanks both labels, zeroes FixedCount and the bar, and wipes the plot to white.
  Button("cmd_clear_screen")->click();
  EXPECT_EQ(Label("lbl_fixed"), "");
  EXPECT_EQ(Label("lbl_lost"), "");
  EXPECT_EQ(app.state.Drift().FixedCount, 0);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_drift")->value(), 0);
  const QImage plot = Plot();
  EXPECT_EQ(plot.pixelColor(plot.width() / 2, plot.height() / 2), QColor(Qt::white));
}

TEST_F(DriftWindowTest, TooManyPopulationsIsRefusedAndThePlotKept) {
  // A first run gives a plot to keep.
  Ok();
  const QImage before = Plot();
  Type("txt_population", "2000");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text,
            "The number of populations cannot be over 1000 (or under 1). Please restart.");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
  // The refused box is emptied and focused.
  EXPECT_EQ(Box("txt_population")->text(), "");
  EXPECT_TRUE(Box("txt_population")->hasFocus());
  EXPECT_EQ(Plot(), before);
  // The histogram, sampled every 7 pixels, is blank after the refused run, although the paths plot
  // keeps the earlier picture.
  const QImage histogram = app.Find<PlotWidget>("pct_aux2")->LogicalImage();
  for (int y = 0; y < histogram.height(); y += 7) {
    for (int x = 0; x < histogram.width(); x += 7) {
      ASSERT_EQ(histogram.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
  }
  // The stored run still has the first run's 10 populations.
  EXPECT_EQ(app.state.Drift().run.populations, 10);
}

TEST_F(DriftWindowTest, EveryRefusedBoxIsToldEmptiedAndTheLastOneFocused) {
  Type("txt_population", "0");
  Type("txt_generation", "40000");
  Type("txt_size", "-3");
  Type("txt_frequency", "1.5");
  Ok();
  // There is one message per refused box, in the order population, generation, size, frequency,
  // and the focus ends on the last of them.
  EXPECT_EQ(
      app.io.MessageTexts(),
      QStringList({"The number of populations cannot be over 1000 (or under 1). Please restart.",
                   "The number of generations cannot be over 3000 (or under 1). Please restart.",
                   "The number of individuals cannot be over 10000 (or under 1). Please restart.",
                   "Invalid initial frequency. Please restart."}));
  for (const char* box : {"txt_population", "txt_generation", "txt_size", "txt_frequency"}) {
    EXPECT_EQ(Box(box)->text(), "") << box;
  }
  EXPECT_TRUE(Box("txt_frequency")->hasFocus());
  EXPECT_FALSE(HasRun());
}

TEST_F(DriftWindowTest, FitnessesThatCannotSelectAreRefused) {
  // mnu_drift_soft brings up the fitness boxes.
  app.Trigger("mnu_drift_soft");
  Type("txt_w1", "0");
  Type("txt_w2", "0");
  Type("txt_w3", "0");
  // Three zero fitnesses get one message and no run.
  Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "Invalid fitness coefficients. Please restart.");
  EXPECT_FALSE(HasRun());
  Type("txt_w1", "2");
  Type("txt_w2", "2");
  Type("txt_w3", "1");
  Ok();
  EXPECT_TRUE(HasRun());
  // With 2, 2, 1 typed, the stored w3 is 0.5: the typed 1 over the largest fitness 2.
  EXPECT_EQ(app.state.Drift().run.w3, 0.5);
}

TEST_F(DriftWindowTest, MutationRatesOutsideZeroToOneAreRefused) {
  // m = 2 lies outside 0..1, so the rate check refuses it before any run.
  app.Trigger("mnu_driftmut");
  Type("txt_m", "2");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "Invalid mutation rate. Please restart.");
  EXPECT_FALSE(HasRun());
}

TEST_F(DriftWindowTest, ReportsNeedARunOfThisWindow) {
  Popup("mnu_saveall");
  Popup("mnu_finalvalues");
  // The generation prompt still comes first and takes the answer 1 before the missing run is
  // reported.
  app.io.input_answers = {"1"};
  Popup("mnu_gensel");
  EXPECT_EQ(app.io.MessageTexts(),
            QStringList({"No data to save", "No data to save", "No data to save"}));
  EXPECT_EQ(app.io.prompts, QStringList({"Select generation to save:"}));
  EXPECT_EQ(app.io.prompt_titles, QStringList({"Select"}));
  // No save dialog is asked for when there is no run.
  EXPECT_TRUE(app.io.save_requests.empty());
}

TEST_F(DriftWindowTest, ReportsSaveTheLastRunAlsoAfterClearScreen) {
  Type("txt_generation", "5");
  Ok();
  // Clear screen wipes the display only; the stored run still feeds the reports.
  Button("cmd_clear_screen")->click();
  const QString all = app.TempPath("all.txt");
  const QString last = app.TempPath("final.txt");
  const QString first = app.TempPath("gen1.txt");
  // Save answers are taken in the order the three actions run.
  app.io.save_answers = {all, last, first};
  app.io.input_answers = {"1"};
  Popup("mnu_saveall");
  Popup("mnu_finalvalues");
  Popup("mnu_gensel");
  const DriftState& drift = app.state.Drift();
  EXPECT_EQ(AppHarness::ReadFile(all).toStdString(), DriftAllValuesReport(drift));
  EXPECT_EQ(AppHarness::ReadFile(last).toStdString(), DriftFinalValuesReport(drift));
  EXPECT_EQ(AppHarness::ReadFile(first).toStdString(), DriftSelectedGenerationReport(drift, 1));
  // The text report starts with a CRLF-ended title line and a padded population count.
  EXPECT_TRUE(AppHarness::ReadFile(first).startsWith("Drift\r\nNumber of populations :  10 \r\n"));
  // Each save after a clear screen comes with one information message.
  EXPECT_EQ(app.io.MessageTexts(),
            QStringList({"Saving data from the last run only", "Saving data from the last run only",
                         "Saving data from the last run only"}));
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Information);
}

// Each of the three reports saved to a CSV name is its table, rows of
// population and generation, which a CSV reader takes back to the run's exact
// values.
TEST_F(DriftWindowTest, EachReportSavesItsTableAsCsv) {
  Type("txt_generation", "5");
  Ok();
  // The .csv ending chooses the CSV table, in upper case as well.
  app.io.save_answers = {app.TempPath("all.csv"), app.TempPath("final.csv"),
                         app.TempPath("gen2.CSV")};
  app.io.input_answers = {"2"};
  Popup("mnu_saveall");
  Popup("mnu_finalvalues");
  Popup("mnu_gensel");
  EXPECT_EQ(app.io.messages.size(), 3u);
  const DriftState& drift = app.state.Drift();
  // Each case gives the rows per population and the first generation its report covers: all five,
  // the last only, or the chosen generation 2.
  const struct {
    const char* file;
    int generations_per_population;
    int first_generation;
  } cases[] = {{"all.csv", 5, 1}, {"final.csv", 1, 5}, {"gen2.CSV", 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CsvRecords records = ParseCsv(AppHarness::ReadFile(app.TempPath(c.file)));
    ASSERT_EQ(records.size(), 1u + 10u * static_cast<std::size_t>(c.generations_per_population));
    EXPECT_EQ(records[0], (std::vector<std::string>{"pop.", "gen.", "p", "d", "h", "r"}));
    for (std::size_t k = 0; k + 1 < records.size(); ++k) {
      const std::vector<std::string>& row = records[k + 1];
      // Rows run population by population. In all.csv, row k = 7 is population 7 / 5 + 1 = 2,
      // generation 1 + 7 % 5 = 3.
      const int i = static_cast<int>(k) / c.generations_per_population;
      const int g = c.first_generation + static_cast<int>(k) % c.generations_per_population;
      ASSERT_EQ(row[0], std::to_string(i + 1));
      ASSERT_EQ(row[1], std::to_string(g));
      // p is read back as a double, and d, h and r in single precision, with h checked as 1 - (R +
      // D).
      EXPECT_EQ(Number(row[2]), drift.P(i, g));
      EXPECT_EQ(Single(row[3]), drift.D(i, g));
      EXPECT_EQ(Single(row[4]), 1 - (drift.R(i, g) + drift.D(i, g)));
      EXPECT_EQ(Single(row[5]), drift.R(i, g));
    }
  }
}

// "Copy data" of the paths: every population's p from generation 0 on; of the
// histogram: its ten classes. Nothing before a run.
TEST_F(DriftWindowTest, CopyDataGivesThePathsAndTheHistogramOfTheLastRun) {
  PlotWidget* paths = app.Find<PlotWidget>("pct_drift");
  PlotWidget* histogram = app.Find<PlotWidget>("pct_aux2");
  // Both give nothing before a run.
  EXPECT_EQ(paths->Data(), "");
  EXPECT_EQ(histogram->Data(), "");
  Type("txt_generation", "5");
  Ok();
  const DriftState& drift = app.state.Drift();
  const CsvRecords rows = ParsePlotData(paths->Data());
  // A header, then 10 populations x 6 generations, 0 through 5.
  ASSERT_EQ(rows.size(), 1u + 10u * 6u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"pop.", "gen.", "p"}));
  // The first row is population 1 at generation 0, holding the typed start 0.5.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "0", "0.5"}));
  for (std::size_t k = 0; k < 60; ++k) {
    const int i = static_cast<int>(k / 6), g = static_cast<int>(k % 6);
    EXPECT_EQ(rows[k + 1][1], std::to_string(g));
    EXPECT_EQ(Number(rows[k + 1][2]), drift.P(i, g));
  }
  const CsvRecords classes = ParsePlotData(histogram->Data());
  ASSERT_EQ(classes.size(), 11u);
  // Ten classes of width 0.1, the last running from 0.9 to 1.
  EXPECT_EQ(classes[0], (std::vector<std::string>{"p from", "p to", "populations", "share"}));
  EXPECT_EQ(classes[10][0], "0.9");
  EXPECT_EQ(classes[10][1], "1");
  const std::array<int, 10> counts = FinalFrequencyCounts(drift);
  int total = 0;
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(classes[k + 1][2], std::to_string(counts[k]));
    // The share is the count over the 10 populations.
    EXPECT_EQ(Number(classes[k + 1][3]), counts[k] / 10.0);
    total += std::stoi(classes[k + 1][2]);
  }
  EXPECT_EQ(total, 10);
}

TEST_F(DriftWindowTest, AGenerationOutsideTheLastRunIsRefusedOrIgnored) {
  Type("txt_generation", "5");
  Ok();
  // The answers are past the last generation, zero, not a number and empty, in that order.
  app.io.input_answers = {"6", "0", "abc", ""};
  for (int i = 0; i < 4; ++i) Popup("mnu_gensel");
  // Only one of the four draws a message, a warning naming 5, and none asks for a file.
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(app.io.messages[0].text.contains("5")) << app.io.messages[0].text.toStdString();
  EXPECT_TRUE(app.io.save_requests.empty());
}

TEST_F(DriftWindowTest, ClearFieldsEmptiesTheFourBoxesOnly) {
  app.Trigger("mnu_drift_soft");
  // Clear fields empties the four run boxes, leaves the fitness boxes and focuses the population
  // box.
  Button("cmd_clear")->click();
  for (const char* box : {"txt_population", "txt_generation", "txt_size", "txt_frequency"}) {
    EXPECT_EQ(Box(box)->text(), "") << box;
  }
  EXPECT_EQ(Box("txt_w1")->text(), "1");
  EXPECT_TRUE(Box("txt_population")->hasFocus());
}

TEST_F(DriftWindowTest, UpDownStepsTheGenerationsByTenWithinItsRange) {
  auto* up = app.Find<QToolButton>("UpDown1_up");
  auto* down = app.Find<QToolButton>("UpDown1_down");
  // One step up from 100 gives 110.
  up->click();
  EXPECT_EQ(Box("txt_generation")->text(), "110");
  Type("txt_generation", "545");
  // From 545 a step up gives 550, not 555.
  up->click();
  EXPECT_EQ(Box("txt_generation")->text(), "550");
  Type("txt_generation", "5");
  // From 5 a step down stops at 0.
  down->click();
  EXPECT_EQ(Box("txt_generation")->text(), "0");
}

TEST_F(DriftWindowTest, PointerShowsTheFrequencyUnderIt) {
  auto* plot = app.Find<PlotWidget>("pct_drift");
  Ok();
  // The middle of the plot's height is p = 0.5 on the scale -0.05 .. 1.05.
  QTest::mouseMove(plot, QPoint(plot->width() / 2, plot->height() / 2));
  EXPECT_TRUE(plot->toolTip().startsWith("0.5")) << plot->toolTip().toStdString();
  // Two pixels from the left edge lies outside the plotted area.
  QTest::mouseMove(plot, QPoint(2, plot->height() / 2));
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");
}

// "Save File" pops up its menu below the button when the keyboard presses it,
// wherever the pointer is; a click opens it at the pointer.
TEST_F(DriftWindowTest, SaveFilePopsUpBelowItsButtonFromTheKeyboardAndAtAClick) {
  QPushButton* button = Button("cmd_savefile");
  auto* popup = app.Find<QMenu>("mnu_popup");
  // Where the menu fits on the screen, so that nothing moves it.
  QWidget* frame = window->parentWidget();
  // Shifting by the button's global offset puts its top-left at screen point (100, 100).
  frame->move(frame->pos() - button->mapToGlobal(QPoint(0, 0)) + QPoint(100, 100));
  const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
  const QPoint inside = button->mapToGlobal(QPoint(10, 10));
  // Parks the pointer inside the button before each press, so a menu shown below the button proves
  // the key press ignored the pointer. Returns where the menu opened, then closes it.
  const auto pressed = [&](const std::function<void()>& press) {
    QCursor::setPos(inside);
    press();
    QApplication::processEvents();
    EXPECT_TRUE(popup->isVisible());
    const QPoint place = popup->pos();
    popup->close();
    return place;
  };
  button->setFocus();
  EXPECT_EQ(pressed([&] { QTest::keyClick(button, Qt::Key_Space); }), below);
  EXPECT_EQ(pressed([&] { QTest::keyClick(button, Qt::Key_Return); }), below);
  EXPECT_EQ(pressed([&] { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); }),
            inside);
  // A press released off the button clicks nothing; the keys then still pop up below.
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  // Released at (-20, -20), outside the button.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(pressed([&] { QTest::keyClick(button, Qt::Key_Space); }), below);
}

TEST_F(DriftWindowTest, SavePictureWritesThePlot) {
  Ok();
  const QString path = app.TempPath("drift.bmp");
  app.io.save_answers = {path};
  Button("cmd_savepic")->click();
  const QImage saved(path, "BMP");
  EXPECT_EQ(saved.size(), app.Find<PlotWidget>("pct_drift")->size());
  // Compared in RGB32, so a difference in stored pixel format alone does not fail the check.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            Plot().convertToFormat(QImage::Format_RGB32));
}

// A run through the window gives the numbers and the picture of the engine
// run at once with the same seed.
TEST_F(DriftWindowTest, ARunGivesWhatTheEngineGivesRunAtOnce) {
  // Once for plain drift and once with mutation and selection; the boxes a mode hides are typed
  // anyway.
  for (const char* menu : {"mnu_drift2", "mnu_driftmutsel"}) {
    SCOPED_TRACE(menu);
    app.Trigger(menu);
    // The plot is cleared before the run, so no earlier drawing remains under it.
    app.Find<PlotWidget>("pct_drift")->ClearSurface();
    Type("txt_population", "40");
    Type("txt_generation", "150");
    Type("txt_size", "25");
    Type("txt_w2", "0.7");
    Type("txt_m", "0.01");
    Type("txt_v", "0.02");
    // Reseeded just before OK, so the window's run draws the same numbers as the local Random
    // seeded 11 below.
    app.state.random().SetFixedSeed(11);
    Ok();

    auto drift = ReferencePlot(*app.Find<PlotWidget>("pct_drift"));
    auto aux2 = ReferencePlot(*app.Find<PlotWidget>("pct_aux2"));
    SetHistogramScale(*aux2);
    DriftRunParameters run;
    run.populations = 40;
    run.generations = 150;
    // Two gene copies per individual: the typed 25 gives 50.
    run.gene_copies = 50;
    run.initial_frequency = 0.5;
    const bool selection = app.state.Flags().DriftWithSelection;
    run.with_mutation = app.state.Flags().DriftWithMutation;
    // Fitnesses are set only with selection, from 1, 0.7, 1 as the window holds them.
    if (selection) {
      const Fitnesses w = NormaliseFitnesses(1, 0.7, 1);
      run.w1 = w.w1;
      run.w2 = w.w2;
      run.w3 = w.w3;
    }
    run.m = 0.01;
    run.v = 0.02;
    // The calls follow the window's order: scale, axes, labels, simulation, paths, then histogram.
    run.step = SetDriftPlotScale(*drift, run.generations);
    DrawDriftAxes(*drift, *aux2);
    PrintDriftAxisLabels(*drift);
    DriftState state;
    Random random;
    random.SetFixedSeed(11);
    run.with_selection = selection;
    // An empty result means the simulation refused nothing.
    ASSERT_TRUE(SimulateDrift(state, random, run).empty());
    PlotDriftPaths(state, *drift);
    DrawFinalFrequencyHistogram(state, *aux2);

    // Frequencies must match exactly, and both images pixel for pixel.
    EXPECT_EQ(app.state.Drift().DriftFrequency, state.DriftFrequency);
    EXPECT_EQ(app.state.Drift().DriftDominantFrequency, state.DriftDominantFrequency);
    EXPECT_EQ(app.state.Drift().run.with_selection, selection);
    EXPECT_TRUE(Plot() == drift->LogicalImage());
    EXPECT_TRUE(Histogram() == aux2->LogicalImage());
  }
}

// Stopped while computing or while drawing: the last run, the counters, the
// plots and the progress bar stay as they were.
TEST_F(DriftWindowTest, AStoppedRunLeavesEverythingAsItWas) {
  // false stops while computing. true waits until the progress bar reaches 3000, the generations
  // typed by Largest, before stopping.
  for (const bool drawing : {false, true}) {
    SCOPED_TRACE(drawing ? "drawing" : "computing");
    Type("txt_population", "10");
    Type("txt_generation", "100");
    Type("txt_size", "100");
    Ok();
    const QImage plot = Plot();
    const QImage histogram = Histogram();
    const std::vector<double> last = app.state.Drift().DriftFrequency;
    const QString fixed = Label("lbl_fixed");
    const QString lost = Label("lbl_lost");
    auto* bar = app.Find<QProgressBar>("pgb_drift");
    // Cleared so the stop message is the only one counted.
    app.io.messages.clear();

    Largest();
    Button("cmd_ok")->click();
    auto* stop = Button("cmd_stop");
    // While running, Stop shows, and OK and the boxes are disabled.
    ASSERT_TRUE(stop->isVisible());
    EXPECT_FALSE(Button("cmd_ok")->isEnabled());
    EXPECT_FALSE(Box("txt_population")->isEnabled());
    while (drawing && bar->value() < 3000 && RunInProgress(window)) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The run is still going, so the click stops a live run.
    ASSERT_TRUE(RunInProgress(window));
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(RunInProgress(window));
    EXPECT_EQ(app.io.MessageTexts(), QStringList{"Run stopped."});
    EXPECT_TRUE(Plot() == plot);
    EXPECT_TRUE(Histogram() == histogram);
    EXPECT_EQ(app.state.Drift().run.populations, 10);
    EXPECT_EQ(app.state.Drift().DriftFrequency, last);
    EXPECT_EQ(Label("lbl_fixed"), fixed);
    EXPECT_EQ(Label("lbl_lost"), lost);
    // The bar returns to the previous run's 100 generations, full.
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(Button("cmd_ok")->isEnabled());
  }
}

TEST_F(DriftWindowTest, ClosingTheWindowDuringARunKeepsTheLastRun) {
  Ok();
  const std::vector<double> last = app.state.Drift().DriftFrequency;
  // Fixed plus lost from the finished run, to compare after the close.
  const std::int64_t counted = app.state.Drift().FixedCount + app.state.Drift().LostCount;
  Largest();
  Button("cmd_ok")->click();
  ASSERT_TRUE(RunInProgress(window));
  // Closed mid-run, then its deferred deletion is flushed so the window is really gone.
  window->parentWidget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app.Find<QWidget>("frm_drift"), nullptr);
  EXPECT_EQ(app.state.Drift().DriftFrequency, last);
  EXPECT_EQ(app.state.Drift().FixedCount + app.state.Drift().LostCount, counted);
  // Closing shows no stop message.
  EXPECT_TRUE(app.io.messages.empty());
  // The generator is free again: the window opened anew runs.
  app.Trigger("mnu_drift2");
  window = app.Find<QWidget>("frm_drift");
  Ok();
  EXPECT_TRUE(HasRun());
  EXPECT_TRUE(app.io.messages.empty());
}

// A report stopped while it is written leaves no file, not even a part.
TEST_F(DriftWindowTest, AStoppedReportLeavesNoFile) {
  // The largest run, so writing its full report takes long enough to interrupt.
  Largest();
  Ok();
  const QString path = app.TempPath("all.txt");
  app.io.save_answers = {path};
  app.Action("mnu_saveall")->trigger();
  ASSERT_TRUE(RunInProgress(window));
  // 30 ms lets the writing get under way before Stop.
  QTest::qWait(30);
  Button("cmd_stop")->click();
  EXPECT_FALSE(RunInProgress(window));
  // The folder holds no file at all, hidden ones included, so no partial or temporary file is
  // left.
  EXPECT_EQ(QDir(app.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  // The last-run notice still comes before the stop message.
  EXPECT_EQ(app.io.MessageTexts(),
            QStringList({"Saving data from the last run only", "Run stopped."}));
}

}  // namespace
}  // namespace maravel
