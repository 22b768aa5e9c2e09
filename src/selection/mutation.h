#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"
#include "selection/selection_state.h"

namespace maravel {

// Recurrent mutation A -> a at rate u and a -> A at rate v in an infinite
// population: p' = (p - p^)(1 - u - v) + p^ with p^ = v / (u + v).

inline constexpr Rgb kMutationCurveColor{255, 0, 0};
inline constexpr const char* kMutationTitle = "Mutation";
inline constexpr const char* kFrequencyIncorrectMessage = "Frequency value incorrect";
inline constexpr const char* kRateIncorrectMessage = "Mutation rate incorrect";
inline constexpr const char* kGenerationsChangedMessage =
    "Number of generations different from previous run. Screen will be cleared before new plot";

// pct_mutation: x from -0.1 to 1.1, y from -0.05 to 1.08.
void SetMutationScale(PlotSurface& surface);
void DrawMutationAxes(PlotSurface& surface);
// The captions "p", "Generations", "1" and "0" around the axes.
void DrawMutationCaptions(PlotSurface& surface);

// The range checks of p, u and v. Every out-of-range input is told and
// emptied, so the run never sees a rate outside 0..1 (its curve could grow
// without bound); the focus goes to the first refused box. The run goes on
// with a refused value read as 0.
[[nodiscard]] Refusals CheckMutationInputs(double p, double u, double v);

// Fills MutationFrequency[1..N] from MutationFrequency[0].
void RunMutation(MutationState& state, double u, double v);
void DrawMutationCurve(const MutationState& state, PlotSurface& surface);
// The axes, their captions and the curve of the last run.
void DrawMutationRun(const MutationState& state, PlotSurface& surface);
// lbl_p and lbl_q: p and q of generation N, formatted "0.00000000".
std::array<std::string, 2> ShowMutationResults(const MutationState& state, char decimal);
std::string MutationToolTip(double x, double y, char decimal);

// The window's own values: the rates of the last run and N of the previous run.
struct MutationWindowState {
  double ForwardMutationRate = 0;
  double BackMutationRate = 0;
  std::int16_t PreviousMutationGenerations = 0;
  bool equilibrium_enabled = false;
};

struct MutationOkInputs {
  std::string p, rate_m, rate_v, generations;
};

// Tells a refusal at the moment the run reaches it: a changed count is told
// once the old plot is cleared and before the new one is drawn.
using MutationTell = std::function<void(const Refusal&)>;

struct MutationOkOutcome {
  Refusals refusals;  // every refusal told, in the order told
  bool completed = false;
  std::array<std::string, 2> labels;
};

// The "Ok" command of the mutation window (and of the two-way window): clears
// the plot, fills the series of the module state from the typed boxes and
// draws the run from it.
[[nodiscard]] MutationOkOutcome MutationOk(MutationState& state, MutationWindowState& window,
                                           const MutationOkInputs& in, PlotSurface& surface,
                                           char decimal, const MutationTell& tell);

// The "Save File" report; `title` heads it.
std::string MutationReport(std::string_view title, const MutationState& state, double u, double v,
                           char decimal);
// Its table, which is also what the plot shows: p at generations 0 .. N.
DataTable MutationTable(const MutationState& state);

// pct_delta of frm_mutequi: x from -0.1 to 1.111, y from -0.05 to 2.15.
void SetMutationEquilibriumScale(PlotSurface& surface);
struct MutationEndHeights {
  float left = 0;
  float right = 0;
};
MutationEndHeights MutationEquilibriumHeights(double u, double v);
void DrawMutationEquilibrium(double u, double v, PlotSurface& surface, char decimal);
// The line it draws ("Copy data"): delta q = u - (u + v) q at q = 0, 0.1, ... 1.
DataTable MutationEquilibriumTable(double u, double v);
std::string MutationEquilibriumToolTip(double x, char decimal);

}  // namespace maravel
