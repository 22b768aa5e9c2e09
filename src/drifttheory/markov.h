#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "common/stepped_job.h"
#include "report/data_table.h"

namespace maravel {

// The Wright–Fisher chain of a diploid population of N individuals, on the
// number of copies of A, 0 .. 2N: S = 2N + 1 states, 0 and 2N absorbing.

// The grids show the whole matrix, so the chain is kept small: 141 states at
// most.
inline constexpr double kMarkovMaxPopulation = 70;
inline constexpr char kMarkovTooLargeMessage[] =
    "Maximum population size is 70. Grid objects limit size to 150 rows and columns. Sorry for "
    "any inconvenience.";
// Below one individual the chain has no second state to move to.
inline constexpr char kMarkovTooSmallMessage[] =
    "Minimum population size is 1. Please enter a population size from 1 to 70.";
inline constexpr char kMarkovGenerationsMessage[] =
    "The number of generations to run must be between 0 and 32767.";

// A refused size is told plainly; the box keeps it.
struct MarkovSize {
  // S = 2N + 1, rounded ties to even; set when the size is accepted.
  int state_count = 0;
  Refusals refusals;
};
[[nodiscard]] MarkovSize CheckMarkovSize(double typed_n);

// What "Start" runs: G rounded ties to even (0 runs nothing). Outside 16 bits
// or below 0 it is told plainly, with the focus on txt_gen and the box kept.
struct MarkovGenerations {
  int count = 0;
  Refusals refusals;
};
[[nodiscard]] MarkovGenerations CheckMarkovGenerations(double typed_generations);

// The text that "Ok" puts under the size box.
std::string MarkovStatesText(int state_count);

// The starting states offered, by allele frequency ("0.0000" .. "1.0000");
// the item's position is the state.
std::vector<std::string> MarkovFrequencyItems(int state_count, char decimal = '.');

// Row r, column c (both from 0): the probability that a population with r
// copies of A has c copies in the next generation.
class TransitionMatrix {
 public:
  TransitionMatrix() = default;
  explicit TransitionMatrix(int state_count);

  int Size() const { return m_size; }
  double operator()(int r, int c) const {
    return m_cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_size) +
                   static_cast<std::size_t>(c)];
  }

 private:
  int m_size = 0;
  std::vector<double> m_cells;
};

// Binomial probabilities C(n, k) x^k (1 − x)^(n − k), k = 0 .. n, accurate to
// a few ulps for any n: the largest term comes from lgamma and the others
// from term ratios walking away from it, so nothing underflows on the way;
// the row is then scaled to sum to 1.
std::vector<double> BinomialRow(int n, double x);

// One generation: new(d) = Σ_c T(c, d) · P(c), summed in order of c.
std::vector<double> AdvanceGeneration(const TransitionMatrix& matrix,
                                      const std::vector<double>& probabilities);

// The bar chart on pct_markov: x −0.05 .. 1.05, y −0.05 .. 1.10.
void SetMarkovChartScale(PlotSurface& chart);
// The axes and their captions; `with_state` adds "State" under the x axis.
void DrawMarkovFrame(PlotSurface& chart, bool with_state);
// One tick per bar edge along the x axis.
void DrawMarkovTicks(PlotSurface& chart, int state_count);
// One bar per state, standing on the axis, as high as its probability.
void DrawMarkovDistribution(PlotSurface& chart, const std::vector<double>& probabilities);
// Clear, full frame, ticks, distribution.
void RedrawMarkovChart(PlotSurface& chart, const std::vector<double>& probabilities);

// "Start": `generations` steps in turn.
std::vector<double> AdvanceGenerations(const TransitionMatrix& matrix,
                                       std::vector<double> probabilities, int generations);

// How many distributions of a run of "Start" are drawn, one a frame, at most:
// about half a second of animation, however many generations the run has.
inline constexpr int kMarkovShownGenerations = 31;

// "Start" as a job, one generation a step, from `probabilities`: the same
// sums in the same order as AdvanceGeneration, so the same numbers. On its
// way it keeps the distributions to show: after every generation of a run of
// up to kMarkovShownGenerations, else after as many generations evenly spread,
// the last always among them.
class MarkovAdvance : public SteppedJob {
 public:
  MarkovAdvance(const TransitionMatrix& matrix, std::vector<double> probabilities, int generations);

  bool Finished() const override { return m_done >= m_generations; }
  void Step() override;
  std::int64_t Progress() const override { return m_done; }
  // Copies the distributions kept so far for the window.
  void CaptureFrame() override;

  const std::vector<double>& Probabilities() const { return m_probabilities; }
  // The distributions kept, with their generations (counted from the start).
  const std::vector<std::vector<double>>& Shown() const { return m_shown; }
  const std::vector<int>& ShownGenerations() const { return m_shown_generations; }
  // What CaptureFrame copied of them.
  const std::vector<std::vector<double>>& Frame() const { return m_frame; }

 private:
  int m_states;
  // Column d of the matrix is row d here, so each new probability reads
  // contiguous memory.
  std::vector<double> m_columns;
  std::vector<double> m_probabilities;
  std::vector<double> m_next;
  int m_generations;
  int m_done = 0;
  std::vector<std::vector<double>> m_shown;
  std::vector<int> m_shown_generations;
  std::vector<std::vector<double>> m_frame;
};

// "Save File": the chain as it stands, the vector and then the matrix.
std::string MarkovReport(double population_size, const TransitionMatrix& matrix,
                         const std::vector<double>& probabilities, std::int64_t generations_run,
                         char decimal);
// The same as one table, a row per state: the state, its probability and the
// row of the matrix ("to 0", "to 1", ...).
DataTable MarkovTable(const TransitionMatrix& matrix, const std::vector<double>& probabilities);
// What the chart shows ("Copy data"): each state's probability; empty before a
// start is chosen.
DataTable MarkovDistributionTable(const std::vector<double>& probabilities);

}  // namespace maravel
