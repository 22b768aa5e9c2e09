#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"
#include "selection/selection_state.h"

namespace maravel {

// The selection model: random mating followed by viability selection, with
// three constant fitnesses or with fitnesses that fall with each genotype's
// own frequency (coefficient t). Positions on the genotype triangle are
// x = H/2 + D, y = 1 - H.

inline constexpr Rgb kSelectionPostColor{255, 0, 0};
inline constexpr Rgb kSelectionPreColor{0, 0, 255};
inline constexpr Rgb kSelectionPathColor{200, 200, 200};
inline constexpr Rgb kHardyWeinbergColor{100, 100, 100};

inline constexpr const char* kMeanFitnessMessage =
    "The mean fitness is zero or out of range, so the frequencies after selection cannot be "
    "computed. Please restart.";

// The user scale of pct_triangle: x and y from -0.05 to 1.05.
void SetSelectionTriangleScale(PlotSurface& surface);

// Selection in generation g from the pre-selection values of g. False, with
// the post-selection values left as they were, when the mean fitness is zero
// or the result is not finite.
bool SelectGeneration(SelectionRun& run, int g);
// Random mating: the pre-selection values of g (g >= 1) from the
// post-selection values of g - 1.
void MateGeneration(SelectionRun& run, int g);
// Frequency-dependent fitnesses from the pre-selection values of g.
void FrequencyDependentFitness(SelectionRun& run, int g);

void DrawSelectionTriangle(PlotSurface& surface);
// Generations 1..N, counted in `generations_selected`. False when a mean
// fitness of zero stops the run; the generations before it stay.
bool RunSelectionGenerations(SelectionRun& run);
// The path of generations 1..generations_selected on the triangle.
void DrawSelectionPath(const SelectionRun& run, PlotSurface& surface);
// What a run shows on the triangle, as far as it got: the marks of generation
// 0, then the triangle and the path once the frequencies were accepted.
void DrawSelectionRun(const SelectionRun& run, PlotSurface& surface);

// lbl_pred, lbl_preh, lbl_prer, lbl_prep, lbl_preq, then the same five after
// selection, each formatted "0.00000".
std::array<std::string, 10> ShowSelectionResults(const SelectionRun& run, char decimal);

// The "Save File" report of a completed run.
std::string SelectionReport(const SelectionRun& run, char decimal);
// Its table: generation, then d and h after and before selection, generations
// 1 .. N.
DataTable SelectionTable(const SelectionRun& run);
// What the triangle shows of a run ("Copy data"), as far as it got: the same
// columns from generation 0 on.
DataTable SelectionPathTable(const SelectionRun& run);

// What the selection window types into its boxes, and what "Ok" did.
struct SelectionOkInputs {
  bool frequency_dependent = false;
  std::string w1, w2, w3, t, d, h, generations;
};

struct SelectionOkOutcome {
  // In the order told: a refused generation count or genotype pair names its
  // boxes (emptied, the first focused once every message is told); a mean
  // fitness of zero names none.
  Refusals refusals;
  bool completed = false;
  // Step 6: an empty P(AA) or P(Aa) box shows "0" afterwards.
  bool zero_d = false;
  bool zero_h = false;
  // Frequency-dependent model, once generations have run: w1..w3 of the last
  // generation computed, as the boxes show them (empty otherwise).
  std::array<std::string, 3> fitness_texts;
  std::array<std::string, 10> labels;
};

// The "Ok" command: reads the inputs into the module state, runs the model
// and then draws the run on the triangle surface (a refused generation count
// draws nothing). The surface is never cleared.
[[nodiscard]] SelectionOkOutcome SelectionOk(SelectionState& state, const SelectionOkInputs& in,
                                             PlotSurface& triangle, char decimal);

}  // namespace maravel
