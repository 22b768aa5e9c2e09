// The drift window's behaviour without any face: a run is the engine's run
// with the leased generator, it becomes the program's drift state only once
// drawn, refusals keep the last run, the menu's modes show and place the two
// frames, and the reports save the last run after saying so.

#include "drift/drift_presenter.h"

#include <gtest/gtest.h>

#include "drift/drift_report.h"
#include "support/drift_run.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

// drift and the two flags are declared before w, which is built from them. The presenter sees
// later changes to the flags, and the refusal test relies on that when it turns selection on.
struct DriftHarness {
  DriftState drift;
  bool with_selection = false;
  bool with_mutation = false;
  PresenterHarness<DriftPresenter> w{drift, with_selection, with_mutation};
};

TEST(DriftPresenterTest, ARunIsTheEnginesRunCountedDrawnAndSaved) {
  DriftHarness h;
  auto& w = h.w;
  w.runs.random.SetFixedSeed(7);
  w.Type("txt_population", "20");
  w.Type("txt_generation", "50");
  w.Type("txt_size", "10");
  w.Type("txt_frequency", "0.3");
  // Enter in the last box starts the run and moves the focus to OK.
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kEnter, "txt_frequency"));
  EXPECT_EQ(w.form.focus, "cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  ASSERT_EQ(w.runs.begun.size(), 1u);
  EXPECT_TRUE(w.runs.begun[0].uses_random);
  EXPECT_EQ(w.runs.begun[0].plots, (std::vector<std::string>{"pct_drift", "pct_aux2"}));
  EXPECT_EQ(w.runs.begun[0].progress_bar, "pgb_drift");
  // The progress bar's maximum is the generation count, and it ends full.
  EXPECT_EQ(w.form.At("pgb_drift").maximum, 50);
  EXPECT_EQ(w.form.Value("pgb_drift"), 50);

  // The same seed replayed through the engine must give identical frequencies. The size box of 10
  // becomes 20 gene copies.
  DriftState expected;
  Random random;
  random.SetFixedSeed(7);
  DriftRunParameters run;
  run.populations = 20;
  run.generations = 50;
  run.gene_copies = 20;
  run.initial_frequency = 0.3;
  ASSERT_TRUE(SimulateDrift(expected, random, run).empty());
  ASSERT_TRUE(w.presenter.HasRun());
  EXPECT_EQ(h.drift.DriftFrequency, expected.DriftFrequency);
  EXPECT_EQ(w.form.Text("lbl_fixed"), std::to_string(expected.FixedCount));
  EXPECT_EQ(w.form.Text("lbl_lost"), std::to_string(expected.LostCount));
  // This makes sure the counter labels compared above are not trivially zero.
  EXPECT_GT(expected.FixedCount + expected.LostCount, 0);
  EXPECT_FALSE(w.form.At("pct_drift").plot->Ops().empty());
  EXPECT_FALSE(w.form.At("pct_aux2").plot->Ops().empty());

  // A second run adds to the counters; "Clear screen" sets them back.
  w.Click("cmd_ok");
  // The replay continues the same generator into the same expected state, so it matches the
  // window's second run and accumulated counters.
  ASSERT_TRUE(SimulateDrift(expected, random, run).empty());
  EXPECT_EQ(h.drift.FixedCount, expected.FixedCount);
  EXPECT_EQ(h.drift.LostCount, expected.LostCount);
  w.Click("cmd_clear_screen");
  EXPECT_EQ(h.drift.FixedCount, 0);
  EXPECT_EQ(w.form.Text("lbl_fixed"), "");
  // Clearing the screen also empties the progress bar.
  EXPECT_EQ(w.form.Value("pgb_drift"), 0);

  // Each save says first that it saves the last run.
  w.Click("mnu_finalvalues");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kSavingLastRunMessage});
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0], DriftFinalValuesReport(h.drift));
  // The answers are queued for the two prompts. The second, 51, lies outside 1 to 50 and must
  // produce a warning, not a report.
  w.user.answers = {"7.5", "51"};
  w.Click("mnu_gensel");  // 7.5 rounds to even: generation 8
  ASSERT_EQ(w.files.reports.size(), 2u);
  EXPECT_EQ(w.files.reports[1], DriftSelectedGenerationReport(h.drift, 8));
  w.Click("mnu_gensel");
  EXPECT_EQ(w.user.Texts().back(), "Select a generation from 1 to 50.");
  EXPECT_EQ(w.files.reports.size(), 2u);
}

TEST(DriftPresenterTest, RefusalsClearTheHistogramOnlyAndKeepTheLastRun) {
  DriftHarness h;
  auto& w = h.w;
  w.Click("mnu_saveall");
  // With no run yet, saving everything only reports that there is no data.
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kNoDataToSave});
  w.user.messages.clear();

  h.with_selection = true;
  w.Type("txt_w1", "0");
  w.Type("txt_w2", "0");
  w.Type("txt_w3", "0");
  // All three fitness coefficients at zero are refused before any run begins.
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.Texts(),
            std::vector<std::string>{"Invalid fitness coefficients. Please restart."});
  EXPECT_TRUE(w.runs.begun.empty());

  h.with_selection = false;
  w.Type("txt_population", "40000");
  w.Click("cmd_ok");
  // A population of 40000 brings two messages and still begins no run. Only the histogram is
  // cleared.
  EXPECT_EQ(w.user.messages.size(), 2u);
  EXPECT_TRUE(w.runs.begun.empty());
  EXPECT_FALSE(w.presenter.HasRun());
  EXPECT_EQ(w.form.At("pct_aux2").plot->Ops().back().kind, PlotOpKind::kClear);
}

TEST(DriftPresenterTest, TheModesShowTheFramesWithoutOverlap) {
  DriftHarness h;
  auto& w = h.w;
  // The frames' design-time places are recorded before any mode moves them.
  const Bounds fitness = w.form.Place("fra_sel");
  const int mutation_left = w.form.Place("fra_mut").left;
  EXPECT_FALSE(w.form.Visible("fra_sel"));
  EXPECT_FALSE(w.form.Visible("fra_mut"));

  // Shown alone, the mutation frame takes over the fitness frame's left edge.
  w.presenter.ShowMutationFrameInFitnessPlace();
  EXPECT_TRUE(w.form.Visible("fra_mut"));
  EXPECT_EQ(w.form.Place("fra_mut").left, fitness.left);

  w.presenter.ShowSelectionFrame(true);
  EXPECT_TRUE(w.form.Visible("fra_sel"));
  // With the selection frame shown, the mutation frame goes back to its own place so the two don't
  // overlap.
  EXPECT_EQ(w.form.Place("fra_mut").left, mutation_left);
  EXPECT_FALSE(w.form.Place("fra_mut").Overlaps(w.form.Place("fra_sel")));
}

}  // namespace
}  // namespace maravel
