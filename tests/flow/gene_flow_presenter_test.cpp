// The general gene-flow window's behaviour without any face: every refused
// input told under "Flow", the plot cleared once the user has read that the
// generations changed, and the report of the last valid run.

#include "flow/gene_flow_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

// The module's series, made before the presenter that is given it.
struct FlowSeries {
  GeneFlowSeries flow;
};

struct GeneFlow : FlowSeries, PresenterHarness<GeneFlowPresenter> {
  GeneFlow() : PresenterHarness(flow) {}
  RecordingSurface& Plot() { return static_cast<RecordingSurface&>(form.Plot("pct_flow")); }
};

TEST(GeneFlowPresenterTest, ChangedGenerationsClearThePlotOnceTheMessageIsRead) {
  GeneFlow w;
  EXPECT_DOUBLE_EQ(w.Plot().ScaleHeight(), 1.08 + 0.05);
  w.Click("cmd_ok");
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  EXPECT_EQ(w.form.Text("lbl_p1_p"), "0.4575");
  EXPECT_EQ(w.form.Text("lbl_p2_p"), "0.4569");
  EXPECT_EQ(w.form.Text("lbl_p1_2pq"), "0.4964");
  // Both runs drawn, one over the other, each closed by its captions.
  EXPECT_EQ(w.Plot().Texts(), (std::vector<std::string>{"p", "Generations", "p", "Generations"}));

  w.Type("txt_gen_flow", "110");
  std::size_t ops_while_told = 0;
  w.user.on_tell = [&] { ops_while_told = w.Plot().Ops().size(); };
  const std::size_t ops_before = w.Plot().Ops().size();
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(),
            std::vector<std::string>{"Number of generations is different from previous run. Screen "
                                     "will be cleared before new plot."});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_EQ(ops_while_told, ops_before);
  EXPECT_EQ(w.Plot().Ops()[ops_before].kind, PlotOpKind::kClear);
  EXPECT_EQ(w.flow.Population1Frequency.size(), 111u);
  EXPECT_EQ(w.files.plot_data.at("pct_flow")().RowCount(), 111);

  // The same G again: no message, no clearing.
  w.user.messages.clear();
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  EXPECT_EQ(w.Plot().OpsOf(PlotOpKind::kClear).size(), 2u);
}

TEST(GeneFlowPresenterTest, EveryRefusedInputIsToldUnderFlowAndNothingRuns) {
  GeneFlow w;
  EXPECT_EQ(w.files.plot_data.at("pct_flow")().RowCount(), 0);
  w.Type("txt_p2", "1.5");
  w.Type("txt_m1", "-0.2");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(), (std::vector<std::string>{"Gene frequency value incorrect",
                                                      "Coefficient of replacement incorrect"}));
  for (const auto& m : w.user.messages) {
    EXPECT_EQ(m.tone, Tone::kInformation);
    EXPECT_EQ(m.title, "Flow");
  }
  EXPECT_EQ(w.form.Text("txt_p2"), "");
  EXPECT_EQ(w.form.Text("txt_m1"), "");
  EXPECT_EQ(w.form.focus, "txt_m1");
  EXPECT_TRUE(w.flow.FlowHasRun);
  EXPECT_FALSE(w.flow.FlowInputsValid);
  EXPECT_TRUE(w.Plot().Segments().empty());

  // Pressed once already, but there is still no series to save.
  w.user.messages.clear();
  w.Click("cmd_save_file");
  ASSERT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kWarning);
  EXPECT_TRUE(w.files.reports.empty());
}

TEST(GeneFlowPresenterTest, SaveFileWritesTheLastValidRunInTheUsersDecimals) {
  GeneFlow w;
  w.form.decimal = ',';
  w.Type("txt_gen_flow", "1");
  w.Click("cmd_ok");
  w.Type("txt_m2", "2");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(), std::vector<std::string>{"Coefficient of replacement incorrect"});
  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0], GeneFlowReport(w.flow, ','));
  EXPECT_NE(w.files.reports[0].find(" 1            0,962000      0,078500\r\n"), std::string::npos);
  EXPECT_EQ(w.files.tables[0].RowCount(), 2);
}

}  // namespace
}  // namespace maravel
