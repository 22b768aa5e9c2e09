#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/plot_surface.h"
#include "flow/continent_island.h"
#include "flow/flow_state.h"

namespace maravel {

// The window holds its four inputs in single precision; the model widens them.
struct TwoIslandInputs {
  float p1 = 0;
  float p2 = 0;
  float m1 = 0;
  float m2 = 0;
};

// The first of p1, p2, m1, m2 outside [0, 1] (checked on the typed doubles;
// txt_island1, txt_island2, txt_m1, txt_m2).
[[nodiscard]] UnitInputCheck CheckTwoIslandInputs(const std::array<double, 4>& typed);

void DrawTwoIslandAxes(PlotSurface& surface, int generations);

// Fills both series from the closed form towards the common equilibrium.
void RunTwoIsland(TwoIslandSeries& series, double p1, double p2, double m1, double m2,
                  int generations);
// Island 1 (red) and island 2 (blue) of the series.
void DrawTwoIslandPaths(PlotSurface& surface, const TwoIslandSeries& series);

// The equilibrium both islands approach; with no exchange at all (m1 = m2 = 0)
// there is none, and each island keeps its own frequency.
std::optional<double> TwoIslandEquilibrium(double p1, double p2, double m1, double m2);

std::array<std::array<std::string, 4>, 2> ShowTwoIslandGenotypes(const TwoIslandSeries& series,
                                                                 char decimal = '.');

// The report's table, and what the plot shows of the last run.
DataTable TwoIslandTable(const TwoIslandSeries& series);
std::string TwoIslandReport(const TwoIslandInputs& stored, const TwoIslandSeries& series,
                            char decimal = '.');

}  // namespace maravel
