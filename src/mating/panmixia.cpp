/*
 * Draws the panmixia triangle and its marks, and formats the frequencies, table and pointer text
 * shared by the panmixia and inbreeding windows. Each composition is placed at x = p and y = 1 -
 * H, so the Hardy-Weinberg point for p sits at y = 1 - 2pq.
 */
#include "mating/panmixia.h"

#include "common/genotype_triangle.h"
#include "report/number_format.h"

namespace maravel {

void SetPanmixiaScale(PlotSurface& triangle) {
  triangle.SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                        kTriangleScaleSize);
}

void DrawPanmixiaTriangle(PlotSurface& triangle) {
  triangle.SetDrawWidth(1);
  DrawGenotypeTriangle(triangle);
}

void PlotInitialGenotypes(PlotSurface& triangle, double p, double heterozygous) {
  triangle.SetDrawWidth(3);
  triangle.DrawPoint(p, 1 - heterozygous, kInitialGenotypesRed);
  // The draw width is set back to 1 so later lines, such as the one PlotPanmicticGenotypes draws,
  // stay thin.
  triangle.SetDrawWidth(1);
}

void PlotPanmicticGenotypes(PlotSurface& triangle, double p, double heterozygous) {
  // Worked: p = 0.3 gives 2pq = 0.42 and y = 0.58; a typed H of 0.2 puts the red dot at y = 0.8,
  // so the line runs from 0.8 up to 0.58.
  const double panmictic_y = 1 - (1 - p) * (2 * p);
  triangle.SetDrawWidth(3);
  triangle.DrawPoint(p, panmictic_y, kPanmicticGenotypesBlue);
  triangle.SetDrawWidth(1);
  triangle.DrawLine(p, 1 - heterozygous, p, panmictic_y);
}

std::array<std::string, 10> ShowPanmixiaFrequencies(double dominant, double heterozygous,
                                                    char decimal) {
  // p is recovered as D + H/2, and the panmictic half uses p alone.
  const double p = dominant + heterozygous / 2;
  const auto f = [decimal](double v) { return FormatNumber(v, "0.0000", decimal); };
  return {f(dominant), f(heterozygous),      f(1 - dominant - heterozygous), f(p), f(1 - p),
          f(p * p),    f((1 - p) * (2 * p)), f((1 - p) * (1 - p)),           f(p), f(1 - p)};
}

DataTable PanmixiaTable(double dominant, double heterozygous) {
  const double p = dominant + heterozygous / 2;
  DataTable table({"Frequencies", "P(AA)", "P(Aa)", "P(aa)", "p", "q"});
  table.AddRow(
      {std::string("Initial"), dominant, heterozygous, 1 - dominant - heterozygous, p, 1 - p});
  table.AddRow({std::string("Panmixia"), p * p, (1 - p) * (2 * p), (1 - p) * (1 - p), p, 1 - p});
  return table;
}

std::string PanmixiaPointerText(double x, char decimal) {
  const float p = static_cast<float>(x);
  const float q = static_cast<float>(1 - x);
  return NumberText(p, decimal) + " " + NumberText(q, decimal);
}

}  // namespace maravel
