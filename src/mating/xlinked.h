#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"

namespace maravel {

// Random mating at an X-linked locus: males take their one X from their
// mother, females one X from each parent, so the two sexes' frequencies of A
// approach (2 pf + pm) / 3 with a difference that halves and changes sign
// every generation. A run fills the series; the window then draws both
// frequencies on the main plot and their difference on "Delta p".

inline constexpr int kXLinkedGenerations = 15;
inline constexpr Rgb kFemaleRed{255, 0, 0};
inline constexpr Rgb kMaleBlue{0, 0, 255};

// Module state: it outlives the window; a new window only resets the flags.
struct XLinkedState {
  std::array<double, kXLinkedGenerations + 1> FemaleFrequency{};
  std::array<double, kXLinkedGenerations + 1> MaleFrequency{};
  std::array<double, kXLinkedGenerations + 1> SexDifference{};
  float XLinkedPlotX = 0;
  bool XLinkedHasRun = false;
  bool XLinkedInputError = false;
};

// The user scales of the main plot and of the difference plot.
void SetXLinkedScales(PlotSurface& main_plot, PlotSurface& delta_plot);

// The first steps of a run: position back to 0, error flag cleared,
// generation 0 taken from the typed frequencies.
void StartXLinkedRun(XLinkedState& state, double female, double male);

// Axes and ticks on both plots, the generation-0 points and the captions of
// the main plot.
void DrawXLinkedFrame(const XLinkedState& state, PlotSurface& main_plot, PlotSurface& delta_plot);

// Both range tests, female first, each refusal emptying its own box;
// sets XLinkedInputError when either fails.
[[nodiscard]] Refusals CheckXLinkedInputs(XLinkedState& state);

// Generations 1 .. 15 into the series, the plot position carried along.
void RunXLinkedGenerations(XLinkedState& state);

// The run's generations 1 .. 15, each a line back to the one before: both
// frequencies on the main plot, their difference on "Delta p".
void DrawXLinkedGenerations(const XLinkedState& state, PlotSurface& main_plot,
                            PlotSurface& delta_plot);

// The seven labels lbl_value1 .. lbl_value7 for generation 15, each "0.0000":
// male p, q; female p2, 2pq, q2, p, q.
std::array<std::string, 7> ShowXLinkedFrequencies(const XLinkedState& state, char decimal = '.');

// The report bytes of the last run.
std::string XLinkedReport(const XLinkedState& state, char decimal = '.');
// Its table: the report's columns at generations 0 .. 15.
DataTable XLinkedTable(const XLinkedState& state);
// What the two plots show of a run ("Copy data"): p of males and of females,
// and their difference, at generations 0 .. 15.
DataTable XLinkedFrequencyTable(const XLinkedState& state);
DataTable XLinkedDifferenceTable(const XLinkedState& state);

// The pointer read-out over the main plot: the frequency 1 - y, or
// "Out of graph boundaries".
std::string XLinkedPointerText(double x, double y, char decimal = '.');

}  // namespace maravel
