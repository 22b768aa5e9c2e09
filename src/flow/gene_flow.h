#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "flow/continent_island.h"
#include "flow/flow_state.h"
#include "flow/unit_inputs.h"

namespace maravel {

// Every input outside [0, 1] among p1, p2, m1, m2 (txt_p1, txt_p2, txt_m1,
// txt_m2), each told as information with its box emptied and focused, in
// checking order (all four are checked; none means valid).
[[nodiscard]] Refusals CheckGeneFlowInputs(const std::array<double, 4>& typed);

// Re-creates both series for generations 0 .. G with the starting frequencies
// and keeps the rates of this run.
void PrepareGeneFlow(GeneFlowSeries& series, int generations, double p1, double p2, double m1,
                     double m2);

// The frame with its shifted generation ticks and the two starting points.
void DrawGeneFlowAxes(PlotSurface& surface, const GeneFlowSeries& series);

// Iterates the exchange generation by generation.
void RunGeneFlow(GeneFlowSeries& series);
// Population 1 (red) and population 2 (blue), a segment of each per
// generation in turn.
void DrawGeneFlowPaths(PlotSurface& surface, const GeneFlowSeries& series);

// The captions written after each run.
void DrawGeneFlowCaptions(PlotSurface& surface);

std::array<std::array<std::string, 4>, 2> ShowGeneFlowGenotypes(const GeneFlowSeries& series,
                                                                char decimal = '.');

// The report's table, and what the plot shows of the last run.
DataTable GeneFlowTable(const GeneFlowSeries& series);
std::string GeneFlowReport(const GeneFlowSeries& series, char decimal = '.');

}  // namespace maravel
