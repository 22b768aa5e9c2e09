/*
 * Drives the neutral-mutation window through an application harness. Each test opens the window
 * from its menu item with a fixed seed, then types into boxes and clicks buttons. It checks the
 * presenter's last run, the plot's pixels and copied data, and the messages the harness records.
 * Widgets are found by object name, so these names must match the ones the window gives them.
 * Messages pile up through a test, so each count assumes every earlier action in that test.
 */
#include "drift/ui/freqmut_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "drift/freqmut_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

class FreqMutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed is set before the window opens, so every run the test starts draws the same paths.
    app.state.random().SetFixedSeed(17);
    app.Trigger("mnu_smut");
    window = app.Find<QWidget>("frm_freqmut");
    presenter = PresenterOf<FreqMutPresenter>(window);
    // Both pointers are checked here, so the tests can use them without their own null checks.
    ASSERT_NE(presenter, nullptr);
    ASSERT_NE(window, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  void Ok() { Button("cmd_ok")->click(); }
  PlotWidget* Plot() { return app.Find<PlotWidget>("pct_freqmut"); }
  // Pixels of the plot that are neither white nor black: the coloured paths.
  int ColouredPixels() {
    const QImage image = Plot()->LogicalImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Saturation above 100 leaves out greys as well as pure white and black, so only the
        // paths' colours are counted.
        if (c != Qt::white && c != Qt::black && c.saturation() > 100) ++count;
      }
    }
    return count;
  }

  AppHarness app;
  QWidget* window = nullptr;
  FreqMutPresenter* presenter = nullptr;
};

TEST_F(FreqMutWindowTest, OpensWithTheDefaults) {
  EXPECT_EQ(window->windowTitle(), "Neutral mutation");
  EXPECT_EQ(Box("txt_ne")->text(), "10");
  EXPECT_EQ(Box("txt_int")->text(), "30");
  EXPECT_EQ(Box("txt_gen")->text(), "200");
  EXPECT_EQ(Button("cmd_ok")->toolTip(), "Click here to start");
  EXPECT_EQ(Button("cmd_clear")->text(), "Clear Screen");
  EXPECT_EQ(Button("cmd_clear")->toolTip(), "Clears the screen");
  EXPECT_EQ(Button("cmd_save_pic")->text(), "Save Picture");
  EXPECT_EQ(Button("cmd_save_pic")->toolTip(), "Saves the picture in a BMP file");
  EXPECT_FALSE(Button("cmd_savefile")->isEnabled());
  EXPECT_EQ(presenter->EffectiveSize(), 0);
  EXPECT_EQ(Plot()->font().family(), "Arial");
  EXPECT_EQ(Plot()->font().pointSizeF(), 8.25);
  // The spinner is bound to no box.
  app.Find<QToolButton>("UpDown1_up")->click();
  app.Find<QToolButton>("UpDown1_down")->click();
  EXPECT_EQ(Box("txt_gen")->text(), "200");
}

TEST_F(FreqMutWindowTest, RunsAccumulateUntilTheGenerationsChange) {
  Ok();
  const NeutralMutationRun& run = presenter->LastRun();
  // With the defaults G = 200 and T = 30, mutations arise at generations 0, 30, …, 180. That gives
  // seven paths, with indices 0 to 6, and each starts at 1/(2·10) = 0.05.
  EXPECT_EQ(run.last_mutation, 6);
  EXPECT_EQ(run.F(0, 0), 0.05);
  EXPECT_EQ(run.F(6, 180), 0.05);
  EXPECT_TRUE(app.io.messages.empty());
  const int first = ColouredPixels();
  EXPECT_GT(first, 0);

  Ok();
  EXPECT_TRUE(app.io.messages.empty());
  // A second run with the same G draws over the first without clearing, so the coloured count
  // cannot fall.
  EXPECT_GE(ColouredPixels(), first);

  // T above G: only mutation 0; the new G clears the plot first.
  Box("txt_gen")->setText("100");
  Box("txt_int")->setText("150");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text,
            "Number of generations different from previous run. Graph will be cleared.");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
  EXPECT_EQ(app.io.messages[0].title, "Ostrel");
  // With T = 150 and G = 100, no mutation after generation 0 fits.
  EXPECT_EQ(presenter->LastRun().last_mutation, 0);
  EXPECT_EQ(presenter->MutationInterval(), 150);
  // G is unchanged now, so no second warning is given.
  Ok();
  EXPECT_EQ(app.io.messages.size(), 1u);

  Button("cmd_clear")->click();
  EXPECT_EQ(ColouredPixels(), 0);
  // The axes are drawn again.
  const QImage image = Plot()->LogicalImage();
  // Clearing removes the coloured paths but leaves the frame, and the corner pixel stays white.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

// "Copy data": every mutation's path of the last run, generations 0 .. G.
TEST_F(FreqMutWindowTest, CopyDataGivesThePathsOfTheLastRun) {
  EXPECT_EQ(Plot()->Data(), "");
  Box("txt_gen")->setText("40");
  Box("txt_int")->setText("15");
  Ok();
  const NeutralMutationRun& run = presenter->LastRun();
  const CsvRecords rows = ParsePlotData(Plot()->Data());
  // G = 40 and T = 15 put mutations at 0, 15 and 30. Each has rows for generations 0 to 40, which
  // makes 3 × 41 rows after one header row.
  ASSERT_EQ(rows.size(), 1u + 3u * 41u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"mutation", "gen.", "p"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "0", "0.05"}));
  for (std::size_t k = 0; k < 3 * 41; ++k) {
    // Data row k + 1 holds mutation k / 41 at generation k % 41.
    const int m = static_cast<int>(k / 41), g = static_cast<int>(k % 41);
    ASSERT_EQ(rows[k + 1][0], std::to_string(m));
    ASSERT_EQ(rows[k + 1][1], std::to_string(g));
    EXPECT_EQ(Number(rows[k + 1][2]), run.F(m, g));
  }
  // Mutation 2 arises at generation 30.
  EXPECT_EQ(rows[1 + 2 * 41 + 29][2], "0");
  EXPECT_EQ(rows[1 + 2 * 41 + 30][2], "0.05");
}

TEST_F(FreqMutWindowTest, NonPositiveEntriesKeepTheLastValues) {
  // Nothing valid typed yet: refused, box emptied and focused, nothing drawn.
  Box("txt_ne")->setText("0");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, kFreqMutNeMessage);
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(Box("txt_ne")->text(), "");
  EXPECT_TRUE(Box("txt_ne")->hasFocus());
  // Zero generations means no run has happened yet.
  EXPECT_EQ(presenter->LastRun().generations, 0);

  Box("txt_ne")->setText("25");
  Ok();
  EXPECT_EQ(presenter->EffectiveSize(), 25);
  Box("txt_ne")->setText("-4");
  Box("txt_int")->setText("abc");
  Ok();
  // Non-positive and unreadable entries are ignored without a message, and the last good values
  // are used.
  EXPECT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(presenter->EffectiveSize(), 25);
  EXPECT_EQ(presenter->MutationInterval(), 30);
  // A frequency of 1/50 shows that Ne = 25 was used, because 1/(2·25) = 0.02.
  EXPECT_EQ(presenter->LastRun().F(0, 0), 1.0 / 50);

  // Too many paths to hold: refused, the last run stays.
  Box("txt_int")->setText("1");
  Box("txt_gen")->setText("30000");
  Ok();
  // T = 1 with G = 30000 would ask for one path per generation.
  ASSERT_EQ(app.io.messages.size(), 2u);
  EXPECT_EQ(app.io.messages[1].text, kFreqMutTooManyPathsMessage);
  // The run of 200 generations with Ne = 25 is still the last run.
  EXPECT_EQ(presenter->LastRun().generations, 200);
  EXPECT_EQ(presenter->MutationInterval(), 30);
}

TEST_F(FreqMutWindowTest, PointerReadOutAndPicture) {
  Ok();
  PlotWidget* plot = Plot();
  QTest::mouseMove(plot, QPoint(plot->width() / 2, plot->height() / 2));
  EXPECT_FALSE(plot->toolTip().isEmpty());
  EXPECT_NE(plot->toolTip(), "Out of graph boundaries");
  // A point two pixels from the left edge lies outside the plotting area.
  QTest::mouseMove(plot, QPoint(2, plot->height() / 2));
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");

  const QString path = app.TempPath("paths.bmp");
  // The harness answers the next save dialog with this path.
  app.io.save_answers = {path};
  Button("cmd_save_pic")->click();
  const QImage saved(path, "BMP");
  EXPECT_EQ(saved.size(), plot->size());
}

}  // namespace
}  // namespace maravel
