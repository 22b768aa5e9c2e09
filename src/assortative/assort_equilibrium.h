#pragma once

#include <vector>

#include "assortative/assortative.h"
#include "common/plot_surface.h"
#include "report/data_table.h"

namespace maravel {

// Where a mating model drives populations: each view runs its model from a
// fixed set of starting populations (200 generations unless it says
// otherwise) and draws every path on the genotype triangle with the model's
// hand-placed markers: red initial populations, blue stable and green
// unstable equilibria.

inline constexpr Rgb kEquilibriumRed{255, 0, 0};
inline constexpr Rgb kEquilibriumBlue{0, 0, 255};
inline constexpr Rgb kEquilibriumGreen{0, 255, 0};

// One path of a view: the model it follows (whose markers are drawn before
// it), the generations asked for, and the populations from generation 0 as
// far as the model defines them (at most n + 2).
struct EquilibriumPath {
  RestrictionKind kind = RestrictionKind::kForbidden;
  int type = 0;
  int n = 0;
  std::vector<Genotypes> populations;
  // The foreground turns grey before this path is drawn.
  bool grey = false;
};

// The paths of one model's view, in the order they are drawn.
struct EquilibriumView {
  RestrictionKind kind = RestrictionKind::kForbidden;
  int type = 0;
  std::vector<EquilibriumPath> paths;
};

// n + 1 generations of the model from (d0, h0) into the equilibrium history;
// a population the model leaves without offspring ends the path there.
EquilibriumPath RunEquilibriumPath(AssortativeState& state, RestrictionKind kind, int type,
                                   double d0, double h0, int n);

// Every path of the view of (kind, type) in turn, so that the equilibrium
// history ends as the last one leaves it. No paths for a type outside 1..14.
EquilibriumView RunEquilibriumView(AssortativeState& state, RestrictionKind kind, int type);

// The whole picture of a view: each path after its model's markers, and the
// view's extra lines. `link` joins consecutive points of a path.
void DrawEquilibriumView(PlotSurface& surface, const EquilibriumView& view, bool link);

// The markers of the path's model, then the path.
void DrawEquilibriumPath(PlotSurface& surface, const EquilibriumPath& path, bool link);

// Red points of generations 0..min(199, n) (width 3), each joined to the
// next when `link` is set.
void PlotEquilibriumTrajectory(PlotSurface& surface, const EquilibriumPath& path, bool link);

// The points the view draws ("Copy data"): d and h of each path's generations
// 0..min(199, n), the paths numbered from 1 in drawing order.
DataTable EquilibriumViewTable(const EquilibriumView& view);

// Outline in the foreground colour at width 1, then the grey parabola.
void DrawEquilibriumTriangle(PlotSurface& surface);

}  // namespace maravel
