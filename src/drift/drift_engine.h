#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/refusal.h"
#include "common/stepped_job.h"
#include "drift/drift_state.h"

namespace maravel {

// All four tests in order; every failing one is refused with its message and
// its box (txt_population, txt_generation, txt_size, txt_frequency), which the
// window empties and focuses. Empty when the inputs are accepted. P and G come
// rounded from RoundToInt16: a value that did not fit (nullopt) earns the
// range message of its box.
[[nodiscard]] Refusals CheckDriftInputs(std::optional<std::int16_t> populations,
                                        std::optional<std::int16_t> generations, double gene_copies,
                                        double initial_frequency);

// Fitnesses that are all zero, negative, infinite or not a number would make
// the soft-selection loop endless or divide by zero: they earn this message,
// with the focus on txt_w1 and the boxes kept.
inline constexpr char kInvalidFitnessMessage[] = "Invalid fitness coefficients. Please restart.";
[[nodiscard]] Refusals CheckFitnesses(double w1, double w2, double w3);

struct Fitnesses {
  double w1 = 1, w2 = 1, w3 = 1;
  friend bool operator==(const Fitnesses&, const Fitnesses&) = default;
};
// Each divided by the largest, which becomes exactly 1.
Fitnesses NormaliseFitnesses(double w1, double w2, double w3);

// The engine, the one way into a drift run: a job that reseeds `random` from
// the clock, fills the tables of its state and adds the run's fixed and lost
// populations to its counters; the model is chosen by
// `parameters.with_selection` and `with_mutation`.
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
//
// The first step reseeds `random` and sets up the tables, each further step
// is one generation, and the last one adds the counts. The job fills a state
// of its own that starts from `start` (the counters so far, and tables whose
// memory may be reused); the owner takes it once the job is finished.
// Parameters must have no DriftParameterRefusals.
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
  std::unique_ptr<Run> m_run;
};

// What the engine refuses: CheckDriftInputs, and CheckFitnesses with
// selection; counts outside 16 bits are refused as out of range.
[[nodiscard]] Refusals DriftParameterRefusals(const DriftRunParameters& parameters);

}  // namespace maravel
