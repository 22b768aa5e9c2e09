#pragma once

#include <string>

#include "assortative/assortative_state.h"
#include "common/plot_surface.h"

namespace maravel {

// The Cartesian view of the shared history: p, P(AA), P(Aa) and P(aa) against
// generations 0..G, generation i at x = i / G and a frequency f at y = 1 - f.
inline constexpr double kCartesianScaleLeft = -0.16;
inline constexpr double kCartesianScaleTop = -0.05;
inline constexpr double kCartesianScaleWidth = 1.314;
inline constexpr double kCartesianScaleHeight = 1.185;

// The four curves, then the axes. With G = 0 there is no width to spread
// generations over: generation 0 is shown as a dot of each colour at x = 0.
void PlotAssortCartesian(PlotSurface& surface, const AssortativeState& state);

// Axes, eleven ticks on each, G at the right end, "0" and "1" on the left.
void DrawAssortCartesianAxes(PlotSurface& surface, double generations);

// The pointer read-out: 1 - y, or "Out of graph boundaries" left of or below the axes.
std::string AssortCartesianPointerText(double x, double y, char decimal);

}  // namespace maravel
