// The neutral-mutation and ratchet windows' behaviour without any face: runs
// draw with the generator they are given, what they keep between runs, and
// the ratchet's pick list, which grows with each complete run.

#include <gtest/gtest.h>

#include "drift/freqmut_presenter.h"
#include "drift/muller_presenter.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

TEST(FreqMutPresenterTest, RunsDrawWithTheBorrowedGeneratorAndANewGClearsThePlot) {
  PresenterHarness<FreqMutPresenter> w;
  w.runs.random.SetFixedSeed(5);
  w.Click("cmd_ok");
  Random random;
  random.SetFixedSeed(5);
  // Replaying seed 5 on a fresh generator with the parameters {10, 30, 200} must give the same
  // run, so the presenter draws from w.runs.random and uses these values when nothing is typed.
  const NeutralMutationRun expected = SimulateNeutralMutations({10, 30, 200}, random);
  EXPECT_EQ(w.presenter.LastRun().last_mutation, expected.last_mutation);
  EXPECT_EQ(w.presenter.LastRun().F(6, 200), expected.F(6, 200));
  EXPECT_EQ(w.form.busy_depth, 0);
  EXPECT_TRUE(w.user.messages.empty());
  const RecordingSurface& plot = *w.form.At("pct_freqmut").plot;
  // The first run draws on an untouched plot; a clear is expected only on the second run, once the
  // generations change.
  EXPECT_TRUE(plot.OpsOf(PlotOpKind::kClear).empty());

  w.Type("txt_gen", "100");
  w.Type("txt_ne", "-3");  // kept: 10
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].text, kFreqMutGraphClearedMessage);
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_EQ(plot.OpsOf(PlotOpKind::kClear).size(), 1u);
  EXPECT_EQ(w.presenter.EffectiveSize(), 10);
  EXPECT_EQ(w.presenter.LastRun().generations, 100);
}

TEST(MullerPresenterTest, CompleteRunsFillThePickListAndChoosingRedrawsOrRefuses) {
  PresenterHarness<MullerPresenter> w;
  w.runs.random.SetFixedSeed(23);
  EXPECT_FALSE(w.form.Visible("cmb_pick"));
  w.Type("txt_generation", "40");
  w.Click("cmd_ok");
  ASSERT_TRUE(w.presenter.LastRun().HasRun());
  // Forty generations give items every 20 plus the last, and the newest item is selected.
  EXPECT_EQ(w.form.Items("cmb_pick"), (std::vector<std::string>{"0", "20", "40"}));
  EXPECT_EQ(w.form.CurrentItem("cmb_pick"), 2);
  EXPECT_TRUE(w.form.Visible("cmb_pick"));
  EXPECT_EQ(w.form.Value("pgb_muller"), 40);

  Random random;
  random.SetFixedSeed(23);
  RatchetParameters parameters;
  // The same seed with the default inputs and 40 generations must give the presenter's histogram,
  // so the run uses the shared generator.
  ASSERT_TRUE(CheckRatchetInputs(20, 10, 0.01, 0.06, 40, &parameters).empty());
  EXPECT_EQ(w.presenter.LastRun().histogram, RunRatchet(parameters, random).histogram);

  w.Type("txt_generation", "10");
  w.Click("cmd_ok");
  // A second run appends its own items after the earlier ones instead of replacing them, and the
  // selection moves to its last item.
  EXPECT_EQ(w.form.Items("cmb_pick"), (std::vector<std::string>{"0", "20", "40", "0", "10"}));
  EXPECT_EQ(w.form.CurrentItem("cmb_pick"), 4);

  // An item of the earlier, longer run: told, the chart and the item stay.
  const std::size_t drawn = w.form.At("pct_muller").plot->Ops().size();
  w.form.SetCurrentItem("cmb_pick", 1);
  w.Click("cmb_pick");
  EXPECT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.form.CurrentItem("cmb_pick"), 4);
  EXPECT_EQ(w.form.At("pct_muller").plot->Ops().size(), drawn);

  // Index 3 is generation 0 of the latest run, so it redraws without a new message, and the
  // exported plot data has as many rows as that generation's load table.
  w.form.SetCurrentItem("cmb_pick", 3);
  w.Click("cmb_pick");
  EXPECT_EQ(w.user.messages.size(), 1u);
  EXPECT_GT(w.form.At("pct_muller").plot->Ops().size(), drawn);
  EXPECT_EQ(w.files.plot_data["pct_muller"]().RowCount(),
            LoadClassTable(w.presenter.LastRun(), 0).RowCount());
}

TEST(MullerPresenterTest, ARunStoppedByItsWorkIsToldAndChangesNothing) {
  PresenterHarness<MullerPresenter> w;
  // A budget of one unit stops the run within its first generation.
  w.presenter.SetWorkBudget(1);
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].text.rfind("This run would take too long and was stopped", 0), 0u);
  EXPECT_FALSE(w.presenter.LastRun().HasRun());
  EXPECT_TRUE(w.form.Items("cmb_pick").empty());
  EXPECT_FALSE(w.form.Visible("cmb_pick"));
}

}  // namespace
}  // namespace maravel
