#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"
#include "linkage/linkage_state.h"
#include "report/data_table.h"

namespace maravel {

inline constexpr const char* kDecayDRange = "Value should be -0.25 <= D <= 0.25";
inline constexpr const char* kDecayRRange =
    "Recombination rate should be smaller than 0.5. Please restart.";
inline constexpr const char* kDecayGenerationsRange =
    "Generations to run should be between 1 and 32757. Please restart.";
inline constexpr const char* kDecayGenerationsChanged =
    "Number of generations is different from previous run. The graph will be cleared before a "
    "new run is plot";
inline constexpr const char* kDecayNowNegative =
    "New value of D has is negative. The window will be cleared.";
inline constexpr const char* kDecayNowPositive =
    "New value of D has is positive. The window will be cleared.";

// The largest T whose series (indices 0 .. T + 10) still has 16-bit indices.
inline constexpr int kMaxDecayGenerations = 32757;

// D0, then r, then T (typed generations, rounded): the first refused is told
// plainly and its box emptied, the focus left where it is.
[[nodiscard]] Refusals CheckDecayInputs(double r, double d0,
                                        std::optional<std::int16_t> generations);

// "Ok" takes r at once, D0 once it is in range, and T and the link choice
// once all three are; the refusal of CheckDecayInputs when one is not.
[[nodiscard]] Refusals TakeDecayInputs(DecayState& state, double r, double d0,
                                       std::optional<std::int16_t> generations, bool link_points);

// The plain notices before a new curve clears the chart: a T other than that
// of the last run, and a D0 of the other sign than the reference.
[[nodiscard]] Refusals DecayGenerationsNotice(const DecayState& state);
[[nodiscard]] Refusals DecaySignNotice(double referenceD, double d0);

// Design scale: x -0.08 .. 1.175, y -0.03 .. 0.276.
void SetDecayScale(PlotSurface& surface);

void DrawPositiveDAxes(PlotSurface& surface, int generations);
void DrawNegativeDAxes(PlotSurface& surface, int generations);

// The run step: reseeds `random`, draws the curve's colour from it and fills
// the series from the state's r, D0 and T.
void RunDecay(DecayState& state, Random& random);
// The last run's curve and its label, then the frame again on top.
void DrawPositiveDecay(PlotSurface& surface, const DecayState& state);
void DrawNegativeDecay(PlotSurface& surface, const DecayState& state);

// 0.25 - y with "0.0000", or the out-of-bounds text.
std::string DecayPointerText(double x, double y, char decimal = '.');

// Reads the three boxes' values at the time of saving; the rows stop at the
// stored run's T even when the generations box now asks for more.
std::string DecayReport(double r, double d0, double generations, const DecayState& state,
                        char decimal = '.');
// Its table: the same rows of generation and D.
DataTable DecayTable(double generations, const DecayState& state);
// What the last curve shows ("Copy data"): the D plotted at each generation 0 ..
// T, which is the series one generation on.
DataTable DecayCurveTable(const DecayState& state);

}  // namespace maravel
