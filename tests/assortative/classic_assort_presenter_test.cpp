// The classic assortative windows' behaviour without any face: the model each
// shows on its matrix, a run into the shared history, refusals that keep the
// last results, the report only frm_assortD writes and the views they ask for.

#include "assortative/classic_assort_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/recording_face.h"

namespace maravel {
namespace {

template <class P>
struct Classic {
  AssortativeState state;
  std::vector<std::string> views;
  PresenterHarness<P> w{
      state, AssortPresenter::Views{[this] { views.push_back("cartesian"); },
                                    [this](const AssortModel& model) {
                                      views.push_back("equilibrium " + std::to_string(model.type) +
                                                      (model.kind == RestrictionKind::kForbidden
                                                           ? " forbidden"
                                                           : " sterile"));
                                    }}};

  void Ok(const char* d, const char* h, const char* generations = "100") {
    w.Type("txt_d", d);
    w.Type("txt_h", h);
    w.Type("txt_gentorun", generations);
    w.Click("cmd_ok");
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) out.push_back(w.form.Text("lbl_value" + std::to_string(i)));
    return out;
  }
  std::vector<int> Filled() const {
    std::vector<int> out;
    for (int k = 1; k <= 9; ++k) {
      if (w.form.Checked("sha_assortcircle(" + std::to_string(k) + ")")) out.push_back(k);
    }
    return out;
  }
};

template <class P>
void ExpectOpening(const std::vector<int>& filled, const char* legend) {
  SCOPED_TRACE(P::kFormName);
  Classic<P> c;
  EXPECT_EQ(c.Filled(), filled);
  EXPECT_EQ(c.w.form.Text("lbl_assort1"), legend);
  EXPECT_EQ(c.w.form.Text("lbl_assort2"), "not occurring");
  EXPECT_FALSE(c.w.form.Visible("lbl_guide"));
  auto& matrix = static_cast<RecordingSurface&>(c.w.form.Plot("pct_matrix"));
  EXPECT_EQ(matrix.Texts(), (std::vector<std::string>{"AA", "AA", "Aa", "Aa", "aa", "aa"}));
  // "Copy data" gives the marks shown, row genotype first.
  const DataTable marks = c.w.files.plot_data.at("pct_matrix")();
  EXPECT_EQ(marks.RowCount(), 3);
  // The matrix only shows the model: a press on it changes nothing.
  c.w.presenter.PointerPress("pct_matrix", Presenter::Button::kLeft, 10, 10);
  EXPECT_EQ(c.Filled(), filled);
}

TEST(ClassicAssortPresenterTest, EachWindowShowsItsModelOnTheMatrix) {
  ExpectOpening<PositiveDominancePresenter>({1, 2, 4, 5, 9}, "occurring");
  ExpectOpening<PositiveNoDominancePresenter>({1, 5, 9}, "occuring");
  ExpectOpening<DisassortativePresenter>({3, 6, 7, 8}, "occurring");
}

TEST(ClassicAssortPresenterTest, ARunShowsTheLastGenerationAndARefusalKeepsIt) {
  Classic<PositiveNoDominancePresenter> c;
  c.Ok("0.25", "0.5");
  EXPECT_TRUE(c.w.user.messages.empty());
  EXPECT_EQ(c.Labels(),
            (std::vector<std::string>{"0.5000", "0.0000", "0.5000", "0.5000", "0.5000"}));
  EXPECT_TRUE(c.w.form.Visible("sst_assortative"));
  EXPECT_TRUE(c.w.form.Enabled("cmd_cartesian"));
  EXPECT_EQ(c.w.form.busy_depth, 0);
  // Tenths of G + 1.1, full at the end.
  EXPECT_EQ(c.w.form.At("pgb_status").maximum, 1011);
  EXPECT_EQ(c.w.form.Value("pgb_status"), 1011);
  EXPECT_EQ(c.state.AssortHistoryAA.size(), 102u);
  EXPECT_EQ(c.state.AssortGroupLabel, "forbidden AA.Aa AA.aa Aa.aa");
  EXPECT_EQ(c.state.AssortRunCounter, 0);

  // Frequencies over 1: told, both boxes emptied and the first focused; the
  // labels and the history stay those of the last run.
  c.w.user.messages.clear();
  c.Ok("0.7", "0.5", "3");
  ASSERT_EQ(c.w.user.messages.size(), 1u);
  EXPECT_EQ(c.w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(c.w.form.Text("txt_d"), "");
  EXPECT_EQ(c.w.form.Text("txt_h"), "");
  EXPECT_EQ(c.w.form.focus, "txt_d");
  EXPECT_EQ(c.Labels()[0], "0.5000");
  EXPECT_EQ(c.state.AssortHistoryAA.size(), 102u);

  // Empty boxes read and show as 0.
  c.w.user.messages.clear();
  c.Ok("", "", "2");
  EXPECT_TRUE(c.w.user.messages.empty());
  EXPECT_EQ(c.w.form.Text("txt_d"), "0");
  EXPECT_EQ(c.Labels()[2], "1.0000");
}

TEST(ClassicAssortPresenterTest, OnlyTheDisassortativeWindowSavesAndEveryOneAsksForItsViews) {
  Classic<PositiveDominancePresenter> p;
  p.Ok("0.25", "0.5", "2");
  p.w.Click("cmd_savefile");
  EXPECT_TRUE(p.w.files.reports.empty());
  EXPECT_TRUE(p.w.user.messages.empty());

  Classic<DisassortativePresenter> d;
  d.w.Click("cmd_equilibrium");
  d.w.Click("cmd_savefile");
  EXPECT_EQ(d.w.user.Texts(), std::vector<std::string>{kNoDataToSave});
  d.Ok("0.25", "0.5", "2");
  d.w.Click("cmd_savefile");
  ASSERT_EQ(d.w.files.reports.size(), 1u);
  const std::string head =
      "Group chosen : forbidden AA.AA AA.Aa Aa.Aa aa.aa\r\nNumber of generations :  2 \r\n";
  EXPECT_EQ(d.w.files.reports[0].substr(0, head.size()), head);
  d.w.Click("cmd_cartesian");
  d.w.Click("cmd_savepic");
  EXPECT_EQ(d.views, (std::vector<std::string>{"equilibrium 12 forbidden", "cartesian"}));
  EXPECT_EQ(d.w.files.pictures, std::vector<std::string>{"pct_triangle"});
  // The triangle's data: generations 1..G of the history.
  EXPECT_EQ(d.w.files.plot_data.at("pct_triangle")().RowCount(), 2);
}

}  // namespace
}  // namespace maravel
