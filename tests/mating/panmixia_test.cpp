/*
 * Exercises the panmixia drawing and formatting functions on a RecordingSurface, with no window
 * involved. ShowPanmixiaFrequencies turns P(AA) and P(Aa) into ten four-decimal labels.
 * PlotInitialGenotypes and PlotPanmicticGenotypes both take the allele frequency p, not P(AA);
 * between them they leave two thick points and one thin joining segment. DrawPanmixiaTriangle
 * draws three sides and 1000 parabola points without clearing first. SetPanmixiaScale and
 * PanmixiaPointerText give the coordinate frame and the pointer read-out.
 */
#include "mating/panmixia.h"

#include <gtest/gtest.h>

#include "common/genotype_triangle.h"
#include "common/recording_surface.h"

namespace maravel {
namespace {

// One composition: d is P(AA), h is P(Aa), then the ten expected labels and the expected red
// (initial) and blue (panmictic) points.
struct PanmixiaCase {
  double d, h;
  std::array<std::string, 10> labels;
  PlotPoint red, blue;
};

TEST(PanmixiaTest, LabelsAndMarksOfTypicalCompositions) {
  // For example, d = 0.5 and h = 0 give p = 0.5. Red then sits on the base at (0.5, 1) and blue at
  // (0.5, 1 - 2·0.25) = (0.5, 0.5). With d = 1 both points fall on the corner (1, 1), so the
  // joining segment has zero length.
  const PanmixiaCase cases[] = {
      {0.25,
       0.5,
       {"0.2500", "0.5000", "0.2500", "0.5000", "0.5000", "0.2500", "0.5000", "0.2500", "0.5000",
        "0.5000"},
       {0.5, 0.5},
       {0.5, 0.5}},
      {0.5,
       0,
       {"0.5000", "0.0000", "0.5000", "0.5000", "0.5000", "0.2500", "0.5000", "0.2500", "0.5000",
        "0.5000"},
       {0.5, 1},
       {0.5, 0.5}},
      {1,
       0,
       {"1.0000", "0.0000", "0.0000", "1.0000", "0.0000", "1.0000", "0.0000", "0.0000", "1.0000",
        "0.0000"},
       {1, 1},
       {1, 1}},
      {0,
       0,
       {"0.0000", "0.0000", "1.0000", "0.0000", "1.0000", "0.0000", "0.0000", "1.0000", "0.0000",
        "1.0000"},
       {0, 1},
       {0, 1}},
  };
  for (const PanmixiaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << ", " << c.h);
    EXPECT_EQ(ShowPanmixiaFrequencies(c.d, c.h), c.labels);

    RecordingSurface s;
    // The plot calls take p = h/2 + d, not d; for (0.25, 0.5) that gives p = 0.5.
    const double p = c.h / 2 + c.d;
    PlotInitialGenotypes(s, p, c.h);
    PlotPanmicticGenotypes(s, p, c.h);
    const auto points = s.OpsOf(PlotOpKind::kPoint);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].color, kInitialGenotypesRed);
    EXPECT_EQ(points[0].width, 3);
    EXPECT_DOUBLE_EQ(points[0].args[0], c.red.x);
    EXPECT_DOUBLE_EQ(points[0].args[1], c.red.y);
    EXPECT_EQ(points[1].color, kPanmicticGenotypesBlue);
    EXPECT_EQ(points[1].width, 3);
    EXPECT_DOUBLE_EQ(points[1].args[0], c.blue.x);
    EXPECT_DOUBLE_EQ(points[1].args[1], c.blue.y);
    // The joining line: thin, foreground colour, vertical from red to blue.
    const auto lines = s.Segments();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].width, 1);
    EXPECT_EQ(lines[0].color, (Rgb{0, 0, 0}));
    EXPECT_DOUBLE_EQ(lines[0].x1, c.red.x);
    EXPECT_DOUBLE_EQ(lines[0].y1, c.red.y);
    EXPECT_DOUBLE_EQ(lines[0].x2, c.blue.x);
    EXPECT_DOUBLE_EQ(lines[0].y2, c.blue.y);
    // After the thick points the surface's draw width is back to 1, so later drawing is not left
    // thick.
    EXPECT_EQ(s.DrawWidth(), 1);
  }
}

TEST(PanmixiaTest, TriangleIsDrawnThinOverWhateverIsThere) {
  RecordingSurface s;
  // Width 3 is set first so the test shows the triangle sets width 1 itself.
  s.SetDrawWidth(3);
  DrawPanmixiaTriangle(s);
  EXPECT_TRUE(s.OpsOf(PlotOpKind::kClear).empty());
  const auto lines = s.Segments();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_EQ(l.width, 1);
  // The 1000 points are the parabola; together with the three segments they are the whole
  // triangle.
  EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 1000u);
}

TEST(PanmixiaTest, ScaleAndPointerReadOut) {
  RecordingSurface s;
  SetPanmixiaScale(s);
  // Both axes run from -0.05 to 1.05, a 0.05 margin round the unit triangle.
  EXPECT_DOUBLE_EQ(s.ScaleLeft(), -0.05);
  EXPECT_DOUBLE_EQ(s.ScaleLeft() + s.ScaleWidth(), 1.05);
  EXPECT_DOUBLE_EQ(s.ScaleTop() + s.ScaleHeight(), 1.05);

  EXPECT_EQ(PanmixiaPointerText(0.25), "0.25 0.75");
  EXPECT_EQ(PanmixiaPointerText(0.5, ','), "0,5 0,5");
  // No bounds test: the read-out goes on outside the triangle.
  EXPECT_EQ(PanmixiaPointerText(-0.05), "-0.05 1.05");
  // Single precision: seven significant digits.
  EXPECT_EQ(PanmixiaPointerText(0.123456789), "0.1234568 0.8765432");
}

}  // namespace
}  // namespace maravel
