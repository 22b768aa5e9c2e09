/*
 * Checks the equilibrium views. RunEquilibriumView runs a model's paths from its fixed starts into
 * an EquilibriumView, and DrawEquilibriumView draws each path onto a RecordingSurface: coloured
 * circle markers first, then red points joined by red lines. The tests check the paths and markers
 * of every view, where paths end, the single-precision starts, the grey sequence of type 2, the
 * separate layout of type 13 forbidden, and the extra lines of types 5 and 11. They also check
 * that drawing only reads a finished run and leaves the state's history alone.
 */
#include "assortative/assort_equilibrium.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/recording_surface.h"

namespace maravel {
namespace {

constexpr RestrictionKind kF = RestrictionKind::kForbidden;
constexpr RestrictionKind kS = RestrictionKind::kSterile;

// What the equilibrium window shows for the view of (kind, type).
void ShowEquilibriumView(RecordingSurface& s, AssortativeState& state, RestrictionKind kind,
                         int type) {
  // Points are linked (true), as the equilibrium window always draws them.
  DrawEquilibriumView(s, RunEquilibriumView(state, kind, type), true);
}

int CountCircles(const RecordingSurface& s, Rgb colour) {
  int n = 0;
  // Each comparison adds 1 or 0, so n counts the circles of that colour.
  for (const PlotOp& op : s.OpsOf(PlotOpKind::kCircle)) n += op.color == colour;
  return n;
}

TEST(EquilibriumViewTest, EveryViewRunsAllItsPathsToTheEnd) {
  for (RestrictionKind kind : {kF, kS}) {
    for (int type = 1; type <= 14; ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << " sterile " << (kind == kS));
      RecordingSurface s;
      AssortativeState state;
      ShowEquilibriumView(s, state, kind, type);
      const auto points = s.OpsOf(PlotOpKind::kPoint);
      ASSERT_FALSE(points.empty());
      for (const PlotOp& op : points) {
        ASSERT_TRUE(std::isfinite(op.args[0]) && std::isfinite(op.args[1]));
        EXPECT_EQ(op.width, 3);
        EXPECT_EQ(op.color, kEquilibriumRed);
      }
      // Each path has as many linking lines as points.
      int red_lines = 0;
      for (const PlotOp& op : s.OpsOf(PlotOpKind::kLine)) red_lines += op.color == kEquilibriumRed;
      EXPECT_EQ(red_lines, static_cast<int>(points.size()));
      // Paths run 200 generations each, except under type 13 forbidden, whose paths are 21 and 11
      // points long.
      if (!(type == 13 && kind == kF)) {
        EXPECT_EQ(points.size() % 200, 0u);
      }
      EXPECT_GT(CountCircles(s, kEquilibriumRed), 0);
      // Type 13 under sterility marks its equilibrium line only.
      EXPECT_EQ(CountCircles(s, kEquilibriumBlue) > 0, !(type == 13 && kind == kS));
    }
  }
}

// Every view's starting populations and the red, blue and green markers drawn
// before each of its paths.
TEST(EquilibriumViewTest, StartsAndMarkersOfEachView) {
  struct Case {
    RestrictionKind kind;
    int type;
    int runs, reds, blues, greens;
  };
  // runs is the number of paths. reds, blues and greens are circles drawn per run, so the totals
  // are runs times each.
  const Case cases[] = {
      {kF, 1, 5, 5, 5, 0},   {kS, 1, 12, 10, 2, 1}, {kF, 2, 10, 5, 5, 0}, {kS, 2, 5, 5, 5, 0},
      {kF, 3, 10, 7, 2, 1},  {kS, 3, 8, 8, 2, 0},   {kF, 4, 6, 6, 1, 0},  {kS, 4, 6, 6, 1, 0},
      {kF, 5, 8, 8, 2, 0},   {kS, 5, 6, 7, 2, 0},   {kF, 6, 7, 7, 1, 0},  {kS, 6, 7, 7, 1, 0},
      {kF, 7, 7, 7, 2, 1},   {kS, 7, 6, 6, 2, 1},   {kF, 8, 5, 5, 1, 0},  {kS, 8, 5, 5, 1, 0},
      {kF, 9, 9, 9, 9, 0},   {kS, 9, 7, 7, 2, 1},   {kF, 10, 5, 5, 1, 0}, {kS, 10, 7, 7, 1, 0},
      {kF, 11, 10, 8, 3, 0}, {kS, 11, 10, 7, 2, 1}, {kF, 12, 6, 6, 1, 0}, {kS, 12, 6, 6, 1, 0},
      {kF, 13, 7, 7, 7, 0},  {kS, 13, 7, 7, 0, 0},  {kF, 14, 4, 4, 1, 0}, {kS, 14, 8, 8, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " sterile " << (c.kind == kS));
    RecordingSurface s;
    AssortativeState state;
    ShowEquilibriumView(s, state, c.kind, c.type);
    // Every path starts with a point drawn right after the run's markers.
    int runs = 0;
    const auto& ops = s.Ops();
    for (std::size_t i = 1; i < ops.size(); ++i) {
      // A point counts as a path's start when the op two places before it is not a linking line.
      runs += ops[i].kind == PlotOpKind::kPoint && ops[i - 2].kind != PlotOpKind::kLine;
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(CountCircles(s, kEquilibriumRed), c.runs * c.reds);
    EXPECT_EQ(CountCircles(s, kEquilibriumBlue), c.runs * c.blues);
    EXPECT_EQ(CountCircles(s, kEquilibriumGreen), c.runs * c.greens);
  }
}

TEST(EquilibriumViewTest, MarkersAreDrawnBeforeEachPath) {
  RecordingSurface s;
  AssortativeState state;
  ShowEquilibriumView(s, state, kF, 12);
  // Six runs, each: 6 red and 1 blue circle, then 200 points.
  EXPECT_EQ(CountCircles(s, kEquilibriumRed), 36);
  EXPECT_EQ(CountCircles(s, kEquilibriumBlue), 6);
  EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 1200u);
  const auto& ops = s.Ops();
  ASSERT_EQ(ops[0].kind, PlotOpKind::kCircle);
  // The first red marker is at (0.4, 0.8) with radius 0.01. The blue one follows the six reds, and
  // a width change comes just before the points.
  EXPECT_EQ(ops[0].args, (std::vector<double>{0.4, 0.8, 0.01}));
  EXPECT_EQ(ops[6].args, (std::vector<double>{0.25, 0.5, 0.01}));
  EXPECT_EQ(ops[6].color, kEquilibriumBlue);
  EXPECT_EQ(ops[7].kind, PlotOpKind::kDrawWidth);
}

TEST(EquilibriumViewTest, PathsEndWhereTheMarkersSay) {
  struct Case {
    RestrictionKind kind;
    int type;
    std::vector<std::pair<float, float>> starts;
    double x, y, tolerance;  // x < 0: the starting p
  };
  const std::vector<Case> cases = {
      {kS, 2, {{0.1f, 0.4f}, {0.25f, 0.5f}, {0.5f, 0.4f}, {0, 0.3f}, {0.7f, 0.3f}}, -1, 1, 1e-9},
      {kS,
       4,
       {{0.4f, 0.2f}, {0.1f, 0.8f}, {0.7f, 0.1f}, {0.2f, 0.1f}, {0, 0.7f}, {0.3f, 0.7f}},
       0.5,
       0.445,
       0.002},
      {kF,
       4,
       {{0.4f, 0.2f}, {0.1f, 0.8f}, {0.7f, 0.1f}, {0.2f, 0.1f}, {0, 0.7f}, {0.3f, 0.7f}},
       0.5,
       0.4384,
       0.002},
      {kF,
       12,
       {{0.3f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.25f, 0.5f}, {0.2f, 0.7f}, {0.8f, 0.1f}},
       0.25,
       0.5,
       1e-9},
  };
  for (const Case& c : cases) {
    for (auto [d, h] : c.starts) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << d << ", " << h);
      AssortativeState state;
      // Each path runs 200 generations, and only its last population is checked.
      const Genotypes end = RunEquilibriumPath(state, c.kind, c.type, d, h, 200).populations.back();
      // x is p = D + H/2 and y is 1 − H, the same coordinates the points are drawn at.
      const double x = end.D + end.H / 2;
      // For sterile type 2, p keeps its starting value d + h/2 while H falls to 0, so y reaches 1.
      EXPECT_NEAR(x, c.x < 0 ? d + h / 2.0 : c.x, c.tolerance);
      EXPECT_NEAR(1 - end.H, c.y, c.tolerance);
    }
  }
}

TEST(EquilibriumViewTest, DrawingReadsTheRunAndLeavesTheHistory) {
  AssortativeState state;
  const EquilibriumView view = RunEquilibriumView(state, kS, 9);
  // The state is copied right after the run, so any change made by drawing would show against this
  // copy.
  const AssortativeState after_run = state;
  RecordingSurface first, second;
  DrawEquilibriumView(first, view, true);
  DrawEquilibriumView(second, view, true);
  const auto key = [](const PlotOp& op) {
    // Only these fields are compared, so two drawings match when they agree on them.
    return std::tie(op.kind, op.args, op.color, op.width, op.text);
  };
  ASSERT_FALSE(first.Ops().empty());
  EXPECT_TRUE(std::equal(first.Ops().begin(), first.Ops().end(), second.Ops().begin(),
                         second.Ops().end(),
                         [&](const PlotOp& a, const PlotOp& b) { return key(a) == key(b); }));
  // Drawing the same view twice gives identical ops and leaves both histories as the run left
  // them.
  EXPECT_EQ(state.EquilibriumHistoryAA, after_run.EquilibriumHistoryAA);
  EXPECT_EQ(state.EquilibriumHistoryAa, after_run.EquilibriumHistoryAa);
  // The history holds the last path.
  const EquilibriumPath& last = view.paths.back();
  // The shared history holds the last path, so entry 200 is that path's generation 200.
  EXPECT_EQ(state.EquilibriumHistoryAa[200], last.populations[200].H);
  // Type 15 is not a model, so its view has no paths.
  EXPECT_TRUE(RunEquilibriumView(state, kS, 15).paths.empty());
}

TEST(EquilibriumViewTest, StartValuesAreSinglePrecision) {
  RecordingSurface s;
  AssortativeState state;
  ShowEquilibriumView(s, state, kS, 1);
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  // y is 1 − H with H taken from the float 0.6207f. The exact equality therefore holds only for
  // the single-precision value, not for the double 0.6207.
  EXPECT_EQ(points[0].args[1], 1 - static_cast<double>(0.6207f));
  EXPECT_EQ(points[200].args[1], 1 - static_cast<double>(0.6206f));
}

TEST(EquilibriumViewTest, PositiveWithoutDominanceSequenceTurnsGrey) {
  RecordingSurface s;
  AssortativeState state;
  ShowEquilibriumView(s, state, kF, 2);
  // There are ten paths of 200 points. The colour turns grey only after the first six paths.
  EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 10u * 200u);
  const auto& ops = s.Ops();
  int points_before_grey = 0;
  for (const PlotOp& op : ops) {
    if (op.kind == PlotOpKind::kForeColor) break;
    points_before_grey += op.kind == PlotOpKind::kPoint;
  }
  EXPECT_EQ(points_before_grey, 6 * 200);
  EXPECT_EQ(s.ForeColor(), (Rgb{100, 100, 100}));
  // The sixth path is type 1 from (0, 0.3): p stays 0.15 and H halves no faster than type 2's.
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  // Index 5 × 200 is the sixth path's first point, and index 5 × 200 + 199 is its last.
  EXPECT_NEAR(points[5 * 200].args[0], 0.15, 1e-7);
  EXPECT_NEAR(points[5 * 200 + 199].args[0], 0.15, 1e-6);
  // A triangle drawn afterwards inherits the grey foreground.
  DrawEquilibriumTriangle(s);
  EXPECT_EQ(s.OpsOf(PlotOpKind::kLine).back().color, (Rgb{100, 100, 100}));
}

TEST(EquilibriumViewTest, TypeThirteenForbiddenMarksTheLastP) {
  RecordingSurface s;
  AssortativeState state;
  ShowEquilibriumView(s, state, kF, 13);
  // One path of 21 points and six of 11.
  EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 21u + 6u * 11u);
  const auto& ops = s.Ops();
  // Before any run, the width is set and a blue line is drawn along y 0.5, from x 0.25 to 0.75.
  ASSERT_EQ(ops[0].kind, PlotOpKind::kDrawWidth);
  ASSERT_EQ(ops[1].kind, PlotOpKind::kLine);
  EXPECT_EQ(ops[1].args, (std::vector<double>{0.25, 0.5, 0.75, 0.5}));
  EXPECT_EQ(ops[1].color, kEquilibriumBlue);
  // Per run: the blue line again, then red and blue alternately.
  ASSERT_EQ(ops[3].kind, PlotOpKind::kLine);
  EXPECT_EQ(ops[4].color, kEquilibriumRed);
  EXPECT_EQ(ops[5].color, kEquilibriumBlue);
  // The blue mark lies on y 0.5, with 0.012 as its third argument.
  EXPECT_EQ(ops[5].args[1], 0.5);
  EXPECT_EQ(ops[5].args[2], 0.012);
  // The last circle's x is p of history entry 11, worked out as D + H/2.
  const double p = state.EquilibriumHistoryAA[11] + state.EquilibriumHistoryAa[11] / 2;
  const auto circles = s.OpsOf(PlotOpKind::kCircle);
  EXPECT_DOUBLE_EQ(circles.back().args[0], p);
}

TEST(EquilibriumViewTest, ExtraLinesOfTypesFiveAndEleven) {
  {
    RecordingSurface s;
    AssortativeState state;
    ShowEquilibriumView(s, state, kS, 5);
    // The grey boundary is part of every run's markers.
    EXPECT_EQ(s.OpsOf(PlotOpKind::kPolyline).size(), 6u);
    // From (1, 1) through 21 more points.
    EXPECT_EQ(s.OpsOf(PlotOpKind::kPolyline)[0].args.size(), 22u * 2u);
  }
  {
    RecordingSurface s;
    AssortativeState state;
    ShowEquilibriumView(s, state, kF, 5);
    // Forbidden type 5 draws its single polyline once, as the very last op.
    ASSERT_EQ(s.OpsOf(PlotOpKind::kPolyline).size(), 1u);
    EXPECT_EQ(s.Ops().back().kind, PlotOpKind::kPolyline);
  }
  for (RestrictionKind kind : {kF, kS}) {
    RecordingSurface s;
    AssortativeState state;
    ShowEquilibriumView(s, state, kind, 11);
    int grey = 0;
    for (const PlotOp& op : s.OpsOf(PlotOpKind::kLine)) grey += op.color == Rgb{100, 100, 100};
    // Whichever the kind, the last op of type 11 is the vertical line x 0.5, drawn from y 1 down
    // to 0.
    EXPECT_EQ(grey, kind == kF ? 1 : 11);
    EXPECT_EQ(s.Ops().back().args, (std::vector<double>{0.5, 1, 0.5, 0}));
  }
}

TEST(EquilibriumTrajectoryTest, DrawsAtMostTwoHundredPoints) {
  // A hand-built path with 202 populations and n 200. Each population has D 0 and H i/300, so y is
  // 1 − i/300.
  EquilibriumPath path{kF, 2, 200, {}, false};
  for (int i = 0; i <= 201; ++i) path.populations.push_back({0, i / 300.0});
  RecordingSurface s;
  PlotEquilibriumTrajectory(s, path, true);
  // At most 200 points are drawn, and the last link ends at generation 200.
  EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 200u);
  const auto lines = s.OpsOf(PlotOpKind::kLine);
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_DOUBLE_EQ(lines.back().args[3], 1 - 200 / 300.0);
  RecordingSurface unlinked;
  // With n 10 and no links, the points cover generations 0 to 10, which is 11 points.
  path.n = 10;
  path.populations.resize(12);
  PlotEquilibriumTrajectory(unlinked, path, false);
  EXPECT_EQ(unlinked.OpsOf(PlotOpKind::kPoint).size(), 11u);
  EXPECT_TRUE(unlinked.OpsOf(PlotOpKind::kLine).empty());
}

TEST(EquilibriumRunTest, AnUndefinedGenerationEndsThePath) {
  RecordingSurface s;
  AssortativeState state;
  // This sentinel shows that a run refused as undefined leaves the history alone.
  state.EquilibriumHistoryAA[5] = 0.7;
  // Type 4 from all AA: no partner, nothing after generation 0.
  const EquilibriumPath path = RunEquilibriumPath(state, kF, 4, 1, 0, 200);
  // The path holds generation 0 only.
  EXPECT_EQ(path.populations, (std::vector<Genotypes>{{1, 0}}));
  DrawEquilibriumPath(s, path, true);
  // A single point is drawn with no red link, because there is no next generation to join.
  EXPECT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 1u);
  int red_lines = 0;
  for (const PlotOp& op : s.OpsOf(PlotOpKind::kLine)) red_lines += op.color == kEquilibriumRed;
  EXPECT_EQ(red_lines, 0);
  EXPECT_EQ(state.EquilibriumHistoryAA[5], 0.7);
}

}  // namespace
}  // namespace maravel
