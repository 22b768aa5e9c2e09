#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace maravel {

// What one run is given, copied from the drift window when "Ok" is pressed.
struct DriftRunParameters {
  int populations = 0;           // P
  int generations = 0;           // G
  double gene_copies = 0;        // 2N: twice the typed size, which is not rounded
  double initial_frequency = 0;  // p0
  float step = 1;                // plot distance per generation
  bool with_selection = false;
  // Relative fitnesses of AA, Aa and aa, already through NormaliseFitnesses.
  double w1 = 1, w2 = 1, w3 = 1;
  bool with_mutation = false;
  double m = 0;  // A to a
  double v = 0;  // a to A
};

// The drift module's state. The tables and parameters describe the last
// completed run and stay until the next one; the counters add up every run
// drawn since the plot was last cleared and outlive the window.
//
// The tables hold generations 0 .. G and are generation-major (entry
// g * P + i is population i): a run writes one generation after the other, so
// its stores stay contiguous.
struct DriftState {
  DriftRunParameters run;  // populations is 0 until a run completes

  std::vector<double> DriftFrequency;  // p
  // d = P(AA) and r = P(aa); generation 0 is never written and holds 0.
  std::vector<float> DriftDominantFrequency;
  std::vector<float> DriftRecessiveFrequency;

  // Wide enough that they never wrap, however many runs are drawn.
  std::int64_t FixedCount = 0;
  std::int64_t LostCount = 0;

  bool HasRun() const { return run.populations > 0; }

  std::size_t Index(int population, int generation) const {
    return static_cast<std::size_t>(generation) * static_cast<std::size_t>(run.populations) +
           static_cast<std::size_t>(population);
  }
  double P(int population, int generation) const {
    return DriftFrequency[Index(population, generation)];
  }
  float D(int population, int generation) const {
    return DriftDominantFrequency[Index(population, generation)];
  }
  float R(int population, int generation) const {
    return DriftRecessiveFrequency[Index(population, generation)];
  }
  // Every population's p at one generation.
  std::span<const double> FrequenciesAt(int generation) const {
    return std::span<const double>(DriftFrequency)
        .subspan(Index(0, generation), static_cast<std::size_t>(run.populations));
  }

  void ClearCounters() {
    FixedCount = 0;
    LostCount = 0;
  }
};

}  // namespace maravel
