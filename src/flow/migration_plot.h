#pragma once

#include <array>
#include <span>
#include <string>

#include "common/plot_surface.h"

namespace maravel {

// The frame every gene-flow plot is drawn in: generation t of G at x = t / G,
// frequency p at y = 1 - p. The island models caption it with G and "0"; the
// general gene-flow window shifts its generation ticks one step right and
// writes its own captions after the run.
enum class MigrationFrameKind { kIsland, kGeneFlow };

inline constexpr Rgb kFlowRed{255, 0, 0};
inline constexpr Rgb kFlowBlue{0, 0, 255};

// Design scales: x -0.05 .. 1.05; y -0.05 .. 1.102 (island models) or 1.08 (gene flow).
void SetMigrationScale(PlotSurface& surface, MigrationFrameKind kind);

void DrawMigrationFrame(PlotSurface& surface, MigrationFrameKind kind, int generations);

// One frequency path, generation 0 .. G, as a single polyline (nothing when G = 0).
void DrawFrequencyPath(PlotSurface& surface, std::span<const double> frequency, int generations,
                       Rgb color);

// The pointer read-out: 1 - y in single precision, or the out-of-bounds text.
std::string MigrationPointerText(double x, double y);

// p, P(AA), P(Aa), P(aa) with the pattern "0.0000".
std::array<std::string, 4> MigrationGenotypeTexts(double p, char decimal = '.');

}  // namespace maravel
