#pragma once

#include <array>
#include <string>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"
#include "selection/selection_state.h"

namespace maravel {

// The two companion views of the selection window: the post-selection
// frequencies against generations, and delta q as a function of q.

inline constexpr Rgb kCartesianAAColor{255, 0, 0};
inline constexpr Rgb kCartesianAaColor{0, 255, 0};
inline constexpr Rgb kCartesianaaColor{0, 0, 255};
inline constexpr Rgb kStableColor{0, 0, 255};
inline constexpr Rgb kUnstableColor{255, 0, 0};

inline constexpr const char* kOutOfGraphText = "Out of graph boundaries";
inline constexpr const char* kDeltaQMeanFitnessMessage =
    "The mean fitness is zero or negative for some value of q, so the Delta q graph cannot be "
    "drawn.";

// pct_cartesian: x from -0.16 to 1.154, y from -0.05 to 1.10.
void SetCartesianScale(PlotSurface& surface);
// Draws nothing when there is no run to show.
void DrawSelectionCartesian(const SelectionRun& run, PlotSurface& surface);
std::string CartesianToolTip(double x, double y, char decimal);
// What it shows ("Copy data"): p, P(AA), P(Aa) and P(aa) after selection,
// generations 0 .. N; empty when it draws nothing.
DataTable SelectionCartesianTable(const SelectionRun& run);

// pct_delta of frm_deltaq: x from -0.1 to 1.111, y from 0 to 0.7.
void SetDeltaQScale(PlotSurface& surface);
double DeltaQ(const std::array<float, 3>& w, double q);
// True when the mean fitness w1 p^2 + 2 w2 p q + w3 q^2 stays above zero for
// every q in [0, 1], so delta q can be drawn over the whole range.
bool DeltaQDrawable(const std::array<float, 3>& w);

struct DeltaQExtremes {
  double max = 0;
  double min = 0;
};
DeltaQExtremes DeltaQExtremesOf(const std::array<float, 3>& w);

// The view is drawn only for fitnesses whose mean fitness stays above zero;
// others are refused with a warning that blames no box.
[[nodiscard]] Refusals CheckDeltaQ(const std::array<float, 3>& w);
// Draws the view of fitnesses CheckDeltaQ accepts; others draw nothing. Its
// equilibrium marks: with heterozygote advantage q = 0 and 1 unstable and the
// interior point stable; with heterozygote disadvantage q = 0 and 1 stable
// and the interior point unstable, captioned with its q.
void DrawDeltaQ(const std::array<float, 3>& w, PlotSurface& surface, char decimal);
// The points it draws ("Copy data"): delta q at q = 0, 0.0001, ... 1; empty for
// fitnesses it does not draw.
DataTable DeltaQTable(const std::array<float, 3>& w);
std::string DeltaQToolTip(double x, double y, double scale_height, char decimal);

}  // namespace maravel
