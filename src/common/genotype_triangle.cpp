#include "common/genotype_triangle.h"

namespace maravel {

void DrawTriangleOutline(PlotSurface& surface) {
  surface.DrawLine(0, 1, 1, 1);
  surface.DrawLine(0, 1, 0.5, 0);
  surface.DrawLine(0.5, 0, 1, 1);
}

void DrawHardyWeinbergParabola(PlotSurface& surface) {
  // A running sum: its rounding is what stops the loop after 1000 points.
  for (double x = 0; x <= 1; x += 0.001) {
    surface.DrawPoint(x, ParabolaY(x), kParabolaGrey);
  }
}

void DrawGenotypeTriangle(PlotSurface& surface) {
  DrawTriangleOutline(surface);
  DrawHardyWeinbergParabola(surface);
}

}  // namespace maravel
