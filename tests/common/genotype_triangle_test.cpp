/*
 * Checks that the genotype triangle is drawn on a recording surface as three black outline
 * segments, then 1000 grey points on the parabola y = 1 - 2p(1 - p), and how a composition maps to
 * a point.
 */
#include "common/genotype_triangle.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"

namespace maravel {
namespace {

TEST(GenotypeTriangleTest, OutlineThenAThousandGreyParabolaPoints) {
  RecordingSurface s;
  DrawGenotypeTriangle(s);

  const auto lines = s.Segments();
  ASSERT_EQ(lines.size(), 3u);
  // Each row is x1, y1, x2, y2: the top edge from (0, 1) to (1, 1), then the two sides meeting at
  // (0.5, 0).
  const double expected[3][4] = {{0, 1, 1, 1}, {0, 1, 0.5, 0}, {0.5, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].x1, expected[i][0]);
    EXPECT_EQ(lines[i].y1, expected[i][1]);
    EXPECT_EQ(lines[i].x2, expected[i][2]);
    EXPECT_EQ(lines[i].y2, expected[i][3]);
    EXPECT_EQ(lines[i].color, (Rgb{0, 0, 0}));
  }

  const auto points = s.OpsOf(PlotOpKind::kPoint);
  // p runs from 0 to 0.999 in steps of 0.001, so point 500 has p = 0.5.
  ASSERT_EQ(points.size(), 1000u);
  EXPECT_EQ(points.front().args[0], 0);
  EXPECT_EQ(points.front().args[1], 1);
  EXPECT_NEAR(points.back().args[0], 0.999, 1e-9);
  EXPECT_NEAR(points[500].args[1], 0.5, 1e-9);  // p = 0.5: 2pq = 0.5
  for (const PlotOp& p : points) {
    EXPECT_EQ(p.color, kParabolaGrey);
    EXPECT_NEAR(p.args[1], 1 - 2 * p.args[0] * (1 - p.args[0]), 1e-12);
  }
}

TEST(GenotypeTriangleTest, CompositionsSitAtPAndOneMinusH) {
  // x is p = P(AA) + P(Aa)/2 and y is 1 - P(Aa): (0.25, 0.5) gives 0.25 + 0.25 = 0.5 and 1 - 0.5 =
  // 0.5.
  EXPECT_EQ(TrianglePosition(0.25, 0.5), (PlotPoint{0.5, 0.5}));
  EXPECT_EQ(TrianglePosition(1, 0), (PlotPoint{1, 1}));
  EXPECT_EQ(TrianglePosition(0, 1), (PlotPoint{0.5, 0}));
  EXPECT_DOUBLE_EQ(ParabolaY(0.5), 0.5);
  EXPECT_DOUBLE_EQ(ParabolaY(0), 1);
}

}  // namespace
}  // namespace maravel
