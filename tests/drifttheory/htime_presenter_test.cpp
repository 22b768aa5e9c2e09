// The heterozygosity-decline window's behaviour without any face: its run
// draws with the generator leased to it, the report is of the last complete
// run, and what it refuses leaves that run alone.

#include "drifttheory/htime_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using HTime = PresenterHarness<HTimePresenter>;

TEST(HTimePresenterTest, ARunUsesTheLeasedGeneratorDrawsAndIsSaved) {
  HTime w;
  w.runs.random.SetFixedSeed(17);
  w.Click("cmd_savefile");  // nothing run yet: told, nothing saved
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kNoDataToSave});
  EXPECT_TRUE(w.files.reports.empty());
  w.user.messages.clear();

  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  ASSERT_EQ(w.runs.begun.size(), 1u);
  EXPECT_TRUE(w.runs.begun[0].uses_random);
  EXPECT_EQ(w.runs.begun[0].plots, std::vector<std::string>{"pct_h"});
  EXPECT_FALSE(w.runs.Running());
  ASSERT_TRUE(w.presenter.HasRun());
  EXPECT_EQ(w.presenter.LastRun().generations, 100);
  EXPECT_EQ(w.presenter.LastRun().replicates.size(), 6u);
  EXPECT_FALSE(w.form.At("pct_h").plot->Ops().empty());

  w.Click("cmd_savefile");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0], HTimeReport(w.presenter.LastRun(), '.'));

  // The same seed gives the same run.
  HTime again;
  again.runs.random.SetFixedSeed(17);
  again.Click("cmd_ok");
  EXPECT_EQ(again.presenter.LastRun().replicates, w.presenter.LastRun().replicates);
}

TEST(HTimePresenterTest, TheCheckBoxTurnsTheReplicatesOnAndOffAndRefusalsKeepTheLastRun) {
  HTime w;
  w.form.SetChecked("chk_drift", false);
  w.presenter.Handle(Presenter::Event::kChange, "chk_drift");
  EXPECT_FALSE(w.form.Enabled("txt_drift"));
  w.Click("cmd_ok");
  EXPECT_TRUE(w.presenter.LastRun().replicates.empty());

  w.form.SetChecked("chk_drift", true);
  w.presenter.Handle(Presenter::Event::kChange, "chk_drift");
  EXPECT_TRUE(w.form.Enabled("txt_drift"));
  EXPECT_EQ(w.form.focus, "txt_drift");

  w.Type("txt_size", "0");
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.presenter.LastRun().generations, 100);
  EXPECT_TRUE(w.presenter.LastRun().replicates.empty());
  EXPECT_EQ(w.runs.begun.size(), 1u);
}

}  // namespace
}  // namespace maravel
