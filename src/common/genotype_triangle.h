#pragma once

#include "common/plot_surface.h"

namespace maravel {

// The genotype triangle: a composition with P(AA) = D and P(Aa) = H sits at
// x = D + H/2 (its allele frequency p) and y = 1 - H, so the base y = 1 holds
// the compositions without heterozygotes and the apex (0.5, 0) is all Aa.
// Surfaces that show it use x and y from -0.05 to 1.05 unless they say otherwise.
inline constexpr double kTriangleScaleLeft = -0.05;
inline constexpr double kTriangleScaleTop = -0.05;
inline constexpr double kTriangleScaleSize = 1.1;

// The grey of the Hardy-Weinberg parabola.
inline constexpr Rgb kParabolaGrey{100, 100, 100};

inline PlotPoint TrianglePosition(double dominant, double heterozygous) {
  return {dominant + heterozygous / 2, 1 - heterozygous};
}

// Height of the Hardy-Weinberg composition with allele frequency p: y = 1 - 2pq.
inline double ParabolaY(double p) { return 1 - (1 - p) * (2 * p); }

// The three sides, (0, 1)-(1, 1), (0, 1)-(0.5, 0), (0.5, 0)-(1, 1), in the
// foreground colour and the current draw width.
void DrawTriangleOutline(PlotSurface& surface);

// The Hardy-Weinberg parabola as 1000 grey points, x = 0, 0.001, ... while
// x <= 1 (the running sum passes 1 after about 0.999).
void DrawHardyWeinbergParabola(PlotSurface& surface);

// Outline, then parabola.
void DrawGenotypeTriangle(PlotSurface& surface);

}  // namespace maravel
