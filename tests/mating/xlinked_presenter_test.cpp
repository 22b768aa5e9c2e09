// The X-linked panmixia window's behaviour without any face: a run of fifteen
// generations on the module state, its refusals, and what "Save File" and
// "Copy data" give.

#include "mating/xlinked_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

struct XLinked {
  XLinkedState state;  // the module state: it outlives the window
  PresenterHarness<XLinkedPresenter> w{state};

  void Ok(const char* female, const char* male) {
    w.Type("txt_pf", female);
    w.Type("txt_pm", male);
    w.Click("cmd_ok");
  }
  std::vector<std::string> Values() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 7; ++i) texts.push_back(w.form.Text("lbl_value" + std::to_string(i)));
    return texts;
  }
  std::int64_t PlotRows(const char* plot) { return w.files.plot_data.at(plot)().RowCount(); }
};

TEST(XLinkedPresenterTest, OkRunsFifteenGenerationsOnTheModuleState) {
  XLinkedState earlier;
  earlier.XLinkedHasRun = true;
  earlier.XLinkedInputError = true;
  PresenterHarness<XLinkedPresenter> reopened(earlier);
  // A new window starts without a run, whatever the module state held.
  EXPECT_FALSE(earlier.XLinkedHasRun);
  EXPECT_FALSE(earlier.XLinkedInputError);

  XLinked x;
  EXPECT_EQ(x.PlotRows("pct_xlinked"), 0);
  x.w.Click("cmd_ok");  // the form's own 1 and 0
  EXPECT_TRUE(x.w.user.messages.empty());
  EXPECT_TRUE(x.w.form.Visible("fra_values"));
  EXPECT_EQ(x.Values(), (std::vector<std::string>{"0.6667", "0.3333", "0.4445", "0.4445", "0.1111",
                                                  "0.6667", "0.3333"}));
  EXPECT_TRUE(x.state.XLinkedHasRun);
  EXPECT_DOUBLE_EQ(x.state.FemaleFrequency[3], 0.625);
  EXPECT_DOUBLE_EQ(x.state.MaleFrequency[3], 0.75);
  EXPECT_EQ(x.PlotRows("pct_xlinked"), 16);
  EXPECT_EQ(x.PlotRows("pct_xdelta"), 16);

  x.w.Click("cmd_clear");
  EXPECT_FALSE(x.w.form.Visible("fra_values"));
  EXPECT_EQ(x.w.form.At("pct_xlinked").plot->Ops().back().kind, PlotOpKind::kClear);
  EXPECT_EQ(x.w.form.At("pct_xdelta").plot->Ops().back().kind, PlotOpKind::kClear);
}

TEST(XLinkedPresenterTest, BothFrequenciesAreCheckedAndARefusedRunKeepsTheLastReport) {
  XLinked x;
  x.w.Click("cmd_save");
  EXPECT_EQ(x.w.user.Texts(), std::vector<std::string>{"No data to save"});

  x.Ok("0.2", "0.9");
  const XLinkedState run = x.state;
  x.w.user.messages.clear();
  x.Ok("1.2", "-0.1");
  EXPECT_EQ(x.w.user.Texts(), (std::vector<std::string>{"Wrong female frequency, please restart",
                                                        "Wrong male frequency, please restart"}));
  EXPECT_EQ(x.w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(x.w.form.Text("txt_pf"), "");
  EXPECT_EQ(x.w.form.Text("txt_pm"), "");
  EXPECT_EQ(x.w.form.focus, "txt_pm");
  // Generation 0 of the module series is overwritten; the report and the
  // plots' data stay those of the run before.
  EXPECT_DOUBLE_EQ(x.state.FemaleFrequency[0], 1.2);
  x.w.Click("cmd_save");
  ASSERT_EQ(x.w.files.reports.size(), 1u);
  EXPECT_EQ(x.w.files.reports[0], XLinkedReport(run));
  EXPECT_EQ(x.w.files.tables[0].Row(0), XLinkedTable(run).Row(0));
  EXPECT_EQ(x.w.files.plot_data.at("pct_xlinked")().Row(0), XLinkedFrequencyTable(run).Row(0));
}

TEST(XLinkedPresenterTest, PointerReadOutAndPicture) {
  XLinked x;
  x.w.presenter.PointerMove("pct_xlinked", -0.1, 0.5);
  EXPECT_EQ(x.w.form.At("pct_xlinked").plot->ToolTip(), "Out of graph boundaries");
  x.w.presenter.PointerMove("pct_xdelta", 0.5, 0.5);
  EXPECT_EQ(x.w.form.At("pct_xdelta").plot->ToolTip(), "");
  x.w.Click("cmd_save_picture");
  EXPECT_EQ(x.w.files.pictures, std::vector<std::string>{"pct_xlinked"});
}

}  // namespace
}  // namespace maravel
