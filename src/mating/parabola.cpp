/*
 * Draws the De Finetti diagram on three surfaces and reads presses on the interactive one as
 * genotype compositions. The static triangle and the key are drawn once. ReadParabolaPress turns a
 * point into D, H and R in single precision, and both ParabolaPressTable and
 * DrawParabolaConstruction use its inside flag to decide whether anything is shown.
 */
#include "mating/parabola.h"

#include <string_view>

#include "common/genotype_triangle.h"
#include "report/number_format.h"

namespace maravel {

namespace {

void PrintAt(PlotSurface& plot, double x, double y, std::string_view text) {
  plot.MoveTo(x, y);
  plot.PrintText(text);
}

}  // namespace

void SetParabolaScales(PlotSurface& triangle, PlotSurface& anim, PlotSurface& key) {
  triangle.SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                        kTriangleScaleSize);
  anim.SetUserScale(-0.05, -0.05, 1.1, 1.123);
  key.SetUserScale(-0.05, -0.05, 1.1, 1.45);
}

void DrawParabolaDiagram(PlotSurface& triangle, PlotSurface& key) {
  DrawGenotypeTriangle(triangle);
  DrawParabolaKey(key);
}

void DrawParabolaKey(PlotSurface& key) {
  DrawTriangleOutline(key);

  // The example point sits at (0.5, 0.65): red runs from it down to the base at y = 1, green and
  // blue run left and right from it, and the two slanted lines reach the base at the ticks 0.35
  // and 0.65.
  key.DrawLine(0.5, 0.65, 0.5, 1, Rgb{255, 0, 0});
  key.DrawLine(0.18, 0.65, 0.5, 0.65, Rgb{0, 255, 0});
  key.DrawLine(0.82, 0.65, 0.5, 0.65, Rgb{0, 0, 255});
  key.DrawLine(0.5, 0.65, 0.35, 1);
  key.DrawLine(0.5, 0.65, 0.65, 1);

  key.DrawLine(0, 1.05, 1, 1.05);
  for (double x : {0.5, 0.0, 1.0, 0.65, 0.35}) key.DrawLine(x, 1.04, x, 1.07);
  PrintAt(key, 0.15, 1.07, "d");
  PrintAt(key, 0.39, 1.07, "h / 2");
  PrintAt(key, 0.55, 1.07, "h / 2");
  PrintAt(key, 0.8, 1.07, "r");

  key.DrawLine(0, 1.15, 1, 1.15);
  for (double x : {0.0, 1.0, 0.5}) key.DrawLine(x, 1.135, x, 1.165);
  PrintAt(key, 0.25, 1.16, "p");
  PrintAt(key, 0.75, 1.16, "q");
}

ParabolaPress ReadParabolaPress(double x, double y) {
  ParabolaPress press;
  press.x = static_cast<float>(x);
  press.y = static_cast<float>(y);
  // Worked: a press at (0.6, 0.8) gives H = 0.2, D = 0.6 - 0.1 = 0.5 and R = 1 - 0.5 - 0.2 = 0.3,
  // which is inside.
  press.heterozygous = 1.0f - press.y;
  press.dominant = press.x - (1.0f - press.y) / 2.0f;
  press.recessive = (1.0f - press.dominant) - press.heterozygous;
  press.inside =
      press.dominant >= 0 && press.dominant <= 1 && press.recessive >= 0 && press.recessive <= 1;
  return press;
}

DataTable HardyWeinbergTable() {
  DataTable table({"p", "P(AA)", "P(Aa)", "P(aa)"});
  // This gives 1001 rows, k = 0 to 1000, so p steps by 0.001 from 0 to 1 inclusive.
  for (int k = 0; k <= 1000; ++k) {
    const double p = k / 1000.0;
    table.AddRow({p, p * p, (1 - p) * (2 * p), (1 - p) * (1 - p)});
  }
  return table;
}

DataTable ParabolaPressTable(double x, double y) {
  const ParabolaPress press = ReadParabolaPress(x, y);
  if (!press.inside) return {};
  DataTable table({"p", "P(AA)", "P(Aa)", "P(aa)"});
  table.AddRow({press.x, press.dominant, press.heterozygous, press.recessive});
  return table;
}

void DrawParabolaConstruction(PlotSurface& anim, double x, double y, char decimal) {
  // The surface is cleared and redrawn first, so a press outside still wipes the previous
  // construction.
  anim.ClearSurface();
  DrawGenotypeTriangle(anim);

  const ParabolaPress press = ReadParabolaPress(x, y);
  if (!press.inside) return;

  const double px = press.x;
  const double py = press.y;
  const double d = press.dominant;
  const double r = press.recessive;
  const auto fmt = [decimal](float v) { return FormatNumber(v, "0.####", decimal); };

  anim.SetDrawWidth(1);
  anim.DrawPoint(px, py);
  anim.DrawLine(px, py, px, 1);
  // The horizontal lines have lengths D to the left and R to the right, and the slanted ones end
  // on the base at x = D and x = 1 - R. For the press (0.6, 0.8), the base splits into 0.5, 0.1,
  // 0.1 and 0.3, like d, h/2, h/2 and r in the key.
  anim.DrawLine(px, py, px - d, py);
  anim.DrawLine(px, py, px + r, py);
  anim.DrawLine(px, py, d, 1);
  anim.DrawLine(px, py, 1 - r, 1);

  PrintAt(anim, d / 2, 1.01, fmt(press.x));
  anim.DrawLine(0, 1.02, d / 2 - 0.02, 1.02);
  anim.DrawLine(d / 2 + 0.1, 1.02, px, 1.02);
  PrintAt(anim, px + 0.05, py + 0.05, fmt(press.heterozygous));
  PrintAt(anim, px - d / 2, py - 0.05, fmt(press.dominant));
  PrintAt(anim, px + r / 2, py - 0.05, fmt(press.recessive));
}

}  // namespace maravel
