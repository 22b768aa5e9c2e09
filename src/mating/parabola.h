#pragma once

#include "common/plot_surface.h"
#include "report/data_table.h"

namespace maravel {

// De Finetti's parabola: how a genotype composition is read off the triangle.
// The static triangle and the key figure are drawn once; each press on the
// interactive surface replaces the previous construction.

// User scales of the static triangle, the interactive surface and the key.
void SetParabolaScales(PlotSurface& triangle, PlotSurface& anim, PlotSurface& key);

// Triangle and parabola on the static surface, then the key figure.
void DrawParabolaDiagram(PlotSurface& triangle, PlotSurface& key);

// The key: a triangle with an example point, its three distances in colour
// and the two scales d, h/2, h/2, r and p, q below the base.
void DrawParabolaKey(PlotSurface& key);

// A press read as a composition, in single precision: H = 1 - y,
// D = x - H/2, R = 1 - D - H.
struct ParabolaPress {
  float x = 0;
  float y = 0;
  float dominant = 0;
  float heterozygous = 0;
  float recessive = 0;
  // D and R within [0, 1]; H is not tested, so presses just below the base count.
  bool inside = false;
};
ParabolaPress ReadParabolaPress(double x, double y);

// What the two triangles show ("Copy data"): the Hardy-Weinberg compositions
// at p = 0, 0.001, ... 1; the composition of a press inside the triangle (no
// rows for one outside).
DataTable HardyWeinbergTable();
DataTable ParabolaPressTable(double x, double y);

// Clears the interactive surface, redraws the triangle and parabola and, for a
// press inside the triangle, draws the construction with its "0.####" texts.
void DrawParabolaConstruction(PlotSurface& anim, double x, double y, char decimal = '.');

}  // namespace maravel
