#pragma once

#include <array>
#include <string>

#include "common/plot_surface.h"
#include "report/data_table.h"

namespace maravel {

// One generation of random mating at an autosomal locus, shown on the genotype
// triangle of the panmixia window. The window keeps no state of its own: each
// accepted composition is drawn over the earlier ones.

inline constexpr Rgb kInitialGenotypesRed{255, 0, 0};
inline constexpr Rgb kPanmicticGenotypesBlue{0, 0, 255};

// Sets the triangle's user scale. The window calls it once, when it builds
// the surface.
void SetPanmixiaScale(PlotSurface& triangle);

// Triangle in black at draw width 1, then the Hardy-Weinberg parabola.
void DrawPanmixiaTriangle(PlotSurface& triangle);

// A red dot, three pixels wide, at the typed composition (p, 1 - H).
void PlotInitialGenotypes(PlotSurface& triangle, double p, double heterozygous);

// A blue dot at the Hardy-Weinberg composition with allele frequency p and the
// vertical line to it from the typed composition.
void PlotPanmicticGenotypes(PlotSurface& triangle, double p, double heterozygous);

// The ten result labels, lbl_value1 .. lbl_value10, each "0.0000": P(AA),
// P(Aa), P(aa), p, q of the typed composition, then p2, 2pq, q2, p, q.
std::array<std::string, 10> ShowPanmixiaFrequencies(double dominant, double heterozygous,
                                                    char decimal = '.');

// What the triangle shows of a composition ("Copy data"): P(AA), P(Aa),
// P(aa), p and q of the typed composition and of its panmictic one.
DataTable PanmixiaTable(double dominant, double heterozygous);

// The pointer read-out over the triangle: x and 1 - x, read as p and q.
std::string PanmixiaPointerText(double x, char decimal = '.');

}  // namespace maravel
