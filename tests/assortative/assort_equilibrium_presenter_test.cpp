// The equilibrium window's behaviour without any face: the view of a model is
// drawn with linked points whatever the program-wide link flag, which it
// leaves cleared, the triangle goes on top, and the drawings accumulate.

#include "assortative/assort_equilibrium_presenter.h"

#include <gtest/gtest.h>

#include "assortative/assort_equilibrium.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

struct Equilibrium {
  AssortativeState state;
  bool link_points = false;
  PresenterHarness<AssortEquilibriumPresenter> w{state, link_points, 7};

  RecordingSurface& Triangle() {
    return static_cast<RecordingSurface&>(w.form.Plot("pct_triangle"));
  }
  std::size_t Count(PlotOpKind kind, Rgb colour) {
    std::size_t n = 0;
    for (const PlotOp& op : Triangle().OpsOf(kind)) n += op.color == colour ? 1 : 0;
    return n;
  }
};

TEST(AssortEquilibriumPresenterTest, DrawsTheLinkedPathsOfAModelUnderTheTriangle) {
  Equilibrium e;
  EXPECT_EQ(e.w.presenter.Number(), 7);
  RecordingSurface& triangle = e.Triangle();
  ASSERT_FALSE(triangle.OpsOf(PlotOpKind::kSetUserScale).empty());
  EXPECT_EQ(triangle.OpsOf(PlotOpKind::kSetUserScale)[0].args,
            (std::vector<double>{-0.05, -0.05, 1.1, 1.1}));
  triangle.ForgetOps();

  e.w.presenter.DrawEquilibriumView(RestrictionKind::kSterile, 3);
  EXPECT_FALSE(e.link_points);
  // Every generation drawn is a red point linked to the next one.
  const std::size_t points = e.Count(PlotOpKind::kPoint, kEquilibriumRed);
  EXPECT_GT(points, 0u);
  EXPECT_EQ(e.Count(PlotOpKind::kLine, kEquilibriumRed), points);
  // "Copy data": one row for each generation drawn.
  EXPECT_EQ(e.w.files.plot_data.at("pct_triangle")().RowCount(), static_cast<std::int64_t>(points));
  // The triangle and parabola last, over the paths.
  RecordingSurface alone;
  DrawEquilibriumTriangle(alone);
  const std::vector<PlotOp>& ops = triangle.Ops();
  ASSERT_GE(ops.size(), alone.Ops().size());
  for (std::size_t i = 0; i < alone.Ops().size(); ++i) {
    const PlotOp& drawn = ops[ops.size() - alone.Ops().size() + i];
    EXPECT_EQ(drawn.kind, alone.Ops()[i].kind) << i;
    EXPECT_EQ(drawn.args, alone.Ops()[i].args) << i;
  }

  // A second request draws over the first.
  e.link_points = true;
  e.w.presenter.DrawEquilibriumView(RestrictionKind::kForbidden, 1);
  EXPECT_FALSE(e.link_points);
  EXPECT_TRUE(triangle.OpsOf(PlotOpKind::kClear).empty());
  EXPECT_GT(e.Count(PlotOpKind::kPoint, kEquilibriumRed), points);
}

}  // namespace
}  // namespace maravel
