#pragma once

#include "assortative/assortative.h"
#include "common/plot_surface.h"

namespace maravel {

// Where a mating model drives populations: each view runs its model from a
// fixed set of starting populations (200 generations unless it says
// otherwise) and draws every path on the genotype triangle with the model's
// hand-placed markers: red initial populations, blue stable and green
// unstable equilibria.

inline constexpr Rgb kEquilibriumRed{255, 0, 0};
inline constexpr Rgb kEquilibriumBlue{0, 0, 255};
inline constexpr Rgb kEquilibriumGreen{0, 255, 0};

// The whole picture of one model. `link` joins consecutive points of a path.
void ShowEquilibriumView(PlotSurface& surface, AssortativeState& state, RestrictionKind kind,
                         int type, bool link);

// n + 1 generations of the model from (d0, h0) into the equilibrium history,
// then the markers of the view (kind, type) and the path. Returns the last
// generation computed.
Genotypes IterateEquilibriumRun(PlotSurface& surface, AssortativeState& state, RestrictionKind kind,
                                int type, double d0, double h0, int n, RestrictionKind marker_kind,
                                int marker_type, bool link);

// Red points of generations 0..min(199, n) (width 3), each joined to the
// next when `link` is set. `last` is the last generation the history holds.
void PlotEquilibriumTrajectory(PlotSurface& surface, const AssortativeState& state, int n, int last,
                               bool link);

// Outline in the foreground colour at width 1, then the grey parabola.
void DrawEquilibriumTriangle(PlotSurface& surface);

}  // namespace maravel
