// The companion tables without any face: a fill shows the texts with their
// heading row, and "Save Values" writes those texts in the table's own layout
// and the numbers behind them.

#include "molecular/mol_table_presenter.h"

#include <gtest/gtest.h>

#include "molecular/mol_dist_presenter.h"
#include "molecular/mol_poly_presenter.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

// A pairwise fill shows its text rows with one heading row and no heading column, and saving
// writes one report and one table of numbers.
TEST(MolTablePresenterTest, APairwiseFillIsShownAndSavedAsShown) {
  PresenterHarness<MolPolyPresenter> w;
  const TextTable pairs = {{"Species 1", "Species 2", "Pi"}, {"one", "two x", "0.25000"}};
  DataTable values({"Species 1", "Species 2", "Pi"});
  values.AddRow({std::string("one"), std::string("two x"), 0.25});
  // Texts and numbers are filled separately: the grid and the report show "0.25000", while the CSV
  // holds 0.25 from the number table.
  w.presenter.Fill(pairs, values);
  EXPECT_EQ(w.form.At("grd_poly").rows, pairs);
  EXPECT_EQ(w.form.At("grd_poly").headings.rows, 1);
  EXPECT_EQ(w.form.At("grd_poly").headings.columns, 0);

  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  // The report leaves out the heading row and separates cells with two tabs.
  EXPECT_EQ(w.files.reports[0],
            "Nucleotide polymorphisms between species\r\n"
            "one\t\ttwo x\t\t0.25000\r\n");
  EXPECT_EQ(CsvText(w.files.tables[0]), "Species 1,Species 2,Pi\r\none,two x,0.25\r\n");
}

TEST(MolTablePresenterTest, ASiteTableIsRefilledAndSavedInItsOwnLayout) {
  PresenterHarness<MolDistPresenter> w;
  // The second Fill replaces the first rows, so only the later rows are shown and saved.
  w.presenter.Fill({{"Site", "A", "C", "T", "G", "Gaps"}, {"1", "1", "0", "0", "0", "0"}}, {});
  const TextTable sites = {{"Site", "A", "C", "T", "G", "Gaps"},
                           {"1", "0.5000", "0.0000", "0.0000", "0.0000", "0.5000"}};
  w.presenter.Fill(sites, {});
  EXPECT_EQ(w.form.At("grd_dist").rows, sites);
  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  // This report keeps the heading row and separates cells with single tabs.
  EXPECT_EQ(w.files.reports[0],
            "Nucleotide frequency distribution per site\r\n"
            "Site\tA\tC\tT\tG\tGaps\r\n"
            "1\t0.5000\t0.0000\t0.0000\t0.0000\t0.5000\r\n");
}

}  // namespace
}  // namespace maravel
