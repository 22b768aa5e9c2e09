/*
 * Checks the assortative drawing helpers against a RecordingSurface, which logs every plot
 * operation so tests can count and compare them. The tests cover the 3×3 mating matrix
 * (hit-testing a click, toggling circles in symmetric pairs, reading marks as a set of allowed
 * matings), the restricted triangle and trajectory, the text report byte for byte, and the
 * Cartesian history plot with its pointer readout. Every run goes through RunRestrictedMating on a
 * fresh AssortativeState, so each test sees only its own history.
 */
#include "assortative/assort_drawing.h"

#include <gtest/gtest.h>

#include "assortative/assort_cartesian.h"
#include "common/recording_surface.h"

namespace maravel {
namespace {

constexpr RestrictionKind kF = RestrictionKind::kForbidden;

// Circles are numbered down each column: x 30, 55 and 78 hold circles 1–3, 4–6 and 7–9, for y 25,
// 50 and 73. Points in the gaps between squares, or outside the grid, hit no circle. (85.7, 79.8)
// still falls inside circle 9's square, while (23.669, 25) lies just left of circle 1's.
TEST(MatingMatrixTest, ClicksFindTheCircleWhoseSquareHoldsThem) {
  struct Case {
    double x, y;
    std::optional<int> circle;
  };
  const Case cases[] = {
      {30, 25, 1},
      {30, 50, 2},
      {30, 73, 3},
      {55, 25, 4},
      {55, 50, 5},
      {55, 73, 6},
      {78, 25, 7},
      {78, 50, 8},
      {78, 73, 9},
      {85.7, 79.8, 9},
      {23.669, 25, std::nullopt},
      {42, 50, std::nullopt},
      {55, 34, std::nullopt},
      {5, 5, std::nullopt},
      {95, 88, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(MatingCircleAt(c.x, c.y), c.circle);
  }
}

// Off-diagonal circles mirror each other (2 with 4, 3 with 7, 6 with 8), so toggling one also
// toggles its partner. Diagonal circle 5 toggles alone.
TEST(MatingMatrixTest, UnlikePairsToggleTogether) {
  MatingMarks marks = AllFilledMarks();
  ToggleMatingCircle(marks, 2);
  EXPECT_FALSE(marks[2]);
  EXPECT_FALSE(marks[4]);
  ToggleMatingCircle(marks, 4);
  EXPECT_TRUE(marks[2] && marks[4]);
  ToggleMatingCircle(marks, 7);
  EXPECT_FALSE(marks[3] || marks[7]);
  ToggleMatingCircle(marks, 8);
  EXPECT_FALSE(marks[6] || marks[8]);
  ToggleMatingCircle(marks, 5);
  EXPECT_FALSE(marks[5]);
  for (int k : {1, 2, 4, 9}) EXPECT_TRUE(marks[k]) << k;
  // Numbers outside 1–9 must change nothing, which is checked on the corner circles 1 and 9.
  ToggleMatingCircle(marks, 0);
  ToggleMatingCircle(marks, 10);
  EXPECT_TRUE(marks[1] && marks[9]);
}

TEST(MatingMatrixTest, ReadsMarksAsMatingTypes) {
  MatingMarks marks = AllFilledMarks();
  // The six entries are the mating types in order, and a fully filled matrix allows all six.
  EXPECT_EQ(ReadMatingCircles(marks), (AllowedMatings{true, true, true, true, true, true}));
  // One circle of a pair empty (as only a set-up could make it) still allows the pair.
  marks[2] = false;
  EXPECT_TRUE(ReadMatingCircles(marks)[1]);
  marks[4] = false;
  // Entry 1 is the pair of circles 2 and 4. It is refused only once both circles are empty.
  EXPECT_FALSE(ReadMatingCircles(marks)[1]);
  // Circles 2, 4, 6, 8 empty: type 9.
  marks = AllFilledMarks();
  ToggleMatingCircle(marks, 2);
  ToggleMatingCircle(marks, 6);
  EXPECT_EQ(ClassifyRestrictedModel(ReadMatingCircles(marks)), 9);
  // For each of the 14 model types, writing its matings as marks and reading them back gives the
  // same set.
  for (int type = 1; type <= 14; ++type) {
    EXPECT_EQ(ReadMatingCircles(MarksOfMatings(AllowedMatingsOf(type))), AllowedMatingsOf(type));
  }
  const MatingMarks positive = MarksOfMatings(AllowedMatingsOf(1));
  for (int k = 1; k <= 9; ++k) {
    // Type 1 fills circles 1, 2, 4, 5 and 9, leaving 3, 6, 7 and 8 empty.
    EXPECT_EQ(positive[k], k == 1 || k == 2 || k == 4 || k == 5 || k == 9) << k;
  }
}

TEST(MatingMatrixTest, GridAndCaptions) {
  RecordingSurface s;
  DrawMatingMatrixGrid(s);
  EXPECT_EQ(s.Segments().size(), 8u);
  // Each genotype caption appears twice, once for a row and once for a column.
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"AA", "AA", "Aa", "Aa", "aa", "aa"}));
  // No grid line crosses a circle's square.
  for (const PlotSegment& seg : s.Segments()) {
    for (int k = 1; k <= 9; ++k) {
      const MatrixRect r = MatingCircleBounds(k);
      // The comparisons are strict, so a grid line lying on a square's edge does not count as
      // crossing it.
      const bool vertical_through = seg.x1 == seg.x2 && seg.x1 > r.left && seg.x1 < r.right;
      const bool horizontal_through = seg.y1 == seg.y2 && seg.y1 > r.top && seg.y1 < r.bottom;
      EXPECT_FALSE(vertical_through || horizontal_through) << "circle " << k;
    }
  }
}

TEST(RestrictedTriangleTest, OutlineThenParabolaAtWidthOne) {
  RecordingSurface s;
  // Width 3 is set beforehand to show that the outline sets width 1 itself rather than using the
  // width it finds.
  s.SetDrawWidth(3);
  DrawRestrictedTriangle(s);
  const auto lines = s.OpsOf(PlotOpKind::kLine);
  ASSERT_EQ(lines.size(), 3u);
  for (const PlotOp& op : lines) {
    EXPECT_EQ(op.width, 1);
    EXPECT_EQ(op.color, (Rgb{0, 0, 0}));
  }
  // The first outline line is the top edge, from (0, 1) to (1, 1).
  EXPECT_EQ(lines[0].args, (std::vector<double>{0, 1, 1, 1}));
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  // The parabola is drawn as 1000 grey points.
  EXPECT_EQ(points.size(), 1000u);
  EXPECT_EQ(points[0].color, (Rgb{100, 100, 100}));
}

TEST(RestrictedFrequenciesTest, FiveLabels) {
  EXPECT_EQ(ShowRestrictedFrequencies(0.25, 0.5, '.'),
            (std::array<std::string, 5>{"0.2500", "0.5000", "0.2500", "0.5000", "0.5000"}));
  EXPECT_EQ(ShowRestrictedFrequencies(1.0 / 3, 1.0 / 3, ','),
            (std::array<std::string, 5>{"0,3333", "0,3333", "0,3333", "0,5000", "0,5000"}));
}

TEST(RestrictedTrajectoryTest, GenerationsOneToGLinkedToGPlusOne) {
  AssortativeState state;
  // Type 2 keeps p at 0.5, so every point sits at x 0.5. Its y is 1 − H for generations 1 to 3,
  // and the links reach generation 4.
  ASSERT_TRUE(RunRestrictedMating(state, kF, 2, 0.25, 0.5, 3).refusals.empty());
  for (bool link : {true, false}) {
    SCOPED_TRACE(link);
    RecordingSurface s;
    PlotRestrictedTrajectory(s, state, link);
    const auto points = s.OpsOf(PlotOpKind::kPoint);
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(points[i].width, 3);
      EXPECT_EQ(points[i].color, (Rgb{255, 0, 0}));
      EXPECT_DOUBLE_EQ(points[i].args[0], 0.5);
      EXPECT_DOUBLE_EQ(points[i].args[1], 1 - state.AssortHistoryAa[i + 1]);
    }
    const auto segments = s.Segments();
    ASSERT_EQ(segments.size(), link ? 3u : 0u);
    if (link) {
      EXPECT_EQ(segments[2].width, 1);
      EXPECT_DOUBLE_EQ(segments[2].y2, 1 - state.AssortHistoryAa[4]);
    }
    // Afterwards the surface is left at width 1, even though the points were drawn at width 3.
    EXPECT_EQ(s.DrawWidth(), 1);
  }
}

TEST(AssortReportTest, LayoutByteForByte) {
  AssortativeState state;
  // Type 1 forbidden from (0.25, 0.5) gives generation 1 as 1/3 in each column, the same values
  // NextRestrictedGeneration gives.
  ASSERT_TRUE(RunRestrictedMating(state, kF, 1, 0.25, 0.5, 2).refusals.empty());
  const std::string expected =
      "Group chosen : forbidden AA.aa Aa.aa\r\n"
      "Number of generations :  2 \r\n"
      "\r\n"
      "\r\n"
      "gen.          p             d             h             r\r\n"
      " 0            0.5000        0.2500        0.5000        0.2500\r\n"
      " 1            0.5000        0.3333        0.3333        0.3333\r\n"
      " 2            0.5000        0.3750        0.2500        0.3750\r\n";
  EXPECT_EQ(AssortReport(state, '.'), expected);
}

TEST(AssortReportTest, HundredGenerationsGiveHundredAndOneLines) {
  AssortativeState state;
  ASSERT_TRUE(RunRestrictedMating(state, kF, 2, 0.25, 0.5, 100).refusals.empty());
  // A comma separator is passed here to check that it reaches the rows.
  const std::string report = AssortReport(state, ',');
  std::size_t lines = 0;
  for (std::size_t at = report.find("\r\n"); at != std::string::npos;
       at = report.find("\r\n", at + 2)) {
    ++lines;
  }
  // There are five header lines and rows for generations 0 to 100. No row 101 is printed, although
  // the history holds 102 entries.
  EXPECT_EQ(lines, 5u + 101u);
  EXPECT_NE(report.find(" 100          0,5000"), std::string::npos);
  EXPECT_EQ(report.find(" 101 "), std::string::npos);
}

TEST(AssortCartesianTest, CurvesThenAxes) {
  AssortativeState state;
  ASSERT_TRUE(RunRestrictedMating(state, kF, 2, 0.25, 0.5, 4).refusals.empty());
  RecordingSurface s;
  PlotAssortCartesian(s, state);
  const auto lines = s.OpsOf(PlotOpKind::kLine);
  // Four curves of four pieces, the vertical axis and 22 ticks.
  ASSERT_EQ(lines.size(), 16u + 1u + 22u);
  const Rgb colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // Colours cycle black, red, green, blue within each generation's group of four pieces.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(lines[i].color, colours[i % 4]) << i;
  // p stays at 0.5; the first red piece runs from generation 1 back to 0.
  EXPECT_DOUBLE_EQ(lines[0].args[1], 0.5);
  EXPECT_DOUBLE_EQ(lines[0].args[3], 0.5);
  // x is generation / 4 and y is 1 − value, so the red piece runs from (1/4, 1 − 0.375) back to
  // (0, 1 − 0.25).
  EXPECT_EQ(lines[1].args, (std::vector<double>{0.25, 1 - 0.375, 0, 0.75}));
  // Piece 14 belongs to the last generation and starts at x = 4/4 = 1.
  EXPECT_DOUBLE_EQ(lines[14].args[0], 1.0);
  EXPECT_EQ(lines[16].args, (std::vector<double>{0, 0, 0, 1}));
  ASSERT_EQ(s.OpsOf(PlotOpKind::kLineTo).size(), 1u);
  EXPECT_EQ(s.OpsOf(PlotOpKind::kLineTo)[0].args, (std::vector<double>{0, 1, 1, 1}));
  // The texts are the generation count padded with spaces, followed by the axis labels 0 and 1.
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{" 4 ", "0", "1"}));
  const auto moves = s.OpsOf(PlotOpKind::kMoveTo);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].args, (std::vector<double>{0.95, 1.01}));
}

TEST(AssortCartesianTest, ZeroGenerationsShowsGenerationZeroOnly) {
  AssortativeState state;
  ASSERT_TRUE(RunRestrictedMating(state, kF, 2, 0.25, 0.5, 0).refusals.empty());
  RecordingSurface s;
  PlotAssortCartesian(s, state);
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  // With no later generation there are no curve pieces, only one point per curve at x 0. Red is
  // (0, 1 − 0.25).
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1].args, (std::vector<double>{0, 0.75}));
  EXPECT_EQ(s.OpsOf(PlotOpKind::kLine).size(), 1u + 22u);
  EXPECT_EQ(s.Texts().front(), " 0 ");
}

TEST(AssortCartesianTest, PointerReadOut) {
  // The readout is 1 − y. Points above y 1 or left of x 0 are refused, while x 1.2 and y −0.04 are
  // still read.
  EXPECT_EQ(AssortCartesianPointerText(0, 0, '.'), "1");
  EXPECT_EQ(AssortCartesianPointerText(0.5, 0.75, '.'), "0.25");
  EXPECT_EQ(AssortCartesianPointerText(0.5, 1.01, '.'), "Out of graph boundaries");
  EXPECT_EQ(AssortCartesianPointerText(-0.01, 0.5, '.'), "Out of graph boundaries");
  EXPECT_EQ(AssortCartesianPointerText(1.2, -0.04, ','), "1,04");
}

}  // namespace
}  // namespace maravel
