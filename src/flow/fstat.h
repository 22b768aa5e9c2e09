#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"
#include "common/stepped_job.h"
#include "report/data_table.h"

namespace maravel {

// F statistics by simulation: K populations of N diploid individuals (an
// island model) drift, exchange a fraction m of their genes with the common
// migrant pool and mate with inbreeding coefficient f, at L independent loci.
// Every generation yields the mean heterozygosities H_I, H_S, H_T and from
// them Wright's F_IS, F_ST and F_IT.

// The eight boxes as typed (read as numbers, not yet rounded).
struct FStatTypedInputs {
  double loci = 1;           // L
  double size = 10;          // N
  double m = 0.1;            // migration rate
  double p0 = 0.5;           // initial frequency of A
  double f = -0.1;           // inbreeding coefficient
  double generations = 50;   // T
  double populations = 200;  // K
  double plotted = 20;       // S, populations drawn in the drift plot
};

// What one run is given once the inputs are accepted.
struct FStatParameters {
  int loci = 0;
  int size = 0;
  float m = 0;
  double p0 = 0;
  double f = 0;
  int generations = 0;
  int populations = 0;
  int plotted = 0;
  int GeneCopies() const { return 2 * size; }
};

// The largest tables a run may fill (frequencies kept for every generation,
// locus and population) and the most the drift plot may draw: paths, each of
// which costs a drawing call, and their segments. With these "Ok" stays
// within about two seconds.
inline constexpr std::int64_t kMaxFStatCells = std::int64_t{1} << 24;
inline constexpr std::int64_t kMaxFStatPlotPaths = std::int64_t{1} << 15;
inline constexpr std::int64_t kMaxFStatPlotSegments = std::int64_t{1} << 19;

struct FStatInputCheck {
  // Every failing test in box order (txt_nloci, txt_n, txt_m, txt_freq,
  // txt_f, txt_gen, txt_pops, txt_nplot), each box emptied and the first
  // focused; the two size limits are tested only once every box is accepted,
  // and keep what was typed.
  Refusals refusals;
  // Meaningful only when nothing was refused.
  FStatParameters parameters;
};

// Counts are rounded to 16 bits (ties to even); 2N must fit 16 bits too. The
// rates must lie in [0, 1] and f in [-1, 1]: outside them the frequencies and
// heterozygosities stop being frequencies. Runs whose tables would not fit the
// limits above are refused rather than exhausting memory or time.
[[nodiscard]] FStatInputCheck CheckFStatInputs(const FStatTypedInputs& typed);

// The window's state, re-created by every run. Populations are indexed
// 0..K-1, loci 0..L-1, generations 0..T.
struct FStatState {
  FStatParameters run;  // loci is 0 until a run completes

  // Generation-major: entry (g * L + i) * K + j.
  std::vector<double> AlleleFrequency;
  // locus * K + population: the generation in progress.
  std::vector<double> DriftedFrequency;
  std::vector<double> MeanFrequency;  // per locus
  std::vector<double> MigratedFrequency;
  std::vector<double> HeterozygoteFrequency;
  // generation * L + locus.
  std::vector<double> HI, HS, HT;
  std::vector<double> FIS, FIT, FST;

  bool HasRun() const { return run.loci > 0; }

  std::size_t Cell(int locus, int population) const {
    return static_cast<std::size_t>(locus) * static_cast<std::size_t>(run.populations) +
           static_cast<std::size_t>(population);
  }
  std::size_t Entry(int generation, int locus) const {
    return static_cast<std::size_t>(generation) * static_cast<std::size_t>(run.loci) +
           static_cast<std::size_t>(locus);
  }
  double& Allele(int generation, int locus, int population) {
    return AlleleFrequency[Entry(generation, locus) * static_cast<std::size_t>(run.populations) +
                           static_cast<std::size_t>(population)];
  }
  double Allele(int generation, int locus, int population) const {
    return AlleleFrequency[Entry(generation, locus) * static_cast<std::size_t>(run.populations) +
                           static_cast<std::size_t>(population)];
  }
};

// Re-creates every array for `parameters`, all zero, and puts p0 into
// generation 0.
void StartFStat(FStatState& state, const FStatParameters& parameters);

// One generation, in the order a run calls them.
//
// driftF reseeds `random` from the clock, then gives each locus and population
// its count of A among 2N gene copies as one binomial draw. The per-copy
// description counts the copies whose uniform draw lies below p in single
// precision; with 24-bit uniforms that happens with probability p rounded up
// to a multiple of 2^-24, so Bin(2N, that) is the same law.
void driftF(FStatState& state, Random& random, int generation);
// driftF over the cells (locus * K + population) first_cell .. end_cell - 1
// only; the reseed comes with cell 0, so consecutive blocks draw as one call.
void driftF(FStatState& state, Random& random, int generation, std::size_t first_cell,
            std::size_t end_cell);
void avgfreq(FStatState& state);
// Island model: each population keeps 1 - m of its genes (1 - m formed in
// single precision) and takes m from the pool at the mean frequency.
void dispersal(FStatState& state);
// P(Aa) = 2p(1 - p)(1 - f) of the drifted frequencies.
void genotypefreqs(FStatState& state);
void computeH(FStatState& state, int generation);
// Every generation from 1 on; an index whose heterozygosity is 0 reads 0.
void computeF(FStatState& state);

// One generation of a run: driftF, avgfreq, dispersal, genotypefreqs,
// computeH, then the migrated frequencies become the generation's.
void FStatGeneration(FStatState& state, Random& random, int generation);
// What follows driftF in a generation.
void FinishFStatGeneration(FStatState& state, int generation);

// The whole simulation of "Ok": StartFStat, then every generation, then
// computeF. Parameters must come from an accepted CheckFStatInputs.
void RunFStat(FStatState& state, Random& random, const FStatParameters& parameters);

// pct_drift: x -10..110, y -0.05..1.05, p at y = 1 - p. pct_f: x -10..110,
// y -0.1..2.1, F at y = 1 - F. Generation g sits at x = g * 100 / T on both.
void SetFStatScales(PlotSurface& pct_drift, PlotSurface& pct_f);
// The axes, ticks and labels of both surfaces; nothing is erased.
void cartesianF(PlotSurface& pct_drift, PlotSurface& pct_f);
// FIS (red), FIT (green) and FST (blue) of the first locus, generation by
// generation, and their legend.
void printF(const FStatState& state, PlotSurface& pct_f);
// The paths of the picked populations (numbers 1..K, see
// PickDriftPopulations) at every locus.
void printdrift(const FStatState& state, const std::vector<int>& picks, PlotSurface& pct_drift);

// What the two surfaces show of a run ("Copy data"): Fis, Fit and Fst of the
// first locus at generations 0 .. T; the picked populations' p at every locus
// and generation 0 .. T, a row each (made from `state` as it is written).
DataTable FCurvesTable(const FStatState& state);
DataTable FStatPathsTable(const FStatState& state, const std::vector<int>& picks);

// printF in pieces: the curves over generations first..last, then the legend.
void PrintFGenerations(const FStatState& state, PlotSurface& pct_f, int first, int last);
void PrintFLegend(PlotSurface& pct_f);
// The run step's choice of the populations to draw: reseeds `random` and
// picks S + 1 populations at random (the two end numbers half as likely,
// repeats allowed), of which the first S are kept.
std::vector<int> PickDriftPopulations(const FStatState& state, Random& random);
// printdrift in pieces, locus by locus and pick by pick; path k is pick
// k % S at locus k / S.
std::int64_t DriftPathCount(const FStatState& state, const std::vector<int>& picks);
void DrawDriftPaths(const FStatState& state, const std::vector<int>& picks, PlotSurface& pct_drift,
                    std::int64_t first, std::int64_t count);

// "Ok" as a job, into a state of its own: the first steps set up the arrays
// as StartFStat does, a slice a step (they may throw std::bad_alloc); then
// each generation takes a step per block of kFStatCellsPerStep cells drawn and
// one for the rest, and the last step computes the indices and picks the
// populations to draw. The generator is
// used as RunFStat and then PickDriftPopulations use it. Parameters must come from an
// accepted CheckFStatInputs.
inline constexpr std::size_t kFStatCellsPerStep = 1 << 16;
class FStatSimulation : public SteppedJob {
 public:
  FStatSimulation(Random& random, const FStatParameters& parameters);

  bool Finished() const override;
  void Step() override;
  // Generations done.
  std::int64_t Progress() const override;

  FStatState& State() { return m_state; }
  const std::vector<int>& Picks() const { return m_picks; }

 private:
  Random& m_random;
  FStatParameters m_parameters;
  FStatState m_state;
  void SetUpStep();

  std::vector<int> m_picks;
  int m_next = 0;
  std::size_t m_cell = 0;  // the next cell of generation m_next to draw
  // The tables still to fill while setting up: each to `size` values.
  struct Fill {
    std::vector<double>* table;
    std::size_t size;
    double value;
  };
  std::vector<Fill> m_fills;
  std::size_t m_fill = 0;
};

}  // namespace maravel
