// The coalescence window's behaviour without any face: a run draws with the
// generator it borrows, tallies by n and Ne, and what is refused leaves the
// history and the labels alone.

#include "drifttheory/coalesce_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using Coalesce = PresenterHarness<CoalescePresenter>;

TEST(CoalescePresenterTest, RunsAreTalliedDrawnAndSavedAndTheSameSeedRepeatsThem) {
  Coalesce w;
  w.runs.random.SetFixedSeed(29);
  w.Click("cmd_save");
  // Saving before any run only gives the no-data message, and that message is cleared so later
  // checks start from zero.
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kNoDataToSave});
  w.user.messages.clear();

  w.Click("cmd_ok");
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  EXPECT_EQ(w.form.Text("lbl_runs"), "2");
  EXPECT_EQ(w.form.Text("lbl_tally"), "");
  EXPECT_EQ(w.form.Text("lbl_exact"), "359.5");
  EXPECT_EQ(w.form.Text("lbl_expected"), "360.0");
  // The time-to-ancestor label is built from the same genealogy the presenter keeps.
  EXPECT_EQ(w.form.Text("lbl_tmrca"), TmrcaText(w.presenter.LastGenealogy()));
  EXPECT_FALSE(w.form.At("pct_tree").plot->Ops().empty());
  ASSERT_EQ(w.presenter.History().tallies.size(), 1u);
  // One plot's data is handed to the files double under the tree's name.
  EXPECT_EQ(w.files.plot_data.count("pct_tree"), 1u);

  // A new number of lineages starts a new tally. The run count goes back to 1 and the tally label
  // announces it.
  w.Type("txt_lineages", "5");
  w.Click("cmd_ok");
  EXPECT_EQ(w.form.Text("lbl_runs"), "1");
  EXPECT_EQ(w.form.Text("lbl_tally"), kCoalescenceNewTally);

  w.Click("cmd_save");
  ASSERT_EQ(w.files.reports.size(), 1u);
  // The report is the history formatted with '.' as the decimal point.
  EXPECT_EQ(w.files.reports[0], CoalescenceReport(w.presenter.History(), '.'));
  w.Click("cmd_picture");
  EXPECT_EQ(w.files.pictures, (std::vector<std::string>{"pct_tree", "pct_hist"}));

  Coalesce again;
  // A second harness with the same seed and the same clicks must produce the same report.
  again.runs.random.SetFixedSeed(29);
  again.Click("cmd_ok");
  again.Click("cmd_ok");
  again.Type("txt_lineages", "5");
  again.Click("cmd_ok");
  EXPECT_EQ(CoalescenceReport(again.presenter.History(), '.'), w.files.reports[0]);
}

TEST(CoalescePresenterTest, ARefusalKeepsTheHistoryAndClearEmptiesIt) {
  Coalesce w;
  w.Click("cmd_ok");
  const std::string tmrca = w.form.Text("lbl_tmrca");
  // 10001 is just above the allowed range of 1 to 10000.
  w.Type("txt_ne", "10001");
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.Texts(),
            std::vector<std::string>{"The effective population size must be a whole number from "
                                     "1 to 10000. Please restart."});
  EXPECT_EQ(w.form.Text("txt_ne"), "");
  EXPECT_EQ(w.form.focus, "txt_ne");
  EXPECT_EQ(w.form.Text("lbl_runs"), "1");
  // The refusal leaves the run count and the last genealogy's label unchanged.
  EXPECT_EQ(w.form.Text("lbl_tmrca"), tmrca);

  w.Click("cmd_clear");
  for (const char* label :
       {"lbl_tmrca", "lbl_remaining", "lbl_tally", "lbl_mean", "lbl_expected", "lbl_exact"}) {
    EXPECT_EQ(w.form.Text(label), "") << label;
  }
  EXPECT_EQ(w.form.Text("lbl_runs"), "0");
  // Clearing empties the history, so a later save finds nothing to write.
  EXPECT_TRUE(w.presenter.History().Empty());
  w.user.messages.clear();
  w.Click("cmd_save");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kNoDataToSave});
}

}  // namespace
}  // namespace maravel
