// The mutation window's behaviour without any face: the module's series, the
// equilibrium view it asks for, and what it tells.

#include "selection/mutation_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

struct Mutation {
  MutationState state;
  std::vector<std::pair<double, double>> shown;
  PresenterHarness<MutationPresenter> w{state,
                                        [this](double u, double v) { shown.emplace_back(u, v); }};
};

TEST(MutationPresenterTest, DefaultsRunToTheEquilibriumWhichItThenShows) {
  Mutation m;
  EXPECT_FALSE(m.w.form.Enabled("cmd_equilibrium"));
  m.w.Click("cmd_ok");
  EXPECT_TRUE(m.w.user.messages.empty());
  EXPECT_EQ(m.w.form.Text("lbl_p"), "0.37514951");
  EXPECT_EQ(m.w.form.Text("lbl_q"), "0.62485049");
  EXPECT_TRUE(m.state.MutationHasRun);
  EXPECT_EQ(m.state.MutationFrequency.size(), 101u);
  EXPECT_TRUE(m.w.form.Enabled("cmd_equilibrium"));

  m.w.Type("txt_rate_m", "0.1");
  m.w.Type("txt_rate_v", "0.2");
  m.w.Type("txt_gen", "100");
  m.w.Click("cmd_ok");
  m.w.Click("cmd_equilibrium");
  EXPECT_EQ(m.shown, (std::vector<std::pair<double, double>>{{0.1, 0.2}}));
}

TEST(MutationPresenterTest, AChangedGenerationCountIsToldPlainlyUnderItsTitle) {
  Mutation m;
  m.w.Click("cmd_ok");
  m.w.Type("txt_gen", "50");
  // The pointer is busy while the model runs, not while the message is up.
  std::vector<int> busy_while_told;
  m.w.user.on_tell = [&] { busy_while_told.push_back(m.w.form.busy_depth); };
  m.w.Click("cmd_ok");
  EXPECT_EQ(busy_while_told, std::vector<int>{0});
  EXPECT_EQ(m.w.form.busy_depth, 0);
  ASSERT_EQ(m.w.user.messages.size(), 1u);
  EXPECT_EQ(m.w.user.messages[0].text, kGenerationsChangedMessage);
  EXPECT_EQ(m.w.user.messages[0].tone, Tone::kPlain);
  EXPECT_EQ(m.w.user.messages[0].title, "Mutation");
  EXPECT_EQ(m.state.MutationFrequency.size(), 51u);
}

// The module's series outlive the window, but a window that opens has not run.
TEST(MutationPresenterTest, AReopenedWindowHasNothingToSave) {
  MutationState state;
  state.MutationHasRun = true;
  state.MutationFrequency = {1, 0.95};
  PresenterHarness<MutationPresenter> w(state, MutationPresenter::ShowEquilibrium{});
  EXPECT_FALSE(state.MutationHasRun);
  w.Click("cmd_savefile");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].text, "No data to save");
  EXPECT_EQ(w.user.messages[0].title, "Mutation");
  EXPECT_TRUE(w.files.reports.empty());
  EXPECT_EQ(w.files.plot_data.at("pct_mutation")().RowCount(), 0);
}

}  // namespace
}  // namespace maravel
