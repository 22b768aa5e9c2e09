#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace maravel {

// One run of the selection window: what the companion views and the report
// read. The series hold generations 0..N; a run refused after generation 0
// keeps its series with every later generation left at 0.
struct SelectionRun {
  bool frequency_dependent = false;
  // w1, w2, w3 (AA, Aa, aa); in the frequency-dependent model those of the
  // last generation computed.
  std::array<float, 3> SelectionFitness{};
  double FrequencyDependenceCoefficient = 0;
  float SelectionGenerationCount = 0;
  std::vector<double> PreSelectionAA;
  std::vector<double> PreSelectionAa;
  std::vector<double> PostSelectionAA;
  std::vector<double> PostSelectionAa;
  // How far the last run got, as its drawing shows it: generation 0 selected,
  // the frequencies after it accepted, and generations 1.. selected after that.
  bool generation_zero_selected = false;
  bool frequencies_accepted = false;
  int generations_selected = 0;

  // The last generation the series hold (N rounded); -1 before any run.
  int LastGeneration() const { return static_cast<int>(PostSelectionAA.size()) - 1; }
};

struct SelectionState {
  SelectionRun run;
  std::int16_t SelectionCheckCode = 0;
};

// The mutation series of the last run. `MutationHasRun` is the mutation
// window's has-run flag; the window clears it when it loads.
struct MutationState {
  float MutationGenerationCount = 0;
  std::vector<double> MutationFrequency;
  bool MutationHasRun = false;
};

// Module state of the selection and mutation tools; it outlives their windows.
struct SelectionModuleState {
  SelectionState selection;
  MutationState mutation;
};

}  // namespace maravel
