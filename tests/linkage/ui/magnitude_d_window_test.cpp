/*
 * Drives the magnitude-of-D window. The harness fixes the random seed, opens the window from its
 * menu, types into the D, recombination rate and generations boxes, and clicks Ok. It then
 * inspects the decay state held in the application state, the messages shown, and the saved report
 * or CSV. Each accepted run fills DisequilibriumSeries so that entry g is D after g generations,
 * here D0 * (1 - r)^g. Later runs compare their settings with the previous run and may show a
 * notice.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "linkage/magnitude_d.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

struct MagDApp : AppHarness {
  MagDApp() {
    // The seed is fixed before the window opens, so anything drawn from the shared random source
    // repeats from test to test.
    state.random().SetFixedSeed(5);
    Trigger("mnu_magD");
  }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
  void Ok() { Find<QPushButton>("cmd_ok")->click(); }
  void Type(const char* name, const QString& text) {
    Box(name)->clear();
    QTest::keyClicks(Box(name), text);
  }
  // Returns the texts of every message shown so far, in order.
  QStringList Messages() const { return io.MessageTexts(); }
};

TEST(MagnitudeDWindowTest, DefaultRunFillsTheSeriesAndSavesIt) {
  MagDApp app;
  auto* window = app.Find<QWidget>("frm_magD");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), "Magnitude of D");
  EXPECT_EQ(app.Find<PlotWidget>("pct_D")->size(), QSize(457, 417));
  EXPECT_TRUE(app.Find<QCheckBox>("chk_points")->isChecked());
  EXPECT_EQ(HelpTopic(app.Box("txt_d")), 24);

  // Saving before any run gives only the plain no-data message.
  app.Find<QPushButton>("cmd_savefile")->click();
  EXPECT_EQ(app.Messages(), QStringList{"No data to save"});
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);

  // The defaults D0 = 0.15, r = 0.1 and 100 generations run without adding a message, so the count
  // stays at one.
  app.Ok();
  EXPECT_EQ(app.io.messages.size(), 1u);
  const DecayState& decay = app.state.Linkage().decay;
  EXPECT_EQ(decay.DecayGenerations, 100);
  EXPECT_TRUE(decay.LinkPoints);
  // After one generation D is 0.15 * (1 - 0.1) = 0.135, and after two it is 0.135 * 0.9 = 0.1215.
  EXPECT_DOUBLE_EQ(decay.DisequilibriumSeries[1], 0.135);

  const QString path = app.TempPath("d.txt");
  app.io.save_answers.push_back(path);
  app.Find<QPushButton>("cmd_savefile")->click();
  const QByteArray report = AppHarness::ReadFile(path);
  EXPECT_TRUE(
      report.startsWith("Linkage Disequilibrium - Magnitude of D\r\n"
                        "Recombination rate :         0.1 \r\n"
                        "Initial Linkage Disequilibrium :           0.15 \r\n"
                        "Generations run :            100 \r\n"
                        "\r\n"
                        "Gen           D\r\n"
                        " 1            0.135\r\n"
                        " 2            0.1215\r\n"));
  // After 100 generations D is about 0.15 * 0.9^100, roughly 4e-6, which is printed as "0.".
  EXPECT_TRUE(report.endsWith(" 100          0.\r\n\r\n")) << report.right(40).toStdString();
}

// Each refused value empties only its own box. D must lie between -0.25 and 0.25.
TEST(MagnitudeDWindowTest, RefusedValuesEmptyTheirBox) {
  MagDApp app;
  app.Type("txt_d", "0.3");
  app.Ok();
  app.Type("txt_d", "0.1");
  app.Type("txt_r", "0.6");
  app.Ok();
  EXPECT_EQ(app.Messages(),
            (QStringList{"Value should be -0.25 <= D <= 0.25",
                         "Recombination rate should be smaller than 0.5. Please restart."}));
  EXPECT_EQ(app.Box("txt_r")->text(), "");
  // No series is produced while a value is refused.
  EXPECT_FALSE(app.state.Linkage().decay.DisequilibriumSeries.size());
  // r was stored before it was checked, D0 once it had passed.
  EXPECT_EQ(app.state.Linkage().decay.RecombinationRate, 0.6);
  EXPECT_EQ(app.state.Linkage().decay.InitialDisequilibrium, 0.1);

  app.Type("txt_r", "0.5");
  app.Type("txt_gentorun", "0");
  app.Ok();
  // The last message concerns the zero generation count, and its box is emptied as well.
  EXPECT_EQ(app.Messages().back(), kDecayGenerationsRange);
  EXPECT_EQ(app.Box("txt_gentorun")->text(), "");
}

// Raising the generation count with the spinner and running again gives kDecayGenerationsChanged.
// The later runs with a changed sign of D give the sign notices, and every notice is plain.
TEST(MagnitudeDWindowTest, ChangesOfTAndOfSignClearTheChart) {
  MagDApp app;
  app.Ok();
  app.Find<QToolButton>("upd_gen_D_up")->click();
  app.Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.Messages()[0], kDecayGenerationsChanged);

  app.Type("txt_d", "-0.1");
  app.Ok();
  app.Ok();
  app.Type("txt_d", "0.2");
  app.Ok();
  EXPECT_EQ(app.Messages(),
            (QStringList{kDecayGenerationsChanged, kDecayNowNegative, kDecayNowNegative}));
  for (const auto& m : app.io.messages) EXPECT_EQ(m.kind, MessageKind::Plain);
}

// A run from D = 0 followed by a negative start gives no notice; only the later move to a positive
// D does. The unchecked points box is stored in LinkPoints.
TEST(MagnitudeDWindowTest, NegativeStartBecomesTheReference) {
  MagDApp app;
  app.Type("txt_d", "0");
  app.Ok();
  app.Type("txt_d", "-0.15");
  app.Find<QCheckBox>("chk_points")->setChecked(false);
  app.Ok();
  app.Type("txt_d", "0.1");
  app.Ok();
  EXPECT_EQ(app.Messages(), QStringList{kDecayNowPositive});
  EXPECT_FALSE(app.state.Linkage().decay.LinkPoints);
}

// The spinner moves the box by 10 and clamps it to the range 0 to 10000: 100 goes to 90, 9995 goes
// to 10000 and stays there, and 3 goes to 0.
TEST(MagnitudeDWindowTest, SpinnerStepsByTenWithinBounds) {
  MagDApp app;
  auto* up = app.Find<QToolButton>("upd_gen_D_up");
  auto* down = app.Find<QToolButton>("upd_gen_D_down");
  ASSERT_NE(up, nullptr);
  down->click();
  EXPECT_EQ(app.Box("txt_gentorun")->text(), "90");
  app.Box("txt_gentorun")->setText("9995");
  up->click();
  up->click();
  EXPECT_EQ(app.Box("txt_gentorun")->text(), "10000");
  app.Box("txt_gentorun")->setText("3");
  down->click();
  EXPECT_EQ(app.Box("txt_gentorun")->text(), "0");
}

// The report header takes its generation count from the box (40), while its rows come from the
// stored five-generation series. The last row is 0.15 * 0.9^5 = 0.0885735, printed as 0.0886.
TEST(MagnitudeDWindowTest, SavingAfterRaisingTheBoxStopsAtTheStoredRun) {
  MagDApp app;
  app.Type("txt_gentorun", "5");
  app.Ok();
  app.Type("txt_gentorun", "40");
  const QString path = app.TempPath("d.txt");
  app.io.save_answers.push_back(path);
  app.Find<QPushButton>("cmd_savefile")->click();
  const QByteArray report = AppHarness::ReadFile(path);
  EXPECT_TRUE(report.contains("Generations run :            40 \r\n"));
  EXPECT_TRUE(report.endsWith(" 5            0.0886\r\n\r\n"));

  // To a CSV name: the same rows, D at full precision.
  app.io.save_answers.push_back(app.TempPath("d.csv"));
  app.Find<QPushButton>("cmd_savefile")->click();
  const DecayState& decay = app.state.Linkage().decay;
  CsvRecords rows{{"Gen", "D"}};
  for (std::size_t g = 1; g <= 5; ++g) {
    // CellText gives each stored D at full precision, as the CSV export writes it.
    rows.push_back({std::to_string(g), CellText(decay.DisequilibriumSeries[g])});
  }
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(app.TempPath("d.csv"))), rows);
  EXPECT_EQ(rows[1][1], "0.135");
}

// "Copy data": the last curve as it is plotted, generation g showing the D of
// the series one generation on.
TEST(MagnitudeDWindowTest, CopyDataGivesTheLastCurve) {
  MagDApp app;
  PlotWidget* chart = app.Find<PlotWidget>("pct_D");
  // Before any run the chart has no data.
  EXPECT_EQ(chart->Data(), "");
  app.Type("txt_gentorun", "5");
  app.Ok();
  const DecayState& decay = app.state.Linkage().decay;
  CsvRecords curve{{"Gen", "D"}};
  // The six points, for generations 0 to 5, read series entries 1 to 6.
  for (std::size_t g = 0; g <= 5; ++g) {
    curve.push_back({std::to_string(g), CellText(decay.DisequilibriumSeries[g + 1])});
  }
  EXPECT_EQ(ParsePlotData(chart->Data()), curve);
}

}  // namespace
}  // namespace maravel
