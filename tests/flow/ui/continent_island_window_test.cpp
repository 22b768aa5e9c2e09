/*
 * Drives the Qt continent-island window through MigrationApp, opened by its menu command. User
 * messages and save dialogs are captured in app.io rather than shown, and dialog answers are
 * queued in save_answers. The tests check the window's fixed layout, a default run, refused and
 * non-numeric input, the generation spinner, the text report, and clearing and saving the plot.
 * Each test builds its own app, so no state carries over.
 */
#include <QToolButton>

#include "flow/flow_state.h"
#include "flow/ui/migration_app.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"

namespace maravel {
namespace {

struct ContinentIslandApp : MigrationApp {
  ContinentIslandApp() : MigrationApp("mnu_contisland") {}
};

TEST(ContinentIslandWindowTest, DefaultsRunToTheContinentFrequency) {
  ContinentIslandApp app;
  auto* window = app.Find<QWidget>("frm_contisland");
  ASSERT_NE(window, nullptr);
  // Equal minimum and maximum sizes keep the window at one fixed size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), "Continent-Island model of migration");
  EXPECT_EQ(app.Box("txt_m")->toolTip(), "Migration rate from pop1 to pop2");
  EXPECT_TRUE(app.Box("txt_gen")->isReadOnly());
  auto* plot = app.Find<PlotWidget>("pct_contisland");
  EXPECT_EQ(plot->size(), QSize(453, 421));

  app.Click("cmd_ok");
  EXPECT_TRUE(app.io.messages.empty());
  // After the default 100 generations, the island labels match the continent's 0.9000, 0.8100,
  // 0.1800 and 0.0100.
  for (const char* prefix : {"lbl_c", "lbl_i"}) {
    SCOPED_TRACE(prefix);
    const QString p = QString::fromLatin1(prefix);
    EXPECT_EQ(app.Label((p + "p").toLatin1()), "0.9000");
    EXPECT_EQ(app.Label((p + "_p2").toLatin1()), "0.8100");
    EXPECT_EQ(app.Label((p + "_2pq").toLatin1()), "0.1800");
    EXPECT_EQ(app.Label((p + "_q2").toLatin1()), "0.0100");
  }
  // Generation 1 moves the island from 0.1 toward the continent's 0.9 by m = 0.1 of the gap: 0.1 +
  // 0.1 × 0.8 = 0.18.
  EXPECT_DOUBLE_EQ(app.state.Flow().continentIsland.IslandFrequency[1], 0.18);
  // The island path is drawn in blue.
  const QImage image = plot->LogicalImage();
  bool blue = false;
  // Both loops stop at the first pure blue pixel found.
  for (int x = 0; x < image.width() && !blue; ++x) {
    for (int y = 0; y < image.height() && !blue; ++y) blue = image.pixelColor(x, y) == Qt::blue;
  }
  EXPECT_TRUE(blue);

  // MouseMove takes plot scale coordinates. The tooltip shows 1 - y, and x = -0.02 falls outside
  // the axes.
  plot->MouseMove(0.5, 0.25);
  EXPECT_EQ(plot->toolTip(), "0.75");
  plot->MouseMove(-0.02, 0.25);
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");
}

TEST(ContinentIslandWindowTest, RefusedInputIsEmptiedAndEarlierResultsStay) {
  const struct {
    const char* box;
    const char* text;
    const char* message;
  } cases[] = {
      {"txt_continent", "1.5", "Value of continent allele frequency is invalid. Please restart"},
      {"txt_island", "-0.1", "Value of island allele frequency is invalid. Please restart"},
      {"txt_m", "1.5", "Value of migration rate is invalid. Please restart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    ContinentIslandApp app;
    // A first successful run fills the labels, so the check below can show that a refusal keeps
    // them.
    app.Click("cmd_ok");
    app.Type(c.box, c.text);
    app.Click("cmd_ok");
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_EQ(app.io.messages[0].text, c.message);
    EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
    EXPECT_EQ(app.io.messages[0].title, "Ostrel");
    // The refused box is emptied, but lbl_ip still shows the earlier run's 0.9000.
    EXPECT_EQ(app.Box(c.box)->text(), "");
    EXPECT_EQ(app.Label("lbl_ip"), "0.9000");
  }
}

TEST(ContinentIslandWindowTest, TextReadsAsZeroAndZeroRateKeepsTheIsland) {
  ContinentIslandApp app;
  // Non-numeric text reads as a rate of 0 with no message, so the island stays at 0.1 while the
  // continent stays at 0.9.
  app.Type("txt_m", "abc");
  app.Click("cmd_ok");
  EXPECT_TRUE(app.io.messages.empty());
  EXPECT_EQ(app.Label("lbl_ip"), "0.1000");
  EXPECT_EQ(app.Label("lbl_cp"), "0.9000");
}

TEST(ContinentIslandWindowTest, SpinnerStepsTheGenerationsWithinBounds) {
  ContinentIslandApp app;
  auto* up = app.Find<QToolButton>("UpDown1_up");
  auto* down = app.Find<QToolButton>("UpDown1_down");
  ASSERT_NE(up, nullptr);
  up->click();
  // The spinner steps by 10 from the default 100. Twelve steps down from 110 stop at 0 (the last
  // one is clamped), and 9995 up is clamped to 10000.
  EXPECT_EQ(app.Box("txt_gen")->text(), "110");
  for (int i = 0; i < 12; ++i) down->click();
  EXPECT_EQ(app.Box("txt_gen")->text(), "0");
  app.Box("txt_gen")->setText("9995");
  up->click();
  EXPECT_EQ(app.Box("txt_gen")->text(), "10000");
}

TEST(ContinentIslandWindowTest, SaveFileWritesTheStoredInputsAndTheLastRun) {
  ContinentIslandApp app;
  // Before any run there is nothing to save: only a message appears, and no dialog.
  app.Click("cmd_save_file");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "No data to save");
  EXPECT_TRUE(app.io.save_requests.empty());

  app.Box("txt_gen")->setText("0");
  app.Click("cmd_ok");
  // A later refusal has already stored the inputs before it; the series stays that of the run.
  app.Type("txt_continent", "0.5");
  // The continent value 0.5 is stored before the island value 2 is refused. The report below
  // therefore heads with 0.5 while its table row still holds the run's 0.9.
  app.Type("txt_island", "2");
  app.Click("cmd_ok");
  const QString path = app.TempPath("ci.txt");
  app.io.save_answers.push_back(path);
  app.Click("cmd_save_file");
  ASSERT_EQ(app.io.save_requests.size(), 1u);
  EXPECT_EQ(app.io.save_requests[0].filter,
            "Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
  EXPECT_EQ(AppHarness::ReadFile(path),
            QByteArray("Continent-island model of migration\r\n"
                       "Initial continent allele frequency p : 0.5000\r\n"
                       "Initial island allele frequency p : 0.1000\r\n"
                       "Migration rate : 0.1000\r\n"
                       "Number of generations :  0 \r\n"
                       "\r\n"
                       "gen.          p Cont.       p Island\r\n"
                       "\r\n"
                       " 0            0.9000        0.1000        \r\n"));
}

TEST(ContinentIslandWindowTest, ClearScreenBlanksThePlotAndKeepsTheLabels) {
  ContinentIslandApp app;
  app.Click("cmd_ok");
  app.Click("cmd_clear_screen");
  const QImage image = app.Find<PlotWidget>("pct_contisland")->LogicalImage();
  // Sampling every seventh pixel is enough to show the plot was blanked to white.
  for (int x = 0; x < image.width(); x += 7) {
    for (int y = 0; y < image.height(); y += 7) ASSERT_EQ(image.pixelColor(x, y), Qt::white);
  }
  EXPECT_EQ(app.Label("lbl_cp"), "0.9000");

  const QString path = app.TempPath("ci.bmp");
  app.io.save_answers.push_back(path);
  app.Click("cmd_save_picture");
  EXPECT_EQ(app.io.save_requests.back().filter, kPictureFilter);
  // The saved picture has the plot's size of 453 by 421.
  EXPECT_TRUE(QImage(path).size() == QSize(453, 421));
}

}  // namespace
}  // namespace maravel
