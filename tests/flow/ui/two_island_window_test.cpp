/*
 * Runs the island-island migration window through MigrationApp. The tests check the defaults and
 * the labels they fill, a refused input that halts the run, rates of zero, and the text report
 * that "cmd_save_file" writes after a one-generation run.
 */
#include "flow/flow_state.h"
#include "flow/ui/migration_app.h"
#include "plot/ui/plot_widget.h"

namespace maravel {
namespace {

struct TwoIslandApp : MigrationApp {
  TwoIslandApp() : MigrationApp("mnu_twoisland") {}
};

TEST(TwoIslandWindowTest, DefaultsMeetNearOneHalf) {
  TwoIslandApp app;
  auto* window = app.Find<QWidget>("frm_twoisland");
  ASSERT_NE(window, nullptr);
  // Equal minimum and maximum sizes fix the window's size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), "Island-island model of migration");
  EXPECT_EQ(app.Find<PlotWidget>("pct_twoisland")->size(), QSize(453, 421));
  app.Click("cmd_ok");
  EXPECT_TRUE(app.io.messages.empty());
  // The i*_p2, i*_2pq and i*_q2 labels hold p², 2pq and q² of each island's final p: 0.5024² =
  // 0.2524, 2·0.5024·0.4976 ≈ 0.5000 and 0.4976² = 0.2476.
  const std::pair<const char*, const char*> labels[] = {
      {"lbl_p1", "0.5024"},    {"lbl_p2", "0.4976"},     {"lbl_i1_p2", "0.2524"},
      {"lbl_i2_p2", "0.2476"}, {"lbl_i1_2pq", "0.5000"}, {"lbl_i2_2pq", "0.5000"},
      {"lbl_i1_q2", "0.2476"}, {"lbl_i2_q2", "0.2524"},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(app.Label(name), text) << name;
  const auto& series = app.state.Flow().twoIsland;
  EXPECT_EQ(FormatNumber(series.Island1Frequency[1], "0.0000"), "0.8800");
  EXPECT_EQ(FormatNumber(series.Island2Frequency[1], "0.0000"), "0.1200");
}

TEST(TwoIslandWindowTest, FirstRefusedInputStopsTheRun) {
  TwoIslandApp app;
  app.Type("txt_m1", "1.5");
  app.Type("txt_m2", "-1");
  app.Click("cmd_ok");
  // Only the first refused box is reported and emptied, so txt_m2 keeps its -1 and no label is
  // filled; the gene flow window instead reports every bad box.
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "m1 should be between 0 and 1. Please restart");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
  EXPECT_EQ(app.Box("txt_m1")->text(), "");
  EXPECT_EQ(app.Box("txt_m2")->text(), "-1");
  EXPECT_EQ(app.Label("lbl_p1"), "");
}

TEST(TwoIslandWindowTest, NoExchangeKeepsEachIslandAtItsOwnFrequency) {
  TwoIslandApp app;
  app.Type("txt_m1", "0");
  app.Type("txt_m2", "0");
  app.Click("cmd_ok");
  EXPECT_TRUE(app.io.messages.empty());
  EXPECT_EQ(app.Label("lbl_p1"), "0.9000");
  // With no exchange each island keeps its starting frequency, 0.9 and 0.1.
  EXPECT_EQ(app.Label("lbl_p2"), "0.1000");
}

TEST(TwoIslandWindowTest, SaveFileAfterARunWritesTheReport) {
  TwoIslandApp app;
  app.Click("cmd_save_file");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "No data to save");

  app.Box("txt_gen")->setText("1");
  app.Click("cmd_ok");
  const QString path = app.TempPath("ii.txt");
  app.io.save_answers.push_back(path);
  app.Click("cmd_save_file");
  // Unlike the gene flow report, each data row here ends with padding after the last column, and a
  // blank line separates the column header from the rows.
  EXPECT_EQ(AppHarness::ReadFile(path),
            QByteArray("Island-island model of migration\r\n"
                       "Initial island 1 allele frequency p : 0.9000\r\n"
                       "Initial island 2 allele frequency p : 0.1000\r\n"
                       "Migration rate island 1 -> island 2: 0.0500\r\n"
                       "Migration rate island 2 -> island 1: 0.0500\r\n"
                       "Number of generations :  1 \r\n"
                       "\r\n"
                       "gen.          p island 1.   p island 2\r\n"
                       "\r\n"
                       " 0            0.9000        0.1000        \r\n"
                       " 1            0.8800        0.1200        \r\n"));
}

}  // namespace
}  // namespace maravel
