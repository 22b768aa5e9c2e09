/*
 * Runs and draws the equilibrium views of restricted mating: for a restriction kind and a model
 * type, a series of paths from fixed starting populations through NextRestrictedGeneration, shown
 * on the genotype triangle. ViewOf is the table behind each view and gives its starts and the
 * markers drawn with every path. RunEquilibriumView turns the starts into EquilibriumPaths, and
 * DrawEquilibriumView draws each path's markers and then its trajectory, adding guide lines for
 * types 5, 11 and 13. Each path also writes its generations into the state's equilibrium history
 * from entry 0, over what an earlier path left. Markers are given in surface coordinates, while
 * populations pass through TrianglePosition.
 */
#include "assortative/assort_equilibrium.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "common/genotype_triangle.h"

namespace maravel {

namespace {

constexpr RestrictionKind kF = RestrictionKind::kForbidden;
constexpr RestrictionKind kS = RestrictionKind::kSterile;
constexpr Rgb kGrey{100, 100, 100};
// This is the requested length of each path; RunEquilibriumPath clamps it to the history's size.
constexpr int kGenerations = 200;

// Starts are floats, so 0.1f reaches the recurrence as the float nearest 0.1 widened to double,
// not as the double 0.1.
struct Start {
  float d, h;
};

// A kCircleAtLastP mark takes its x, when drawn, from the p of the path's final population, and
// its y from the mark.
enum class MarkKind { kCircle, kPolyline, kCircleAtLastP };

struct Mark {
  MarkKind kind;
  Rgb colour;
  // Circles use x, y and r, with r defaulting to 0.01. Polylines use only points, which must not
  // be empty.
  double x = 0, y = 0, r = 0.01;
  std::vector<PlotPoint> points;
};

using Marks = std::vector<Mark>;
using Starts = std::vector<Start>;
using Points = std::vector<PlotPoint>;

// Blues and Greens pass a radius of 0.015 in some views; the others keep 0.01.
void AddCircles(Marks& marks, Rgb colour, const Points& at, double r = 0.01) {
  for (const PlotPoint& p : at) marks.push_back({MarkKind::kCircle, colour, p.x, p.y, r, {}});
}
void Reds(Marks& m, const Points& at) { AddCircles(m, kEquilibriumRed, at); }
void Blues(Marks& m, const Points& at, double r = 0.01) { AddCircles(m, kEquilibriumBlue, at, r); }
void Greens(Marks& m, const Points& at, double r = 0.01) {
  AddCircles(m, kEquilibriumGreen, at, r);
}
void Line(Marks& m, Rgb colour, Points points) {
  m.push_back({MarkKind::kPolyline, colour, 0, 0, 0, std::move(points)});
}

// A grey boundary curve from (1, 1) down to near (0.5, 0), drawn with the type 5 views.
const Points kType5Boundary = {
    {1, 1},       {0.88, 0.99}, {0.79, 0.95}, {0.745, 0.9},  {0.72, 0.85}, {0.695, 0.8},
    {0.67, 0.75}, {0.655, 0.7}, {0.64, 0.65}, {0.635, 0.6},  {0.62, 0.55}, {0.605, 0.5},
    {0.59, 0.45}, {0.585, 0.4}, {0.57, 0.35}, {0.565, 0.3},  {0.55, 0.25}, {0.545, 0.2},
    {0.53, 0.15}, {0.525, 0.1}, {0.51, 0.05}, {0.5025, 0.01}};
// A vertical guide at x = 0.5 for type 11. kType13Line is a horizontal guide at y = 0.5.
const Points kType11Line = {{0.5, 1}, {0.5, 0}};
const Points kType13Line = {{0.25, 0.5}, {0.75, 0.5}};

template <class T>
std::vector<T> Cat(std::initializer_list<std::vector<T>> parts) {
  std::vector<T> all;
  for (const std::vector<T>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Pieces that many views share: a row of starting populations across the
// triangle and two with many heterozygotes; initial-population markers along
// the upper band, at its centre and low on the triangle; the two pure
// populations as stable equilibria.
const Starts kStartsAcross = {{0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0.5f}};
const Starts kStartsHigh = {{0.1f, 0.7f}, {0.2f, 0.7f}};
const Starts kStartsPositive = {{0.1f, 0.4f}, {0.25f, 0.5f}, {0.5f, 0.4f}, {0, 0.3f}, {0.7f, 0.3f}};
const Points kRedsUpper = {{0.4, 0.8}, {0.5, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}};
const Points kRedsLow = {{0.45, 0.3}, {0.55, 0.3}};
const Points kRedsRing = Cat({kRedsUpper, {{0.5, 0.5}}, kRedsLow});
const Points kPureEquilibria = {{0, 1}, {1, 1}};

// The starting populations of a view and the markers drawn before each of
// its paths.
struct View {
  Starts starts;
  Marks marks;
};

// Types outside 1..14 fall to default and give an empty view. The table is read when a view is
// run, for its starts, and again when each path is drawn, for its marks.
View ViewOf(RestrictionKind kind, int type) {
  View v;
  Marks& m = v.marks;
  const bool f = kind == kF;
  switch (type) {
    case 1:
      if (!f) {
        v.starts = {{0, 0.6207f},  {0, 0.6206f},  {0.1f, 0.4f},  {0.4f, 0.2f},
                    {0.5f, 0.5f},  {0.5f, 0.05f}, {0.3f, 0.02f}, {0, 0.5f},
                    {0.25f, 0.5f}, {0, 0.75f},    {0.35f, 0},    {0.6f, 0}};
        Reds(m, {{0.3, 0.6},
                 {0.5, 0.8},
                 {0.75, 0.5},
                 {0.525, 0.95},
                 {0.31, 0.98},
                 {0.25, 0.5},
                 {0.5, 0.5},
                 {0.375, 0.25},
                 {0.35, 1},
                 {0.6, 1}});
        Blues(m, kPureEquilibria);
        Greens(m, {{0.5, 1}});
        break;
      }
      // Under forbidden exclusion, type 1 shows the type 2 view: its starts and its markers.
      [[fallthrough]];
    case 2:
      v.starts = kStartsPositive;
      Reds(m, {{0.3, 0.6}, {0.5, 0.5}, {0.7, 0.6}, {0.15, 0.7}, {0.85, 0.7}});
      Blues(m, {{0.3, 1}, {0.5, 1}, {0.7, 1}, {0.15, 1}, {0.85, 1}});
      break;
    case 3:
      if (f) {
        v.starts = {{0.2147f, 0.5616f}, {0.2247f, 0.5616f}, {0.1f, 0.8f}, {0.4f, 0.2f},
                    {0.8f, 0.1f},       {0.1f, 0.7f},       {0.1f, 0.1f}, {0.2f, 0.7f},
                    {0.2f, 0},          {0.8f, 0}};
        Reds(m,
             {{0.5, 0.8}, {0.85, 0.9}, {0.45, 0.3}, {0.15, 0.9}, {0.55, 0.3}, {0.2, 1}, {0.8, 1}});
        Blues(m, {{0.25, 0.5}, {0.75, 0.5}});
        Greens(m, {{0.5, 0.4384}});
      } else {
        v.starts = Cat({kStartsAcross, {{0.25f, 0.5f}}, kStartsHigh});
        Reds(m, kRedsRing);
        Blues(m, {{0.25, 0.5}, {0.75, 0.5}});
      }
      break;
    case 4:
      // Under forbidden exclusion too: it shows the points and markers of
      // its sterile view with its own recurrence.
      v.starts = {{0.4f, 0.2f}, {0.1f, 0.8f}, {0.7f, 0.1f}, {0.2f, 0.1f}, {0, 0.7f}, {0.3f, 0.7f}};
      Reds(m, {{0.5, 0.8}, {0.5, 0.2}, {0.75, 0.9}, {0.25, 0.9}, {0.35, 0.3}, {0.65, 0.3}});
      Blues(m, {{0.5, 0.445}});
      break;
    case 5:
      v.starts = f ? Cat({kStartsAcross, {{0.25f, 0.5f}, {0.8f, 0.1f}, {0.1f, 0.7f}}})
                   : Cat({kStartsAcross, {{0.8f, 0.1f}}});
      Reds(m, Cat({kRedsUpper, {{0.5, 0.5}, {0.85, 0.9}}}));
      if (f) {
        Reds(m, {{0.45, 0.3}});
      } else {
        Line(m, kGrey, kType5Boundary);
      }
      Blues(m, {{0, 1}, {0.75, 0.5}});
      break;
    case 6:
      v.starts = {{0.3f, 0.2f}, {0.5f, 0.1f},  {0.6f, 0.2f}, {0.5f, 0.5f},
                  {0, 0.5f},    {0.25f, 0.5f}, {0.2f, 0.7f}};
      Reds(
          m,
          {{0.4, 0.8}, {0.55, 0.9}, {0.7, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.5}, {0.55, 0.3}});
      Blues(m, {{0, 1}});
      break;
    case 7:
      if (f) {
        v.starts = Cat({kStartsAcross, kStartsHigh});
        Reds(m, Cat({kRedsUpper, kRedsLow}));
      } else {
        v.starts = Cat({{{0.3f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0.5f}}, kStartsHigh});
        Reds(m, Cat({{{0.4, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}}, kRedsLow}));
      }
      Blues(m, kPureEquilibria);
      Greens(m, {{0.5, 0.5}}, 0.015);
      break;
    case 8:
      v.starts = {{0.1f, 0.1f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0.5f}, {0.1f, 0.8f}};
      Reds(m, {{0.15, 0.9}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.2}});
      Blues(m, {{0, 1}});
      break;
    case 9:
      if (f) {
        v.starts = Cat({kStartsAcross, {{0.1f, 0.7f}, {0.25f, 0.1f}, {0.75f, 0.1f}, {0.2f, 0.7f}}});
        Reds(m, Cat({kRedsUpper, {{0.45, 0.3}, {0.3, 0.9}, {0.8, 0.9}, {0.55, 0.3}}}));
        Blues(m, {{0.4, 0.523},
                  {0.5, 0.5},
                  {0.6, 0.523},
                  {0.75, 0.75},
                  {0.25, 0.75},
                  {0.45, 0.51},
                  {0.3, 0.59},
                  {0.8, 0.7},
                  {0.55, 0.52}});
      } else {
        v.starts = Cat({kStartsAcross, kStartsHigh});
        Reds(m, Cat({kRedsUpper, kRedsLow}));
        Blues(m, kPureEquilibria);
        Greens(m, {{0.5, 0.5}});
      }
      break;
    case 10:
      if (f) {
        v.starts = {{0.2f, 0.1f}, {0.7f, 0.1f}, {0.5f, 0.5f}, {0, 0.5f}, {0.4f, 0.2f}};
        Reds(m, {{0.25, 0.9}, {0.75, 0.9}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.8}});
        Blues(m, {{0.5, 0.333}}, 0.015);
      } else {
        v.starts =
            Cat({{{0.2f, 0.1f}, {0.4f, 0.2f}, {0.7f, 0.1f}, {0.4f, 0.6f}, {0, 0.6f}}, kStartsHigh});
        Reds(m, Cat({{{0.25, 0.9}, {0.5, 0.8}, {0.75, 0.9}, {0.7, 0.4}, {0.3, 0.4}}, kRedsLow}));
        Blues(m, {{0.5, 0.405586}});
      }
      break;
    case 11:
      // Two starts come first, so index 3 is (0.4, 0.2), the second start of kStartsAcross.
      v.starts =
          Cat({{{0.323f, 0.33f}, {0.343f, 0.33f}}, kStartsAcross, {{0.25f, 0.5f}}, kStartsHigh});
      // Under sterility (0.45, 0.1) takes the place of (0.4, 0.2).
      if (!f) v.starts[3] = {0.45f, 0.1f};
      if (f) {
        Reds(m, kRedsRing);
        Blues(m, kPureEquilibria);
        Blues(m, {{0.5, 0.67}}, 0.015);
      } else {
        Line(m, kGrey, kType11Line);
        Reds(m, Cat({{{0.5, 0.9}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.5}}, kRedsLow}));
        Blues(m, kPureEquilibria);
        Greens(m, {{0.5, 0.67}}, 0.015);
      }
      break;
    case 12:
      v.starts = {{0.3f, 0.2f},  {0.5f, 0.2f}, {0.5f, 0.5f},
                  {0.25f, 0.5f}, {0.2f, 0.7f}, {0.8f, 0.1f}};
      Reds(m, {{0.4, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.5, 0.5}, {0.55, 0.3}, {0.85, 0.9}});
      Blues(m, {{0.25, 0.5}});
      break;
    case 13:
      v.starts =
          Cat({{{0.1f, 0.1f}, {0.4f, 0.2f}, {0.8f, 0.1f}}, kStartsHigh, {{0, 0.7f}, {0.4f, 0.6f}}});
      if (f) Line(m, kEquilibriumBlue, kType13Line);
      for (const PlotPoint& p :
           Cat({{{0.15, 0.9}, {0.5, 0.8}, {0.85, 0.9}}, kRedsLow, {{0.35, 0.3}, {0.7, 0.4}}})) {
        // There are seven red markers. Under forbidden exclusion each one adds a blue circle at
        // the path's final p on y = 0.5, the line of kType13Line.
        Reds(m, {p});
        if (f) m.push_back({MarkKind::kCircleAtLastP, kEquilibriumBlue, 0, 0.5, 0.012, {}});
      }
      break;
    case 14:
      if (f) {
        v.starts = {{0.1f, 0.1f}, {0.5f, 0.2f}, {0.3f, 0.7f}, {0, 0.5f}};
        Reds(m, {{0.15, 0.9}, {0.6, 0.8}, {0.65, 0.3}, {0.25, 0.5}});
      } else {
        v.starts = Cat({kStartsAcross, {{0.25f, 0.5f}}, kStartsHigh});
        Reds(m, kRedsRing);
      }
      Blues(m, {{1, 1}});
      break;
    default:
      break;
  }
  return v;
}

void DrawMarks(PlotSurface& surface, const Marks& marks, const Genotypes& last) {
  for (const Mark& mark : marks) {
    switch (mark.kind) {
      case MarkKind::kCircle:
        // Circles are drawn at whatever draw width the surface has; only polylines set the width
        // to 1.
        surface.DrawCircle(mark.x, mark.y, mark.r, mark.colour);
        break;
      case MarkKind::kCircleAtLastP:
        surface.DrawCircle(last.D + last.H / 2, mark.y, mark.r, mark.colour);
        break;
      case MarkKind::kPolyline:
        surface.SetDrawWidth(1);
        // A two-point mark is a single line. A longer one starts at its first point and runs
        // through the rest.
        if (mark.points.size() == 2) {
          surface.DrawLine(mark.points[0].x, mark.points[0].y, mark.points[1].x, mark.points[1].y,
                           mark.colour);
        } else {
          surface.MoveTo(mark.points[0].x, mark.points[0].y);
          surface.DrawPolyline(std::span<const PlotPoint>(mark.points).subspan(1), mark.colour);
        }
        break;
    }
  }
}

void DrawExtraLine(PlotSurface& surface, Rgb colour, const Points& points) {
  Marks marks;
  Line(marks, colour, points);
  // The last-population argument is read only by kCircleAtLastP marks, which a lone polyline never
  // has.
  DrawMarks(surface, marks, {});
}

}  // namespace

EquilibriumPath RunEquilibriumPath(AssortativeState& state, RestrictionKind kind, int type,
                                   double d0, double h0, int n) {
  // n is clamped to 0..size - 2 so that the highest entry written, n + 1, fits the history.
  // Example: with 202 entries, a request of 200 stays 200.
  EquilibriumPath path{kind,
                       type,
                       std::clamp(n, 0, static_cast<int>(state.EquilibriumHistoryAA.size()) - 2),
                       {},
                       false};
  state.EquilibriumHistoryAA[0] = d0;
  state.EquilibriumHistoryAa[0] = h0;
  path.populations.push_back({d0, h0});
  // The path holds up to n + 2 populations, entries 0..n + 1. The loop stops early when the
  // recurrence gives no next generation, and later history entries then stay as an earlier path
  // wrote them.
  for (int i = 1; i <= path.n + 1; ++i) {
    const Genotypes& current = path.populations.back();
    const std::optional<Genotypes> next =
        NextRestrictedGeneration(kind, type, current.D, current.H);
    if (!next) break;
    const auto at = static_cast<std::size_t>(i);
    state.EquilibriumHistoryAA[at] = next->D;
    state.EquilibriumHistoryAa[at] = next->H;
    path.populations.push_back(*next);
  }
  return path;
}

EquilibriumView RunEquilibriumView(AssortativeState& state, RestrictionKind kind, int type) {
  EquilibriumView view{kind, type, {}};
  // Types outside 1..kRestrictedModelCount give a view with no paths, which EquilibriumViewTable
  // turns into an empty table.
  if (type < 1 || type > kRestrictedModelCount) return view;
  auto run = [&](RestrictionKind k, int t, Start s, int n = kGenerations) {
    view.paths.push_back(RunEquilibriumPath(state, k, t, s.d, s.h, n));
  };

  // Forbidden type 2 is a fixed sequence of ten paths that mixes the type 1 and type 2 recurrences
  // and repeats some starts. Each path is drawn with its own type's marks, and for type 1 under
  // forbidden exclusion those are type 2's.
  if (type == 2 && kind == kF) {
    for (Start s : {Start{0.1f, 0.4f}, Start{0.25f, 0.5f}, Start{0.1f, 0.4f}, Start{0.25f, 0.5f},
                    Start{0.5f, 0.4f}}) {
      run(kF, 2, s);
    }
    run(kF, 1, {0, 0.3f});
    // The rest of the sequence is drawn over a grey foreground.
    run(kF, 1, {0.7f, 0.3f});
    // The flag sits on the seventh of the ten paths. DrawEquilibriumView sets the colour on
    // reaching it and does not set it back.
    view.paths.back().grey = true;
    run(kF, 2, {0.5f, 0.4f});
    run(kF, 1, {0, 0.3f});
    run(kF, 1, {0.7f, 0.3f});
    return view;
  }

  const Starts starts = ViewOf(kind, type).starts;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // The view of type 13 under forbidden exclusion follows its paths briefly.
    const bool brief = type == 13 && kind == kF;
    // Example: here the first path runs 20 generations and every later one 10, while other views
    // request 200 each.
    run(kind, type, starts[i], !brief ? kGenerations : i == 0 ? 20 : 10);
  }
  return view;
}

void DrawEquilibriumView(PlotSurface& surface, const EquilibriumView& view, bool link) {
  const bool f = view.kind == kF;
  // The type 13 line goes under the paths under forbidden exclusion and over them under sterility.
  // The type 5 and type 11 lines always go over.
  if (view.type == 13 && f) DrawExtraLine(surface, kEquilibriumBlue, kType13Line);
  for (const EquilibriumPath& path : view.paths) {
    if (path.grey) surface.SetForeColor(kGrey);
    DrawEquilibriumPath(surface, path, link);
  }
  if (view.type == 5 && f) DrawExtraLine(surface, kGrey, kType5Boundary);
  // This line is drawn for both kinds. Under sterility, ViewOf's marks also draw it with every
  // path.
  if (view.type == 11) DrawExtraLine(surface, kGrey, kType11Line);
  if (view.type == 13 && !f) DrawExtraLine(surface, kEquilibriumBlue, kType13Line);
}

void DrawEquilibriumPath(PlotSurface& surface, const EquilibriumPath& path, bool link) {
  // The marks come first so the trajectory lies over them. A path from RunEquilibriumPath always
  // holds at least its start, so back() has an element.
  DrawMarks(surface, ViewOf(path.kind, path.type).marks, path.populations.back());
  PlotEquilibriumTrajectory(surface, path, link);
}

void PlotEquilibriumTrajectory(PlotSurface& surface, const EquilibriumPath& path, bool link) {
  const std::vector<Genotypes>& at = path.populations;
  // There are at most 200 dots, generations 0..min(199, n). Example: a full run with n = 200 holds
  // 202 populations; the dots go to 199 and the last link reaches 200, so entries 200 and 201 get
  // no dot.
  const std::size_t m = static_cast<std::size_t>(std::min(199, path.n));
  for (std::size_t i = 0; i <= m && i < at.size(); ++i) {
    const PlotPoint here = TrianglePosition(at[i].D, at[i].H);
    surface.SetDrawWidth(3);
    surface.DrawPoint(here.x, here.y, kEquilibriumRed);
    surface.SetDrawWidth(1);
    // A link needs a next population, so a path that stopped early ends on a dot.
    if (link && i + 1 < at.size()) {
      const PlotPoint next = TrianglePosition(at[i + 1].D, at[i + 1].H);
      surface.DrawLine(here.x, here.y, next.x, next.y, kEquilibriumRed);
    }
  }
}

DataTable EquilibriumViewTable(const EquilibriumView& view) {
  // A default-constructed table stands for a view with no paths.
  if (view.paths.empty()) return {};
  DataTable table({"path", "gen.", "d", "h"});
  std::int64_t number = 0;
  for (const EquilibriumPath& path : view.paths) {
    ++number;
    // This uses the same bound as PlotEquilibriumTrajectory, so the rows match the dots. Paths are
    // numbered from 1.
    const std::size_t m = static_cast<std::size_t>(std::min(199, path.n));
    for (std::size_t i = 0; i <= m && i < path.populations.size(); ++i) {
      table.AddRow(
          {number, static_cast<std::int64_t>(i), path.populations[i].D, path.populations[i].H});
    }
  }
  return table;
}

void DrawEquilibriumTriangle(PlotSurface& surface) {
  // This matches DrawRestrictedTriangle: width 1, then the shared genotype triangle.
  surface.SetDrawWidth(1);
  DrawGenotypeTriangle(surface);
}

}  // namespace maravel
