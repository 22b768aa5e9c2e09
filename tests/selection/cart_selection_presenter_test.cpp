// The Cartesian view of a selection run without any face: it draws the run the
// module state holds when asked and keeps that run's data for "Copy data".

#include "selection/cart_selection_presenter.h"

#include <gtest/gtest.h>

#include "selection/selection_state.h"
#include "selection/selection_views.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

struct Cartesian {
  SelectionState state;
  PresenterHarness<CartesianSelectionPresenter> w{state};
  RecordingSurface& plot = static_cast<RecordingSurface&>(w.form.Plot("pct_cartesian"));
};

TEST(CartesianSelectionPresenterTest, DrawsTheRunOfTheModuleStateAndKeepsItsData) {
  Cartesian c;
  ASSERT_EQ(c.plot.OpsOf(PlotOpKind::kSetUserScale).size(), 1u);
  EXPECT_EQ(c.plot.OpsOf(PlotOpKind::kSetUserScale)[0].args,
            (std::vector<double>{-0.16, -0.05, 1.314, 1.15}));

  // Before any run nothing is drawn and there is nothing to copy.
  c.w.presenter.DrawSelectionCartesian();
  EXPECT_TRUE(c.plot.Segments().empty());
  EXPECT_EQ(c.w.files.plot_data.at("pct_cartesian")().RowCount(), 0);

  SelectionRun& run = c.state.run;
  run.SelectionGenerationCount = 2;
  run.PostSelectionAA = {0.25, 0.5, 0.75};
  run.PostSelectionAa = {0.5, 0.25, 0.125};
  c.w.presenter.DrawSelectionCartesian();
  EXPECT_FALSE(c.plot.Segments().empty());
  EXPECT_TRUE(c.w.user.messages.empty());

  // A later run in the module does not change what the view copies.
  run.PostSelectionAA = {0, 0, 0};
  const DataTable drawn = c.w.files.plot_data.at("pct_cartesian")();
  ASSERT_EQ(drawn.RowCount(), 3);
  std::vector<std::string> last;
  for (const TableCell& cell : drawn.Row(2)) last.push_back(CellText(cell));
  EXPECT_EQ(last, (std::vector<std::string>{"2", "0.8125", "0.75", "0.125", "0.125"}));

  c.w.presenter.PointerMove("pct_cartesian", 0.5, 0.25);
  EXPECT_EQ(c.plot.ToolTip(), "0.75");
  c.w.presenter.PointerMove("pct_cartesian", -0.1, 0.25);
  EXPECT_EQ(c.plot.ToolTip(), kOutOfGraphText);
}

}  // namespace
}  // namespace maravel
