#pragma once

#include <array>
#include <string>

#include "common/plot_surface.h"
#include "drift/drift_state.h"
#include "report/data_table.h"

namespace maravel {

// pct_drift shows the paths with y = 1 - p over x = generations; its user
// scale is left -10, top -0.05, height 1.1 and a width that follows G.
// pct_aux2 shows the histogram of final frequencies on a fixed scale.

// G + 20 when G > 99, else 120: short runs are stretched to 100 plot units.
double DriftPlotWidth(int generations);
// (width - 20) / G in single precision.
float DriftGenerationStep(int generations);
// Sets the user scale of pct_drift for a run of G generations; returns the step.
float SetDriftPlotScale(PlotSurface& pct_drift, int generations);
// The fixed user scale of pct_aux2: left -1.5, top -1.5, width and height 13.
void SetHistogramScale(PlotSurface& pct_aux2);

// Axes, grid and ticks of pct_drift at its current width, and the frame and
// grid of pct_aux2. Nothing is erased: runs accumulate on the plot.
void DrawDriftAxes(PlotSurface& pct_drift, PlotSurface& pct_aux2);
// "Generations" at (90, 1) and "p" at (-5, 0).
void PrintDriftAxisLabels(PlotSurface& pct_drift);

// Every population's path of the last run, in population order, in black.
void PlotDriftPaths(const DriftState& state, PlotSurface& pct_drift);
// The paths of `count` populations from `first_population` on, as
// PlotDriftPaths draws them: drawing consecutive ranges draws the same.
void PlotDriftPaths(const DriftState& state, PlotSurface& pct_drift, int first_population,
                    int count);
// How many populations' final p lies in (k/10, (k+1)/10], p = 0 counting in
// the first; all 0 before a run.
std::array<int, 10> FinalFrequencyCounts(const DriftState& state);
// Ten bars of the share of populations in each of those classes; nothing
// before a run.
void DrawFinalFrequencyHistogram(const DriftState& state, PlotSurface& pct_aux2);

// The data behind the two plots ("Copy data"), empty before a run: every
// population's p at generations 0 .. G (made row by row from `state`, which
// must outlive the table unchanged), and the ten classes of the histogram.
DataTable DriftPathsTable(const DriftState& state);
DataTable FinalFrequencyTable(const DriftState& state);

// The tooltip of pct_drift for the pointer at (x, y): the p under it, or
// "Out of graph boundaries" left of the axis or below p = 0.
std::string DriftPointerText(double x, double y);

}  // namespace maravel
