/*
 * Drives the heterozygosity-over-time window through the app harness. SetUp opens it from its
 * menu, and Ok clicks OK and waits until the window's run has finished before any check. Each test
 * then reads the plot's logical image, the presenter's last run and the harness's message log. It
 * compares saved reports and copied data with the model's own report and series. Refused inputs, a
 * capped replicate count, a changed G and a stopped run are each checked for what they leave of
 * the last run and the plot. One test reruns the model directly with the same seed and compares
 * the result with the window's.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "drifttheory/htime.h"
#include "drifttheory/htime_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "support/app_harness.h"
#include "support/csv_check.h"
#include "support/reference_plot.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

class HTimeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.state.random().SetFixedSeed(17);
    app.Trigger("mnu_htime");
    window = app.Find<QWidget>("frm_htime");
    ASSERT_NE(window, nullptr);
    presenter = PresenterOf<HTimePresenter>(window);
    ASSERT_NE(presenter, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  // ASSERT_TRUE in a helper ends only the helper, not the test. A run that never finishes is
  // reported here while the caller goes on.
  void Ok() {
    Button("cmd_ok")->click();
    ASSERT_TRUE(WaitForRun(window));
  }
  QImage Plot() { return app.Find<PlotWidget>("pct_h")->LogicalImage(); }
  static bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
      }
    }
    return true;
  }

  AppHarness app;
  QWidget* window = nullptr;
  HTimePresenter* presenter = nullptr;
};

TEST_F(HTimeWindowTest, OpensWithItsDefaults) {
  EXPECT_EQ(window->windowTitle(), "Heterozigosity decline over time");
  EXPECT_EQ(Box("txt_size")->text(), "100");
  EXPECT_EQ(Box("txt_p")->text(), "0.05");
  EXPECT_EQ(Box("txt_p")->toolTip(), "Enter the frequency of allele A ");
  EXPECT_EQ(Box("txt_gen")->text(), "100");
  EXPECT_EQ(Box("txt_drift")->text(), "6");
  auto* check = app.Find<QCheckBox>("chk_drift");
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(check->text(), "Show the heterezigosity (H) in independent replicate populations?");
  // At opening, the checkbox is checked and the count box enabled while the label is disabled. The
  // next test shows both enabled after the box is turned off and on again.
  EXPECT_FALSE(app.Find<QLabel>("lbl_drift")->isEnabled());
  EXPECT_TRUE(Box("txt_drift")->isEnabled());
  EXPECT_EQ(Button("cmd_savefile")->toolTip(),
            "Save a text file with the calculated values for all generations");
  EXPECT_TRUE(AllWhite(Plot()));
}

TEST_F(HTimeWindowTest, CheckBoxTurnsTheReplicateCountOnAndOff) {
  auto* check = app.Find<QCheckBox>("chk_drift");
  check->click();
  EXPECT_FALSE(Box("txt_drift")->isEnabled());
  EXPECT_FALSE(app.Find<QLabel>("lbl_drift")->isEnabled());
  Ok();
  // With the box unchecked, the run has no replicate series at all.
  EXPECT_TRUE(presenter->LastRun().replicates.empty());
  check->click();
  EXPECT_TRUE(Box("txt_drift")->isEnabled());
  EXPECT_TRUE(app.Find<QLabel>("lbl_drift")->isEnabled());
  // Turning the box back on moves the focus to the count.
  EXPECT_TRUE(Box("txt_drift")->hasFocus());
}

TEST_F(HTimeWindowTest, DefaultRunDrawsAndSaves) {
  // Saving before any run only reports that there is no data, and the click is waited for like a
  // run.
  Button("cmd_savefile")->click();
  ASSERT_TRUE(WaitForRun(window));
  EXPECT_EQ(app.io.MessageTexts(), QStringList({"No data to save"}));
  app.io.messages.clear();

  Ok();
  EXPECT_TRUE(app.io.messages.empty());
  ASSERT_TRUE(presenter->HasRun());
  EXPECT_EQ(presenter->LastRun().replicates.size(), 6u);
  EXPECT_FALSE(AllWhite(Plot()));

  const QString path = app.TempPath("h.txt");
  app.io.save_answers = {path};
  Button("cmd_savefile")->click();
  ASSERT_TRUE(WaitForRun(window));
  const QByteArray report = AppHarness::ReadFile(path);
  EXPECT_EQ(report, QByteArray::fromStdString(HTimeReport(presenter->LastRun(), '.')));
  // Worked numbers: 0.0950 is 2pq at p = 0.05 (2·0.05·0.95), the H every series starts from. At
  // generation 100 the expected H of 0.0575 agrees with 0.095·(1 − 1/200)^100 ≈ 0.05755. Lines end
  // in CRLF and columns are padded with spaces.
  EXPECT_TRUE(
      report.startsWith("H decay over time\r\nEffective population size :  100 \r\n"
                        "Number of generations :  100 \r\n\r\n\r\n"
                        "gen.          H             Drift 1       Drift 2       Drift 3"
                        "       Drift 4       Drift 5       Drift 6       \r\n"
                        " 0            0.0950        0.0950        0.0950"));
  EXPECT_TRUE(report.contains("\r\n 100          0.0575        "));
}

// A CSV name gets the report's table; "Copy data" the same series as the
// plot shows them, each replicate's path starting at its own H.
TEST_F(HTimeWindowTest, SaveFileAndCopyDataGiveTheSeriesOfTheLastRun) {
  PlotWidget* plot = app.Find<PlotWidget>("pct_h");
  EXPECT_EQ(plot->Data(), "");
  Box("txt_gen")->setText("20");
  Box("txt_drift")->setText("3");
  Ok();
  const HTimeRun& run = presenter->LastRun();
  app.io.save_answers = {app.TempPath("h.csv")};
  Button("cmd_savefile")->click();
  ASSERT_TRUE(WaitForRun(window));
  const CsvRecords saved = ParseCsv(AppHarness::ReadFile(app.TempPath("h.csv")));
  const CsvRecords copied = ParsePlotData(plot->Data());
  for (const CsvRecords* records : {&saved, &copied}) {
    // Both the saved CSV and the copied data hold a header and one row for each generation from 0
    // to 20.
    ASSERT_EQ(records->size(), 22u);
    EXPECT_EQ((*records)[0],
              (std::vector<std::string>{"gen.", "H", "Drift 1", "Drift 2", "Drift 3"}));
    for (std::size_t g = 0; g <= 20; ++g) {
      const std::vector<std::string>& row = (*records)[g + 1];
      EXPECT_EQ(row[0], std::to_string(g));
      EXPECT_EQ(Number(row[1]), run.expected[g]);
      for (std::size_t r = 0; r < 3; ++r) {
        // Only the copied data differ. At generation 0 each replicate column shows that
        // replicate's own starting H from replicate_starts, where the file shows replicates[r][0].
        const bool own_start = records == &copied && g == 0;
        EXPECT_EQ(Number(row[r + 2]), own_start ? run.replicate_starts[r] : run.replicates[r][g]);
      }
    }
  }
}

TEST_F(HTimeWindowTest, RefusedFrequencyDrawsNothingAndKeepsTheLastRun) {
  Ok();
  const QImage before = Plot();
  const HTimeRun kept = presenter->LastRun();
  for (const auto& [p, message] :
       {std::pair{"0.6", kHTimeAboveHalfMessage}, std::pair{"-0.1", kHTimeNegativeMessage}}) {
    app.io.messages.clear();
    Box("txt_p")->setText(p);
    Box("txt_gen")->setText("50");
    Ok();
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_EQ(app.io.messages[0].text, message);
    EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
    // The refused run draws nothing: the plot equals the one before, pixel for pixel.
    EXPECT_EQ(Plot(), before);
  }
  // The report still matches the series it was drawn from.
  EXPECT_EQ(presenter->LastRun().generations, 100);
  EXPECT_EQ(presenter->LastRun().replicates, kept.replicates);
}

TEST_F(HTimeWindowTest, TwentyReplicatesAreCappedAndANewGClearsThePlot) {
  // Twenty replicates are requested and sixteen are run, with one message naming the maximum.
  Box("txt_drift")->setText("20");
  Box("txt_gen")->setText("30");
  Ok();
  EXPECT_EQ(app.io.MessageTexts(), QStringList({"Maximum number of populations is 16"}));
  EXPECT_EQ(presenter->LastRun().replicates.size(), 16u);

  // Same G: drawn over; other G: told, then cleared.
  app.io.messages.clear();
  // G stays 30, so one replicate is drawn over the last plot with no message.
  Box("txt_drift")->setText("1");
  Ok();
  EXPECT_TRUE(app.io.messages.empty());
  // G changes to 40 with replicates off. Even after Clear Screen, the window compares G with the
  // last run's 30 and says the graph will be cleared.
  Box("txt_gen")->setText("40");
  app.Find<QCheckBox>("chk_drift")->click();
  Button("cmd_clear")->click();
  EXPECT_TRUE(AllWhite(Plot()));
  Ok();
  EXPECT_EQ(app.io.MessageTexts(),
            QStringList({"Generation number set is different from the previous run. The graph "
                         "will be cleared"}));
  EXPECT_EQ(presenter->LastRun().generations, 40);
}

TEST_F(HTimeWindowTest, UnusableSizesAreRefused) {
  // A size of 0 is refused before any run exists, so HasRun stays false and the plot stays white.
  Box("txt_size")->setText("0");
  Ok();
  EXPECT_EQ(app.io.MessageTexts(), QStringList({kHTimeSizeMessage}));
  EXPECT_FALSE(presenter->HasRun());
  EXPECT_TRUE(AllWhite(Plot()));
}

TEST_F(HTimeWindowTest, SpinnerStepsTheGenerationsByTen) {
  // Steps are 10 each way: 100 + 10 gives 110, 5 − 10 is held at 0, and 99995 + 10 is held at
  // 100000.
  app.Find<QToolButton>("UpDown1_up")->click();
  EXPECT_EQ(Box("txt_gen")->text(), "110");
  Box("txt_gen")->setText("5");
  app.Find<QToolButton>("UpDown1_down")->click();
  EXPECT_EQ(Box("txt_gen")->text(), "0");
  Box("txt_gen")->setText("99995");
  app.Find<QToolButton>("UpDown1_up")->click();
  EXPECT_EQ(Box("txt_gen")->text(), "100000");
}

TEST_F(HTimeWindowTest, SavePictureWritesThePlot) {
  Ok();
  const QString path = app.TempPath("h.bmp");
  app.io.save_answers = {path};
  Button("cmd_savepic")->click();
  // The saved picture must match the plot in size and, once both are RGB32, in every pixel.
  const QImage saved(path);
  EXPECT_EQ(saved.size(), app.Find<PlotWidget>("pct_h")->size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            Plot().convertToFormat(QImage::Format_RGB32));
}

// Through the window a run gives the series and the picture of the model run
// at once with the same seed.
TEST_F(HTimeWindowTest, ARunGivesWhatTheModelGivesRunAtOnce) {
  Box("txt_gen")->setText("3000");
  Box("txt_drift")->setText("16");
  // The seed is set again just before the run, and the same seed is given to a fresh Random for
  // the direct run below.
  app.state.random().SetFixedSeed(5);
  Ok();
  // A reference plot is made from pct_h and given the H-over-time scale, so DrawHTime can draw the
  // directly simulated run for a pixel comparison.
  auto h = ReferencePlot(*app.Find<PlotWidget>("pct_h"));
  SetHTimeScale(*h);
  HTimeInputs inputs;
  inputs.generations = 3000;
  inputs.replicates = 16;
  const HTimePlan plan = PlanHTimeRun(inputs, 0);
  Random random;
  random.SetFixedSeed(5);
  const HTimeRun run = SimulateHTime(plan, random);
  DrawHTime(run, *h);
  // The series are compared exactly, so the window must draw from the same random sequence in the
  // same order as this direct call.
  EXPECT_EQ(presenter->LastRun().expected, run.expected);
  EXPECT_EQ(presenter->LastRun().replicates, run.replicates);
  EXPECT_TRUE(app.Find<PlotWidget>("pct_h")->LogicalImage() == h->LogicalImage());
}

// The largest run, stopped while its replicates are drawn: the last run's
// series and the plot stay, and the next G is still measured from the last.
TEST_F(HTimeWindowTest, AStoppedRunLeavesTheLastOneAndThePlot) {
  // A default run comes first, with G = 100, and its series and plot must survive the stop.
  Ok();
  const HTimeRun last = presenter->LastRun();
  const QImage plot = Plot();
  Box("txt_gen")->setText("32767");
  Box("txt_size")->setText("32767");
  Box("txt_drift")->setText("16");
  Button("cmd_ok")->click();
  // G now differs from 100, so the clear notice comes at the click, before the run has drawn
  // anything.
  ASSERT_EQ(app.io.MessageTexts(),
            QStringList{"Generation number set is different from the previous run. The graph "
                        "will be cleared"});
  // Drawing has begun once the plot is no longer blank.
  while (AllWhite(Plot()) && RunInProgress(window)) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // The run is still going once the first pixels appear, so the stop has to undo drawing already
  // shown.
  ASSERT_TRUE(RunInProgress(window));
  Button("cmd_stop")->click();
  EXPECT_EQ(app.io.messages.back().text, "Run stopped.");
  // The plot goes back to the earlier image, and the last run keeps its earlier series.
  EXPECT_TRUE(Plot() == plot);
  EXPECT_EQ(presenter->LastRun().expected, last.expected);
  EXPECT_EQ(presenter->LastRun().replicates, last.replicates);
  // G = 100 again draws over the kept plot without clearing it.
  app.io.messages.clear();
  Box("txt_gen")->setText("100");
  // G = 100 matches the kept run, so there is no message.
  Ok();
  EXPECT_TRUE(app.io.messages.empty());
}

}  // namespace
}  // namespace maravel
