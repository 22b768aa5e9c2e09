// The restricted-mating window's behaviour without any face: marks edited by
// presses on the matrix and on its circles, the model they stand for run under
// the program-wide kind, marks that are no model refused, and the captions of
// each kind.

#include "assortative/restricted_mating_presenter.h"

#include <gtest/gtest.h>

#include "assortative/assort_drawing.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

constexpr const char* kNoModel =
    "The selected group of crossings does not represent a assortative matings model. Check Help "
    "file for more information";

struct Restricted {
  AssortativeState state;
  bool link_points = true;
  RestrictionKind kind = RestrictionKind::kForbidden;
  std::vector<AssortModel> equilibria;
  PresenterHarness<RestrictedMatingPresenter> w{
      state,
      AssortPresenter::Views{{}, [this](const AssortModel& model) { equilibria.push_back(model); }},
      link_points, kind};

  // A press at the centre of circle k.
  void Press(int k, Presenter::Button button = Presenter::Button::kLeft) {
    const MatrixRect r = MatingCircleBounds(k);
    w.presenter.PointerPress("pct_matrix", button, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Ok(const char* d, const char* h, bool link) {
    w.Type("txt_d", d);
    w.Type("txt_h", h);
    w.form.SetChecked("chk_points", link);
    w.Click("cmd_ok");
  }
  std::vector<int> Empty() const {
    std::vector<int> out;
    for (int k = 1; k <= 9; ++k) {
      if (!w.form.Checked("sha_assortcircle(" + std::to_string(k) + ")")) out.push_back(k);
    }
    return out;
  }
};

TEST(RestrictedMatingPresenterTest, PressesToggleMarksThatRunUnderTheProgramWideKind) {
  Restricted r;
  EXPECT_FALSE(r.w.form.Enabled("cmd_equilibrium"));
  // An unlike pair toggles together; the right button and presses outside
  // every circle do nothing.
  r.Press(2);
  EXPECT_EQ(r.Empty(), (std::vector<int>{2, 4}));
  r.Press(4, Presenter::Button::kRight);
  r.w.presenter.PointerPress("pct_matrix", Presenter::Button::kLeft, 0.5, 0.5);
  EXPECT_EQ(r.Empty(), (std::vector<int>{2, 4}));
  // Space on a circle is a click on it.
  r.w.Click("sha_assortcircle(3)");
  r.w.Click("sha_assortcircle(6)");
  EXPECT_EQ(r.Empty(), (std::vector<int>{2, 3, 4, 6, 7, 8}));

  // Type 2 under forbidden exclusion, with its own link flag the program's.
  r.Ok("0.25", "0.5", false);
  EXPECT_TRUE(r.w.user.messages.empty());
  EXPECT_EQ(r.w.presenter.RestrictedModelType(), 2);
  EXPECT_FALSE(r.link_points);
  EXPECT_EQ(r.state.AssortRunCounter, 1);
  EXPECT_EQ(r.state.AssortGroupLabel, "forbidden AA.Aa AA.aa Aa.aa");
  EXPECT_EQ(r.w.form.Text("lbl_value1"), "0.5000");
  EXPECT_TRUE(r.w.form.Enabled("cmd_equilibrium"));

  // The kind the menu set since then is the one the next run and view use.
  r.kind = RestrictionKind::kSterile;
  r.w.presenter.ApplyKind(r.kind);
  EXPECT_EQ(r.w.form.Text("lbl_assort1"), "fertile");
  EXPECT_EQ(r.w.form.Text("lbl_assort2"), "sterile");
  EXPECT_EQ(r.w.form.Text("lbl_guide"),
            "Choose the mating types that should be sterile in the population by clicking on the "
            "circles below");
  r.Ok("0.25", "0.5", true);
  EXPECT_EQ(r.state.AssortGroupLabel, "sterile AA.Aa AA.aa Aa.aa");
  EXPECT_EQ(r.state.AssortRunCounter, 2);
  r.w.Click("cmd_equilibrium");
  ASSERT_EQ(r.equilibria.size(), 1u);
  EXPECT_EQ(r.equilibria[0].kind, RestrictionKind::kSterile);
  EXPECT_EQ(r.equilibria[0].type, 2);
}

TEST(RestrictedMatingPresenterTest, MarksThatAreNoModelAreRefusedAndTheLastTypeStays) {
  Restricted r;
  r.w.Click("cmd_savefile");
  EXPECT_EQ(r.w.user.Texts(), std::vector<std::string>{kNoDataToSave});
  r.w.user.messages.clear();

  // Every mating allowed is no model.
  r.Ok("0.25", "0.5", true);
  EXPECT_EQ(r.w.user.Texts(), std::vector<std::string>{kNoModel});
  EXPECT_EQ(r.state.AssortRunCounter, 0);
  EXPECT_FALSE(r.state.HasHistory());

  // Type 3, then marks that are no model: the type of the last run stays.
  for (int k : {1, 5, 9}) r.Press(k);
  r.Ok("0.3", "0.4", true);
  EXPECT_EQ(r.w.presenter.RestrictedModelType(), 3);
  r.Press(1);
  r.Press(5);
  EXPECT_EQ(r.Empty(), std::vector<int>{9});
  r.w.user.messages.clear();
  r.Ok("0.3", "0.4", true);
  EXPECT_EQ(r.w.user.Texts(), std::vector<std::string>{kNoModel});
  EXPECT_EQ(r.w.presenter.RestrictedModelType(), 3);
  EXPECT_EQ(r.state.AssortRunCounter, 1);

  // "Clear Screen" empties the boxes too; "Save file" writes the last run.
  r.w.Click("cmd_clear");
  EXPECT_EQ(r.w.form.Text("txt_d"), "");
  EXPECT_EQ(r.w.form.Text("txt_h"), "");
  r.w.Click("cmd_savefile");
  ASSERT_EQ(r.w.files.reports.size(), 1u);
  EXPECT_EQ(r.w.files.reports[0].rfind("Group chosen : forbidden AA.AA Aa.Aa aa.aa\r\n", 0), 0u);
}

}  // namespace
}  // namespace maravel
