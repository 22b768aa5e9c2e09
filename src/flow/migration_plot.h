#pragma once

#include <array>
#include <span>
#include <string>

#include "common/plot_surface.h"
#include "report/data_table.h"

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

// Two frequency paths, generation 0 .. G, drawn generation by generation: for
// each t the first path's segment and then the second's, each from t back to
// t - 1, so that where the paths meet each colour covers the other's joints as
// the run goes (nothing when G = 0).
void DrawFrequencyPaths(PlotSurface& surface, int generations, std::span<const double> first,
                        Rgb first_color, std::span<const double> second, Rgb second_color);

// The two paths as a table, which is both what a report lists and what the
// plot shows of its last run: generation, then each path's p, generations 0 ..
// G as far as both paths reach.
DataTable FrequencyPathsTable(std::string first_name, std::span<const double> first,
                              std::string second_name, std::span<const double> second,
                              int generations);

// The pointer read-out: 1 - y in single precision, or the out-of-bounds text.
std::string MigrationPointerText(double x, double y);

// p, P(AA), P(Aa), P(aa) with the pattern "0.0000".
std::array<std::string, 4> MigrationGenotypeTexts(double p, char decimal = '.');

}  // namespace maravel
