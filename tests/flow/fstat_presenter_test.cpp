// The F statistics window's behaviour without any face: a run through the
// generator leased to it gives the model's numbers and draws both surfaces;
// refused boxes and the report size keep the last run; the two save commands.

#include "flow/fstat_presenter.h"

#include <gtest/gtest.h>

#include "flow/fstat_report.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

struct FStat : PresenterHarness<FStatPresenter> {
  FStat() { runs.random.SetFixedSeed(17); }
  RecordingSurface& Plot(const char* name) {
    return static_cast<RecordingSurface&>(form.Plot(name));
  }
  void Run(const char* loci, const char* generations, const char* plotted) {
    Type("txt_nloci", loci);
    Type("txt_gen", generations);
    Type("txt_nplot", plotted);
    Click("cmd_ok");
  }
};

TEST(FStatPresenterTest, ARunGivesTheModelsNumbersAndDrawsOverBothFrames) {
  FStat w;
  RecordingSurface& f = w.Plot("pct_f");
  RecordingSurface& drift = w.Plot("pct_drift");
  // The frames as the window opens: 2 axes and 22 ticks on pct_f, 2 axes and 10 ticks on pct_drift.
  EXPECT_EQ(f.Segments().size(), 24u);
  EXPECT_EQ(drift.Segments().size(), 12u);
  EXPECT_DOUBLE_EQ(f.ScaleHeight(), 2.2);
  EXPECT_FALSE(w.presenter.HasRun());

  w.Run("2", "6", "3");
  EXPECT_TRUE(w.user.messages.empty());
  ASSERT_EQ(w.runs.begun.size(), 1u);
  EXPECT_TRUE(w.runs.begun[0].uses_random);
  EXPECT_EQ(w.runs.begun[0].plots, (std::vector<std::string>{"pct_drift", "pct_f"}));
  ASSERT_TRUE(w.presenter.HasRun());

  FStatTypedInputs typed;
  typed.loci = 2;
  typed.generations = 6;
  typed.plotted = 3;
  const FStatInputCheck check = CheckFStatInputs(typed);
  ASSERT_TRUE(check.refusals.empty());
  Random random;
  random.SetFixedSeed(17);
  FStatState model;
  RunFStat(model, random, check.parameters);
  const std::vector<int> picks = PickDriftPopulations(model, random);
  const FStatState& run = w.presenter.Results();
  EXPECT_EQ(run.AlleleFrequency, model.AlleleFrequency);
  EXPECT_EQ(run.FST, model.FST);
  // With P(Aa) = 2pq(1 - f), Fis is f in every generation from 1 on.
  for (int g = 1; g <= 6; ++g) EXPECT_NEAR(run.FIS[run.Entry(g, 0)], -0.1, 1e-12) << g;

  // Three curves of 6 generations, then the legend; 3 paths of 6 segments at each locus.
  EXPECT_EQ(f.Segments().size(), 24u + 18u);
  EXPECT_EQ(f.Texts().back(), "Fst");
  EXPECT_EQ(drift.Segments().size(), 12u + 2 * 3 * 6);
  EXPECT_EQ(w.files.plot_data.at("pct_f")().RowCount(), 7);
  EXPECT_EQ(CsvText(w.files.plot_data.at("pct_drift")()), CsvText(FStatPathsTable(model, picks)));

  // "Clear Screen" wipes both and draws their frames again.
  w.Click("cmd_clear_screen");
  EXPECT_EQ(f.OpsOf(PlotOpKind::kClear).size(), 1u);
  EXPECT_EQ(drift.OpsOf(PlotOpKind::kClear).size(), 1u);
  EXPECT_EQ(f.Segments().size(), 24u + 18u + 24u);
  EXPECT_EQ(drift.Segments().size(), 12u + 36u + 12u);
}

TEST(FStatPresenterTest, RefusedBoxesAreEmptiedAndTheLastRunStays) {
  FStat w;
  w.Run("1", "4", "2");
  const std::vector<double> last = w.presenter.Results().AlleleFrequency;
  const std::size_t drawn = w.Plot("pct_f").Ops().size();

  w.Type("txt_m", "1.5");
  w.Type("txt_f", "-2");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(),
            (std::vector<std::string>{"Invalid migration rate. Please restart.",
                                      "Invalid inbreeding coefficient. Please restart."}));
  EXPECT_EQ(w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(w.form.Text("txt_m"), "");
  EXPECT_EQ(w.form.Text("txt_f"), "");
  EXPECT_EQ(w.form.focus, "txt_m");
  EXPECT_EQ(w.runs.begun.size(), 1u);
  EXPECT_EQ(w.presenter.Results().AlleleFrequency, last);
  EXPECT_EQ(w.Plot("pct_f").Ops().size(), drawn);

  // "Clear fields" empties every box and goes back to the first.
  w.Click("cmd_clear");
  for (const char* box : {"txt_nloci", "txt_n", "txt_freq", "txt_gen", "txt_pops", "txt_nplot"}) {
    EXPECT_EQ(w.form.Text(box), "") << box;
  }
  EXPECT_EQ(w.form.focus, "txt_nloci");
}

TEST(FStatPresenterTest, SavesTheLastRunsReportAndBothSurfacesSideBySide) {
  FStat w;
  w.Click("cmd_savefile");
  ASSERT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  EXPECT_TRUE(w.files.reports.empty());

  w.form.decimal = ',';
  w.Run("1", "3", "1");
  w.Click("cmd_savefile");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0], FStatReport(w.presenter.Results(), ','));
  EXPECT_EQ(w.files.tables[0].RowCount(), 3);

  w.Click("cmd_savepic");
  EXPECT_EQ(w.files.pictures, (std::vector<std::string>{"pct_drift", "pct_f"}));
  EXPECT_TRUE(w.files.side_by_side);
}

}  // namespace
}  // namespace maravel
