// The Cartesian view's behaviour without any face: each request clears it and
// draws the shared history as it stands, "Copy data" keeps the history drawn,
// and the pointer reads the frequency under it.

#include "assortative/assort_cartesian_presenter.h"

#include <gtest/gtest.h>

#include "assortative/assortative.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

TEST(AssortCartesianPresenterTest, EachRequestRedrawsTheHistoryAsItStands) {
  AssortativeState state;
  PresenterHarness<AssortCartesianPresenter> w{state};
  auto& chart = static_cast<RecordingSurface&>(w.form.Plot("pct_cartesian"));
  EXPECT_EQ(chart.OpsOf(PlotOpKind::kSetUserScale).at(0).args,
            (std::vector<double>{-0.16, -0.05, 1.314, 1.185}));

  ASSERT_TRUE(
      RunRestrictedMating(state, RestrictionKind::kForbidden, 3, 0.3, 0.4, 4).refusals.empty());
  w.presenter.Redraw();
  ASSERT_FALSE(chart.Ops().empty());
  const std::size_t cleared = chart.OpsOf(PlotOpKind::kClear).size();
  EXPECT_EQ(cleared, 1u);
  const auto copied = w.files.plot_data.at("pct_cartesian");
  EXPECT_EQ(copied().RowCount(), 5);

  // A later run is not in the data of the drawing until the next request.
  ASSERT_TRUE(
      RunRestrictedMating(state, RestrictionKind::kForbidden, 3, 0.3, 0.4, 9).refusals.empty());
  EXPECT_EQ(copied().RowCount(), 5);
  w.presenter.Redraw();
  EXPECT_EQ(chart.OpsOf(PlotOpKind::kClear).size(), 2u);
  EXPECT_EQ(w.files.plot_data.at("pct_cartesian")().RowCount(), 10);
}

TEST(AssortCartesianPresenterTest, ThePointerReadsTheFrequencyUnderIt) {
  AssortativeState state;
  PresenterHarness<AssortCartesianPresenter> w{state};
  auto& chart = static_cast<RecordingSurface&>(w.form.Plot("pct_cartesian"));
  w.form.decimal = ',';
  w.presenter.PointerMove("pct_cartesian", 0.5, 0.25);
  EXPECT_EQ(chart.ToolTip(), "0,75");
  w.presenter.PointerMove("pct_cartesian", -0.1, 0.25);
  EXPECT_EQ(chart.ToolTip(), "Out of graph boundaries");
}

}  // namespace
}  // namespace maravel
