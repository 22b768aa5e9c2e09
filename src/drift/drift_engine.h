#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/stepped_job.h"
#include "drift/drift_state.h"

namespace maravel {

// The text box a refused input belongs to.
enum class DriftInput { kPopulations, kGenerations, kSize, kFrequency };

struct DriftInputFailure {
  DriftInput input;
  std::string message;
  friend bool operator==(const DriftInputFailure&, const DriftInputFailure&) = default;
};

// All four tests in order; every failing one is listed with its message, so
// the window shows each, empties its box and puts the focus there. Empty when
// the inputs are accepted. P and G come rounded from RoundToInt16: a value
// that did not fit (nullopt) earns the range message of its box.
std::vector<DriftInputFailure> CheckDriftInputs(std::optional<std::int16_t> populations,
                                                std::optional<std::int16_t> generations,
                                                double gene_copies, double initial_frequency);

// Fitnesses that are all zero, negative, infinite or not a number would make
// the soft-selection loop endless or divide by zero: they earn this message.
inline constexpr char kInvalidFitnessMessage[] = "Invalid fitness coefficients. Please restart.";
std::optional<std::string> CheckFitnesses(double w1, double w2, double w3);

struct Fitnesses {
  double w1 = 1, w2 = 1, w3 = 1;
  friend bool operator==(const Fitnesses&, const Fitnesses&) = default;
};
// Each divided by the largest, which becomes exactly 1.
Fitnesses NormaliseFitnesses(double w1, double w2, double w3);

// Hooks for the window: the progress bar's value at the start of every
// generation, and the busy pointer around the generations.
struct DriftProgress {
  std::function<void(int generation)> on_generation;
  std::function<void(bool busy)> on_busy;
};

// The engine alone: reseeds `random` from the clock, fills the tables of
// `state` and adds the run's fixed and lost populations to its counters; the
// model is chosen by `parameters.with_selection` and `with_mutation`.
// Parameters that CheckDriftInputs or (with selection) CheckFitnesses refuse
// leave the state untouched and give false.
//
// Each population's next generation is drawn from the exact law of the
// per-copy description, in a few binomial draws. With q the previous p in
// single precision, a gene copy is A with probability pi = P(Uniform() < q):
// q itself rounded up to a multiple of 2^-24.
// - Drift: floor(2N) copies, paired in order into floor(floor(2N) / 2)
//   individuals; with an odd number of copies the last one has no partner and
//   counts towards p only. nAA ~ Bin(M, pi^2), nAa ~ Bin(M - nAA, 2pi/(1 + pi)).
//   With mutation d and r are replaced, so only the count of A is drawn:
//   Bin(floor(2N), pi).
// - Soft selection: gene copies are counted while fewer than 2N, so
//   ceil(2N / 2) individuals are accepted, multinomial with weights
//   pi^2 w1, 2pi(1 - pi) w2, (1 - pi)^2 w3, drawn the same two-step way. Where
//   every genotype that can be drawn has fitness 0 (a population whose q
//   rounds to 0 or 1), the weights are taken without the fitnesses.
bool SimulateDrift(DriftState& state, Random& random, const DriftRunParameters& parameters,
                   const DriftProgress& progress = {});

// SimulateDrift as a job: the first step reseeds `random` and sets up the
// tables, each further step is one generation, and the last one adds the
// run's fixed and lost populations to the counters. It fills a state of its
// own that starts from `start` (the counters so far, and tables whose memory
// may be reused); the owner takes it once the job is finished. Parameters
// must pass DriftParametersAcceptable.
class DriftSimulation : public SteppedJob {
 public:
  DriftSimulation(Random& random, const DriftRunParameters& parameters, DriftState start);
  ~DriftSimulation() override;

  bool Finished() const override;
  void Step() override;
  // Generations done.
  std::int64_t Progress() const override;

  // The generation the next step draws (0: the set-up step).
  int NextGeneration() const;
  DriftState TakeState();

 private:
  struct Run;
  std::unique_ptr<Run> m;
};

// What SimulateDrift accepts: CheckDriftInputs, and CheckFitnesses with selection.
bool DriftParametersAcceptable(const DriftRunParameters& parameters);

// SimulateDrift without and with selection, then PlotDriftPaths on `pct_drift`.
bool RunDrift(DriftState& state, Random& random, DriftRunParameters parameters,
              PlotSurface& pct_drift, const DriftProgress& progress = {});
bool RunDriftWithSelection(DriftState& state, Random& random, DriftRunParameters parameters,
                           PlotSurface& pct_drift, const DriftProgress& progress = {});

}  // namespace maravel
