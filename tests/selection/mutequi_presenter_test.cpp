// The equilibrium view of recurrent mutation without any face: what it draws
// for the rates handed to it and what the pointer reads.

#include "selection/mutequi_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using Equilibrium = PresenterHarness<MutationEquilibriumPresenter>;

std::vector<std::string> RowText(const DataTable& table, std::int64_t row) {
  std::vector<std::string> texts;
  for (const TableCell& cell : table.Row(row)) texts.push_back(CellText(cell));
  return texts;
}

TEST(MutationEquilibriumPresenterTest, DrawsTheLineOfTheRatesOverWhatIsThere) {
  Equilibrium w;
  auto& plot = static_cast<RecordingSurface&>(w.form.Plot("pct_delta"));
  ASSERT_EQ(plot.OpsOf(PlotOpKind::kSetUserScale).size(), 1u);
  EXPECT_EQ(plot.OpsOf(PlotOpKind::kSetUserScale)[0].args,
            (std::vector<double>{-0.1, -0.05, 1.211, 2.2}));
  EXPECT_EQ(plot.OpsOf(PlotOpKind::kBackColor).size(), 1u);
  EXPECT_TRUE(w.files.plot_data.empty());

  w.presenter.DrawEquilibrium(0.05, 0.03);
  EXPECT_TRUE(plot.OpsOf(PlotOpKind::kClear).empty());
  const std::size_t first = plot.Ops().size();
  EXPECT_GT(first, 0u);
  const DataTable line = w.files.plot_data.at("pct_delta")();
  ASSERT_EQ(line.RowCount(), 11);
  EXPECT_EQ(line.Columns(), (std::vector<std::string>{"q", "delta q"}));
  EXPECT_EQ(RowText(line, 0), (std::vector<std::string>{"0", "0.05"}));
  EXPECT_EQ(RowText(line, 5), (std::vector<std::string>{"0.5", CellText(0.05 - 0.08 * 0.5)}));

  // A second pair of rates draws over the first; "Copy data" gives the last.
  w.presenter.DrawEquilibrium(0.1, 0.1);
  EXPECT_TRUE(plot.OpsOf(PlotOpKind::kClear).empty());
  EXPECT_GT(plot.Ops().size(), first);
  EXPECT_EQ(RowText(w.files.plot_data.at("pct_delta")(), 0),
            (std::vector<std::string>{"0", "0.1"}));

  w.presenter.PointerMove("pct_delta", 0.25, 1);
  EXPECT_EQ(plot.ToolTip(), "q = 0.25");
  w.form.decimal = ',';
  w.presenter.PointerMove("pct_delta", 0.25, 1);
  EXPECT_EQ(plot.ToolTip(), "q = 0,25");
}

}  // namespace
}  // namespace maravel
