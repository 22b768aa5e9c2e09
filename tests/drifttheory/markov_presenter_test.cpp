// The Markov chain window's behaviour without any face: the three steps fill
// the grids cell by cell, a run advances the vector exactly, and what is
// refused or cancelled leaves the grids as the chain stands.

#include "drifttheory/markov_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using Markov = PresenterHarness<MarkovPresenter>;
using Rows = std::vector<std::vector<std::string>>;

// The three steps run in order: size with cmd_ok, starting state with cmd_ok2, then generations
// with cmd_start. Saving before any chain exists only shows kNoDataToSave.
TEST(MarkovPresenterTest, OneIndividualThroughTheThreeStepsAndSaved) {
  Markov w;
  w.Click("cmd_save_file");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kNoDataToSave});
  w.user.messages.clear();

  w.Type("txt_n", "1");
  w.Click("cmd_ok");
  // N = 1 gives 2N + 1 = 3 states, and each item is its state index over 2 in four decimals: 0/2,
  // 1/2 and 2/2.
  EXPECT_EQ(w.form.Items("cmb_freq"), (std::vector<std::string>{"0.0000", "0.5000", "1.0000"}));
  EXPECT_TRUE(w.form.Visible("cmb_freq"));
  EXPECT_EQ(w.form.focus, "cmb_freq");
  EXPECT_TRUE(w.form.ReadOnly("txt_n"));
  EXPECT_FALSE(w.form.Enabled("cmd_ok"));
  // The first row and first column are fixed headings. The middle row is two draws at frequency
  // one half: 0.25, 0.5, 0.25. The end rows absorb.
  EXPECT_EQ(w.form.At("grd_matrix").rows, (Rows{{"State", "0", "1", "2"},
                                                {"0", "1.0000", "0.0000", "0.0000"},
                                                {"1", "0.2500", "0.5000", "0.2500"},
                                                {"2", "0.0000", "0.0000", "1.0000"}}));
  EXPECT_EQ(w.form.At("grd_matrix").headings.rows, 1);
  EXPECT_EQ(w.form.At("grd_matrix").headings.columns, 1);
  // Before a start is chosen the vector grid has its state labels but blank values, and only its
  // heading column is fixed.
  EXPECT_EQ(w.form.At("grd_vector").rows, (Rows{{"State", ""}, {"0", ""}, {"1", ""}, {"2", ""}}));
  EXPECT_EQ(w.form.At("grd_vector").headings.rows, 0);
  EXPECT_EQ(w.form.At("grd_vector").headings.columns, 1);
  // A depth of 0 means every busy mark taken while building the grids was given back.
  EXPECT_EQ(w.form.busy_depth, 0);

  // Choosing item 1 puts all probability on state 1, shown as the plain digits "1" and "0" rather
  // than in four decimals.
  w.form.SetCurrentItem("cmb_freq", 1);
  w.Click("cmd_ok2");
  EXPECT_EQ(w.form.At("grd_vector").rows,
            (Rows{{"State", ""}, {"0", "0"}, {"1", "1"}, {"2", "0"}}));
  EXPECT_EQ(w.form.focus, "txt_gen");
  EXPECT_TRUE(w.form.Enabled("cmd_start"));

  // The size box is read-only now: a comma in it is not the user's to mend.
  w.form.At("txt_n").text = "1,5";
  w.Type("txt_gen", "2");
  w.Click("cmd_start");
  EXPECT_TRUE(w.user.messages.empty());
  ASSERT_EQ(w.runs.begun.size(), 1u);
  EXPECT_FALSE(w.runs.begun[0].uses_random);
  EXPECT_EQ(w.runs.begun[0].plots, std::vector<std::string>{"pct_markov"});
  // After one generation from state 1 the vector is 0.25, 0.5, 0.25. The ends absorb, so after two
  // the middle keeps 0.5 × 0.5 = 0.25 and each end holds 0.25 + 0.5 × 0.25 = 0.375.
  EXPECT_EQ(w.presenter.StateProbabilities(), (std::vector<double>{0.375, 0.25, 0.375}));
  EXPECT_EQ(w.form.At("grd_vector").rows,
            (Rows{{"State", ""}, {"0", "0.3750"}, {"1", "0.2500"}, {"2", "0.3750"}}));
  EXPECT_EQ(w.form.Text("lbl_rungen"), "2");
  // A second Start runs two more generations from where the first stopped, so the label and the
  // total reach 4.
  w.Click("cmd_start");
  EXPECT_EQ(w.form.Text("lbl_rungen"), "4");
  EXPECT_EQ(w.presenter.TotalGenerationsRun(), 4);

  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  // The saved report is the one MarkovReport builds from the presenter's own size, matrix, vector
  // and total, with '.' as the decimal mark.
  EXPECT_EQ(w.files.reports[0],
            MarkovReport(1, w.presenter.Matrix(), w.presenter.StateProbabilities(), 4, '.'));
  // The plot's data has one row per state, three for N = 1.
  EXPECT_EQ(w.files.plot_data.at("pct_markov")().RowCount(), 3);
}

// Size 71 is over the limit of 70: no items and no matrix are built, and the size box and Ok
// button stay usable.
TEST(MarkovPresenterTest, RefusedSizesAndGenerationsChangeNothing) {
  Markov w;
  w.Type("txt_n", "71");
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kMarkovTooLargeMessage});
  EXPECT_TRUE(w.form.Items("cmb_freq").empty());
  EXPECT_FALSE(w.form.ReadOnly("txt_n"));
  EXPECT_TRUE(w.form.Enabled("cmd_ok"));
  EXPECT_TRUE(w.form.At("grd_matrix").rows.empty());

  w.user.messages.clear();
  w.Type("txt_n", "1");
  w.Click("cmd_ok");
  w.Click("cmd_ok2");
  // A negative count is refused before any run begins, so the counter stays at 0 and the vector
  // still shows the chosen state.
  w.Type("txt_gen", "-1");
  w.Click("cmd_start");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kMarkovGenerationsMessage});
  EXPECT_TRUE(w.runs.begun.empty());
  EXPECT_EQ(w.form.Text("lbl_rungen"), "0");
  EXPECT_EQ(w.form.At("grd_vector").rows,
            (Rows{{"State", ""}, {"0", "1"}, {"1", "0"}, {"2", "0"}}));
}

// Cancelling after the size step keeps the typed size. It blanks the 4 × 4 and 4 × 2 grids without
// resizing them and drops the matrix's heading column.
TEST(MarkovPresenterTest, CancelAndRestartEmptyTheGridsButKeepTheirShape) {
  Markov w;
  w.Type("txt_n", "1");
  w.Click("cmd_ok");
  w.Click("cmd_cancel");
  EXPECT_TRUE(w.form.Items("cmb_freq").empty());
  EXPECT_FALSE(w.form.ReadOnly("txt_n"));
  EXPECT_EQ(w.form.Text("txt_n"), "1");
  EXPECT_EQ(w.form.At("grd_matrix").rows, Rows(4, std::vector<std::string>(4)));
  EXPECT_EQ(w.form.At("grd_matrix").headings.columns, 0);
  EXPECT_EQ(w.form.At("grd_vector").rows, Rows(4, std::vector<std::string>(2)));

  w.Click("cmd_ok");
  w.Click("cmd_ok2");
  // Start here runs one generation, although no count was typed in this test.
  w.Click("cmd_start");
  EXPECT_EQ(w.form.Text("lbl_rungen"), "1");
  // The second cancel also clears the size and the run total and disables Start, after which there
  // is nothing to save.
  w.Click("cmd_cancel2");
  EXPECT_EQ(w.form.Text("txt_n"), "");
  EXPECT_EQ(w.form.focus, "txt_n");
  EXPECT_EQ(w.form.Text("lbl_rungen"), "0");
  EXPECT_FALSE(w.form.Enabled("cmd_start"));
  EXPECT_EQ(w.form.At("grd_vector").rows, Rows(4, std::vector<std::string>(2)));
  EXPECT_EQ(w.presenter.TotalGenerationsRun(), 0);
  w.Click("cmd_save_file");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kNoDataToSave});
}

}  // namespace
}  // namespace maravel
