/*
 * Exercises the De Finetti parabola functions on RecordingSurfaces. ReadParabolaPress turns a
 * press point into an inside flag and the D, H and R frequencies. DrawParabolaConstruction always
 * clears and redraws the triangle with its 1000-point parabola. Only for an inside press does it
 * add seven construction and measuring segments, four labels and a dot. SetParabolaScales frames
 * three surfaces, and DrawParabolaDiagram fills the triangle and the key figure.
 */
#include "mating/parabola.h"

#include <gtest/gtest.h>

#include "common/genotype_triangle.h"
#include "common/recording_surface.h"

namespace maravel {
namespace {

// One press: its coordinates, the expected D, H and R (floats, hence tolerances below) and the
// expected label texts.
struct PressCase {
  double x, y;
  float d, h, r;
  std::vector<std::string> texts;  // p, H, D, R
};

TEST(ParabolaTest, PressesInsideDrawTheConstruction) {
  // H is 1 - y, D is x - H/2 and R is 1 - x - H/2. At (0.7, 0.58): H = 0.42, D = 0.7 - 0.21 = 0.49
  // and R = 0.3 - 0.21 = 0.09.
  const PressCase cases[] = {
      {0.5, 0.5, 0.25f, 0.5f, 0.25f, {"0.5", "0.5", "0.25", "0.25"}},
      {0.5, 1, 0.5f, 0, 0.5f, {"0.5", "0.", "0.5", "0.5"}},
      {0.5, 0, 0, 1, 0, {"0.5", "1.", "0.", "0."}},
      {0.7, 0.58, 0.49f, 0.42f, 0.09f, {"0.7", "0.42", "0.49", "0.09"}},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const ParabolaPress press = ReadParabolaPress(c.x, c.y);
    EXPECT_TRUE(press.inside);
    EXPECT_NEAR(press.dominant, c.d, 1e-6);
    EXPECT_NEAR(press.heterozygous, c.h, 1e-6);
    EXPECT_NEAR(press.recessive, c.r, 1e-6);

    RecordingSurface s;
    DrawParabolaConstruction(s, c.x, c.y);
    // Every press starts from a cleared surface, so a previous construction never remains.
    ASSERT_EQ(s.Ops().front().kind, PlotOpKind::kClear);
    EXPECT_EQ(s.Texts(), c.texts);
    // Triangle (3), five construction lines, two measuring lines.
    const auto lines = s.Segments();
    ASSERT_EQ(lines.size(), 10u);
    // The expected lines use the coordinates carried by the press result, not the raw case values.
    const double x = press.x, y = press.y;
    const double d = press.dominant, r = press.recessive;
    // The rows are the vertical to the base, the horizontals left by D and right by R to the
    // sides, the lines to the base at D and 1 - R, and two measuring pieces at y = 1.02 leaving a
    // gap round d/2. At (0.5, 0.5) the horizontals end at 0.25 and 0.75, which are the sides at
    // that height.
    const double want[7][4] = {{x, y, x, 1},
                               {x, y, x - d, y},
                               {x, y, x + r, y},
                               {x, y, d, 1},
                               {x, y, 1 - r, 1},
                               {0, 1.02, d / 2 - 0.02, 1.02},
                               {d / 2 + 0.1, 1.02, x, 1.02}};
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(lines[3 + i].x1, want[i][0], 1e-6);
      EXPECT_NEAR(lines[3 + i].y1, want[i][1], 1e-6);
      EXPECT_NEAR(lines[3 + i].x2, want[i][2], 1e-6);
      EXPECT_NEAR(lines[3 + i].y2, want[i][3], 1e-6);
    }
    const auto texts = s.OpsOf(PlotOpKind::kText);
    // The p label stands in the measuring line's gap at (d/2, 1.01). H sits just below-right of
    // the press, while D and R sit at the midpoints of their horizontals.
    EXPECT_NEAR(texts[0].args[0], d / 2, 1e-6);
    EXPECT_NEAR(texts[0].args[1], 1.01, 1e-9);
    EXPECT_NEAR(texts[1].args[0], x + 0.05, 1e-6);
    EXPECT_NEAR(texts[1].args[1], y + 0.05, 1e-6);
    EXPECT_NEAR(texts[2].args[0], x - d / 2, 1e-6);
    EXPECT_NEAR(texts[2].args[1], y - 0.05, 1e-6);
    EXPECT_NEAR(texts[3].args[0], x + r / 2, 1e-6);
    // The dot at the press, after the triangle's 1000 parabola points.
    const auto points = s.OpsOf(PlotOpKind::kPoint);
    // 1001 points: the parabola's 1000 and then the press dot as the last op.
    ASSERT_EQ(points.size(), 1001u);
    EXPECT_EQ(points.back().color, (Rgb{0, 0, 0}));
    EXPECT_NEAR(points.back().args[0], x, 1e-9);
  }
}

TEST(ParabolaTest, PressesOutsideOnlyRedrawTheTriangle) {
  // These points lie left of and right of the sides, beyond either base corner, and above the
  // apex.
  const PlotPoint outside[] = {{0.1, 0.2}, {0.9, 0.2}, {-0.02, 1}, {1.03, 1.0}, {0.5, -0.04}};
  for (const PlotPoint& at : outside) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    EXPECT_FALSE(ReadParabolaPress(at.x, at.y).inside);
    RecordingSurface s;
    DrawParabolaConstruction(s, at.x, at.y);
    // An outside press still clears and redraws the triangle, but adds no construction, dot or
    // text.
    EXPECT_EQ(s.OpsOf(PlotOpKind::kClear).size(), 1u);
    EXPECT_EQ(s.Segments().size(), 3u);
    EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 1000u);
    EXPECT_TRUE(s.Texts().empty());
  }
  // Just below the base within D and R bounds: H is not tested.
  EXPECT_TRUE(ReadParabolaPress(0.5, 1.03).inside);
}

TEST(ParabolaTest, KeyFigureAndScales) {
  RecordingSurface triangle, anim, key;
  SetParabolaScales(triangle, anim, key);
  EXPECT_DOUBLE_EQ(triangle.ScaleTop() + triangle.ScaleHeight(), 1.05);
  EXPECT_DOUBLE_EQ(anim.ScaleTop() + anim.ScaleHeight(), 1.073);
  EXPECT_DOUBLE_EQ(key.ScaleTop() + key.ScaleHeight(), 1.40);
  // The scale setup may record ops too, so they are dropped before counting the diagram's.
  triangle.ForgetOps();
  key.ForgetOps();

  DrawParabolaDiagram(triangle, key);
  EXPECT_EQ(triangle.Segments().size(), 3u);
  EXPECT_EQ(triangle.OpsOf(PlotOpKind::kPoint).size(), 1000u);

  EXPECT_TRUE(key.OpsOf(PlotOpKind::kPoint).empty());
  EXPECT_EQ(key.Texts(), (std::vector<std::string>{"d", "h / 2", "h / 2", "r", "p", "q"}));
  const auto lines = key.Segments();
  // Eighteen segments: the key's triangle and then its construction and scale pieces, grouped as
  // written.
  ASSERT_EQ(lines.size(), 3u + 5u + 1u + 5u + 1u + 3u);
  // After the three triangle sides come the red, green and blue distance lines.
  EXPECT_EQ(lines[3].color, (Rgb{255, 0, 0}));
  EXPECT_EQ(lines[4].color, (Rgb{0, 255, 0}));
  EXPECT_EQ(lines[5].color, (Rgb{0, 0, 255}));
  EXPECT_EQ(lines[5].x1, 0.82);
  EXPECT_EQ(lines[7].x2, 0.65);
  // Ticks of the second scale stand at p = 0, 1 and 0.5.
  EXPECT_EQ(lines[15].x1, 0);
  EXPECT_EQ(lines[16].x1, 1);
  EXPECT_EQ(lines[17].x1, 0.5);
  EXPECT_EQ(lines[17].y1, 1.135);
  const auto texts = key.OpsOf(PlotOpKind::kText);
  // Text positions are compared exactly, so they must be these literal values, not computed ones.
  EXPECT_EQ(texts[1].args[0], 0.39);
  EXPECT_EQ(texts[5].args[1], 1.16);
}

}  // namespace
}  // namespace maravel
