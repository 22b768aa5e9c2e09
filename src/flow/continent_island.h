#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/plot_surface.h"
#include "flow/flow_state.h"
#include "flow/unit_inputs.h"
#include "report/data_table.h"

namespace maravel {

// The three typed rates and frequencies, in the order the window checks them.
enum class ContinentIslandField { kContinent, kIsland, kMigration };

struct ContinentIslandInputs {
  double pC = 0;
  double pI = 0;
  double m = 0;
};

// The first of pC, pI, m outside [0, 1] (txt_continent, txt_island, txt_m).
[[nodiscard]] UnitInputCheck CheckContinentIslandInputs(const ContinentIslandInputs& inputs);

void DrawContinentIslandAxes(PlotSurface& surface, const ContinentIslandSeries& series);

// Fills the series for generations 0 .. GenerationCount from the closed form.
void RunContinentIsland(ContinentIslandSeries& series, double pC, double pI, double m);
// The island (blue) and continent (red) paths of the series.
void DrawContinentIslandPaths(PlotSurface& surface, const ContinentIslandSeries& series);

// Continent then island: p, P(AA), P(Aa), P(aa) of generation G.
std::array<std::array<std::string, 4>, 2> ShowContinentIslandGenotypes(
    const ContinentIslandSeries& series, char decimal = '.');

// The report's table, and what the plot shows of the last run.
DataTable ContinentIslandTable(const ContinentIslandSeries& series);
std::string ContinentIslandReport(const ContinentIslandInputs& stored,
                                  const ContinentIslandSeries& series, char decimal = '.');

}  // namespace maravel
