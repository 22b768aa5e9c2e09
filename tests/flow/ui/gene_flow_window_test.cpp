/*
 * Drives the gene flow window through MigrationApp. A hidden menu entry opens the window, "cmd_ok"
 * runs the model from the boxes, and "cmd_save_file" writes the last run. Each test then reads the
 * labels, the messages recorded in app.io and the series kept in app.state.Flow().geneFlow. Saving
 * needs a finished run, and the save path comes from app.io.save_answers.
 */
#include <QToolButton>

#include "flow/flow_state.h"
#include "flow/ui/migration_app.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {

// The entry is hidden but can still be chosen by its name.
struct GeneFlowApp : MigrationApp {
  // Opening by name happens in the MigrationApp constructor, so every test starts with the window
  // already shown.
  GeneFlowApp() : MigrationApp("mnu_geneflow") {}
};

TEST(GeneFlowWindowTest, HiddenEntryOpensTheWindowAndDefaultsConverge) {
  GeneFlowApp app;
  EXPECT_FALSE(app.Action("mnu_geneflow")->isVisible());
  auto* window = app.Find<QWidget>("frm_flow");
  ASSERT_NE(window, nullptr);
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), "Gene Flow");
  EXPECT_EQ(app.Find<PlotWidget>("pct_flow")->size(), QSize(453, 413));
  EXPECT_EQ(HelpTopic(app.Box("txt_m2")), 39);
  EXPECT_EQ(HelpTopic(app.Box("txt_gen_flow")), 17);

  app.Click("cmd_ok");
  EXPECT_TRUE(app.io.messages.empty());
  // From the saved defaults (start 1.0 and 0.05, rates 0.03 and 0.04), generation one works out as
  // 0.96·1 + 0.04·0.05 = 0.962 and 0.97·0.05 + 0.03·1 = 0.0785, which index 1 below checks.
  EXPECT_EQ(app.Label("lbl_p1_p"), "0.4575");
  EXPECT_EQ(app.Label("lbl_p2_p"), "0.4569");
  const auto& flow = app.state.Flow().geneFlow;
  EXPECT_EQ(FormatNumber(flow.Population1Frequency[1], "0.0000"), "0.9620");
  EXPECT_EQ(FormatNumber(flow.Population2Frequency[1], "0.0000"), "0.0785");
}

TEST(GeneFlowWindowTest, EveryInvalidInputIsToldAndNothingRuns) {
  GeneFlowApp app;
  app.Type("txt_p2", "1.5");
  app.Type("txt_m1", "-0.2");
  app.Click("cmd_ok");
  // Every bad box is reported in box order rather than only the first, each refused box is
  // emptied, and no series is stored.
  ASSERT_EQ(app.io.messages.size(), 2u);
  EXPECT_EQ(app.io.messages[0].text, "Gene frequency value incorrect");
  EXPECT_EQ(app.io.messages[1].text, "Coefficient of replacement incorrect");
  for (const auto& m : app.io.messages) {
    EXPECT_EQ(m.kind, MessageKind::Information);
    EXPECT_EQ(m.title, "Flow");
  }
  EXPECT_EQ(app.Box("txt_p2")->text(), "");
  EXPECT_EQ(app.Box("txt_m1")->text(), "");
  EXPECT_EQ(app.Label("lbl_p1_p"), "");
  EXPECT_TRUE(app.state.Flow().geneFlow.Population1Frequency.empty());

  // Pressed once already, but there is still no series to save.
  app.io.messages.clear();
  // A refused run leaves no series, so saving still warns.
  app.Click("cmd_save_file");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "No data to save");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
}

TEST(GeneFlowWindowTest, ChangedGenerationsClearThePlotWithAMessage) {
  GeneFlowApp app;
  app.Click("cmd_ok");
  // Repeating a run with an unchanged number of generations gives no message.
  app.Click("cmd_ok");
  EXPECT_TRUE(app.io.messages.empty());
  app.Find<QToolButton>("UpDown1_up")->click();
  app.Click("cmd_ok");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text,
            "Number of generations is different from previous run. Screen will be cleared before "
            "new plot.");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
  // The series holds one entry per generation counting generation 0, so 111 entries cover
  // generations 0 to 110.
  EXPECT_EQ(app.state.Flow().geneFlow.Population1Frequency.size(), 111u);
}

TEST(GeneFlowWindowTest, NoMigrationKeepsBothPopulations) {
  GeneFlowApp app;
  app.Type("txt_m1", "0");
  app.Type("txt_m2", "0");
  app.Click("cmd_ok");
  EXPECT_EQ(app.Label("lbl_p1_p"), "1.0000");
  EXPECT_EQ(app.Label("lbl_p2_p"), "0.0500");
  // With both rates at 0 nothing moves: Pop 2 keeps 0.05, and 2pq = 2·0.05·0.95 = 0.0950.
  EXPECT_EQ(app.Label("lbl_p2_2pq"), "0.0950");
}

TEST(GeneFlowWindowTest, SaveFileWritesEveryGenerationWithoutTrailingBlanks) {
  GeneFlowApp app;
  app.Click("cmd_save_file");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "No data to save");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);

  // setText skips typing, and a single generation keeps the expected file to rows 0 and 1.
  app.Box("txt_gen_flow")->setText("1");
  app.Click("cmd_ok");
  const QString path = app.TempPath("flow.txt");
  app.io.save_answers.push_back(path);
  app.Click("cmd_save_file");
  // Compared byte for byte: lines end in CRLF, header lines end in a space, the two rates are
  // padded differently, and the data rows have six decimals with no padding after the last column.
  EXPECT_EQ(AppHarness::ReadFile(path),
            QByteArray("Gene flow\r\n"
                       "Number of generations :  1 \r\n"
                       "Immigration replacement rate (Pop 1 -> Pop 2) = 0.03 \r\n"
                       "Immigration replacement rate (Pop 2 -> Pop 1) =  0.04 \r\n"
                       "\r\n"
                       "\r\n"
                       "gen.          p(Pop 1)      p(Pop2)\r\n"
                       " 0            1.000000      0.050000\r\n"
                       " 1            0.962000      0.078500\r\n"));
}

}  // namespace
}  // namespace maravel
