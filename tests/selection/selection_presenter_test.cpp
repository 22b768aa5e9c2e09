// The selection window's behaviour without any face: the labels of a run,
// refusals that keep the last results, the frequency-dependent mode it is
// given, the report of the last completed run and the views it asks for.

#include "selection/selection_presenter.h"

#include <gtest/gtest.h>

#include "selection/selection.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

struct Selection {
  SelectionState state;
  bool frequency_dependent = false;
  std::vector<std::string> views;
  PresenterHarness<SelectionPresenter> w{
      state, frequency_dependent,
      SelectionPresenter::Views{[this] { views.push_back("cartesian"); },
                                [this] { views.push_back("delta q"); }}};

  void Select(const char* w1, const char* w2, const char* w3, const char* d, const char* h,
              const char* n) {
    w.Type("txt_w1", w1);
    w.Type("txt_w2", w2);
    w.Type("txt_w3", w3);
    w.Type("txt_d", d);
    w.Type("txt_h", h);
    w.Type("txt_gentorun", n);
    w.Click("cmd_ok");
  }
};

constexpr const char* kLabels[] = {"lbl_pred",  "lbl_preh",  "lbl_prer",  "lbl_prep",  "lbl_preq",
                                   "lbl_postd", "lbl_posth", "lbl_postr", "lbl_postp", "lbl_postq"};

TEST(SelectionPresenterTest, ARunFillsTheLabelsAndARefusalKeepsThem) {
  Selection s;
  s.Select("1", "1", "0.5", "0.25", "0.5", "1");
  EXPECT_TRUE(s.w.user.messages.empty());
  const char* values[] = {"0.32653", "0.48980", "0.18367", "0.57143", "0.42857",
                          "0.35955", "0.53933", "0.10112", "0.62921", "0.37079"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.w.form.Text(kLabels[i]), values[i]) << kLabels[i];
  EXPECT_TRUE(s.w.form.Visible("sst_selection"));
  EXPECT_TRUE(s.w.form.Enabled("cmd_cartesian"));
  EXPECT_TRUE(s.w.form.Enabled("cmd_delta"));
  s.w.Click("cmd_cartesian");
  s.w.Click("cmd_delta");
  EXPECT_EQ(s.views, (std::vector<std::string>{"cartesian", "delta q"}));

  s.w.Click("cmd_save_file");
  ASSERT_EQ(s.w.files.reports.size(), 1u);
  const std::string report = s.w.files.reports[0];
  EXPECT_EQ(report.rfind("Selection - General Model\r\nSelection coefficients\r\n", 0), 0u);

  // Frequencies over 1: told, both boxes emptied, the first focused; the
  // labels and the report stay those of the last completed run.
  s.Select("1", "1", "1", "0.7", "0.5", "10");
  ASSERT_EQ(s.w.user.messages.size(), 1u);
  EXPECT_EQ(s.w.user.messages[0].text, "P(AA) + P(Aa) are over 1. Please restart.");
  EXPECT_EQ(s.w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(s.w.user.messages[0].title, "Ostrel");
  EXPECT_EQ(s.w.form.Text("txt_d"), "");
  EXPECT_EQ(s.w.form.Text("txt_h"), "");
  EXPECT_EQ(s.w.form.focus, "txt_d");
  EXPECT_EQ(s.w.form.Text("lbl_pred"), "0.32653");
  s.w.Click("cmd_save_file");
  ASSERT_EQ(s.w.files.reports.size(), 2u);
  EXPECT_EQ(s.w.files.reports[1], report);
}

TEST(SelectionPresenterTest, EmptyFrequencyBoxesShowZeroAndNothingIsSavedBeforeARun) {
  Selection s;
  s.w.Click("cmd_save_file");
  ASSERT_EQ(s.w.user.messages.size(), 1u);
  EXPECT_EQ(s.w.user.messages[0].text, "No data to save");
  EXPECT_TRUE(s.w.files.plot_data.empty());

  s.Select("1", "1", "1", "", "", "3");
  EXPECT_EQ(s.w.user.messages.size(), 1u);
  EXPECT_EQ(s.w.form.Text("txt_d"), "0");
  EXPECT_EQ(s.w.form.Text("txt_h"), "0");
  EXPECT_EQ(s.w.form.Text("lbl_postq"), "1.00000");
  // "Copy data" of the triangle: generations 0 .. 3.
  EXPECT_EQ(s.w.files.plot_data.at("pct_triangle")().RowCount(), 4);
}

TEST(SelectionPresenterTest, TheFrequencyDependentModeItIsGiven) {
  // The form as the general model shows it, before the presenter sees it.
  RecordingForm form(SelectionPresenter::kFormName);
  for (const char* box : {"txt_w1", "txt_w2", "txt_w3"}) form.SetText(box, "");
  form.SetVisible("fra_t", false);
  form.SetCaption("frm_selection_general", "Selection");
  form.SetVisible("cmd_delta", true);
  ScriptedUser user;
  InlineRuns runs;
  RecordingFiles files(user);
  SelectionState state;
  bool frequency_dependent = true;
  SelectionPresenter presenter(Face{form, user, runs, files}, state, frequency_dependent, {});

  // Opened in the mode: the fitnesses are the model's and t is asked for.
  for (const char* box : {"txt_w1", "txt_w2", "txt_w3"}) {
    EXPECT_EQ(form.Text(box), "0");
    EXPECT_TRUE(form.At(box).read_only) << box;
  }
  EXPECT_TRUE(form.Visible("fra_t"));

  presenter.ApplyFrequencyDependentMode();
  EXPECT_EQ(form.Caption("frm_selection_general"), "Frequency Dependent Selection");
  EXPECT_FALSE(form.Visible("cmd_delta"));
  EXPECT_EQ(form.focus, "txt_d");

  // t = 0: every fitness stays 1, and the report is that of the mode.
  form.SetText("txt_t", "0");
  form.SetText("txt_d", "0.3");
  form.SetText("txt_h", "0.3");
  form.SetText("txt_gentorun", "5");
  EXPECT_TRUE(presenter.Handle(Presenter::Event::kClick, "cmd_ok"));
  EXPECT_TRUE(user.messages.empty());
  for (const char* box : {"txt_w1", "txt_w2", "txt_w3"}) EXPECT_EQ(form.Text(box), "1");
  presenter.Handle(Presenter::Event::kClick, "cmd_save_file");
  ASSERT_EQ(files.reports.size(), 1u);
  EXPECT_EQ(files.reports[0].rfind("Selection - Frequency Dependent\r\nt =           ", 0), 0u);

  EXPECT_TRUE(presenter.Handle(Presenter::Event::kClose, SelectionPresenter::kFormName));
  EXPECT_FALSE(frequency_dependent);
}

}  // namespace
}  // namespace maravel
