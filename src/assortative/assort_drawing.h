#pragma once

#include <array>
#include <optional>
#include <string>

#include "assortative/assortative.h"
#include "common/plot_surface.h"
#include "report/data_table.h"

namespace maravel {

// The mating matrix: a 3 x 3 grid of circles on a surface scaled 0..100
// across and 0..90.5 down. Circle k (1..9) sits in column (k - 1) / 3 and row
// (k - 1) % 3, both in the order AA, Aa, aa, and stands for the mating of the
// column genotype with the row genotype; filled means allowed (fertile).
inline constexpr double kMatrixScaleWidth = 100;
inline constexpr double kMatrixScaleHeight = 90.5;

// Index 1..9 are the circles; element 0 is unused.
using MatingMarks = std::array<bool, 10>;
MatingMarks AllFilledMarks();

struct MatrixRect {
  double left, top, right, bottom;
};
// The square each circle is drawn in, in matrix units.
MatrixRect MatingCircleBounds(int circle);

// The circle whose square strictly contains (x, y), or nullopt.
std::optional<int> MatingCircleAt(double x, double y);

// Toggles circle 1, 5 or 9 alone, or both circles of an unlike pair.
void ToggleMatingCircle(MatingMarks& marks, int circle);

// The allowed mating types the marks stand for: an unlike pair is allowed
// unless both of its circles are empty.
AllowedMatings ReadMatingCircles(const MatingMarks& marks);

// The marks that show an allowed set.
MatingMarks MarksOfMatings(const AllowedMatings& allowed);

// Grid lines and the genotype captions along the top and down the left.
void DrawMatingMatrixGrid(PlotSurface& surface);

// The genotype triangle of the assortative windows: outline in the foreground
// colour at draw width 1, then the grey Hardy-Weinberg parabola.
void DrawRestrictedTriangle(PlotSurface& surface);

// P(AA), P(Aa), P(aa), p and q as the result labels show them ("0.0000").
std::array<std::string, 5> ShowRestrictedFrequencies(double d, double h, char decimal);

// Generations 1..G of the shared history as red dots (width 3); when `link`
// is set each is joined by a red line to the next, the last to G + 1.
void PlotRestrictedTrajectory(PlotSurface& surface, const AssortativeState& state, bool link);

// The report of the shared history: the group, G, and generations 0..G.
std::string AssortReport(const AssortativeState& state, char decimal);
// Its table: p, d, h and r of generations 0..G; the Cartesian view shows the
// same. The triangle shows generations 1..G of it.
DataTable AssortTable(const AssortativeState& state);
DataTable AssortTrajectoryTable(const AssortativeState& state);
// The matrix as it is marked: 1 for a filled circle, 0 for an empty one, the
// row genotype first.
DataTable MatingMatrixTable(const MatingMarks& marks);

}  // namespace maravel
