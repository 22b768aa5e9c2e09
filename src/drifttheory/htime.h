#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/random.h"
#include "common/refusal.h"
#include "common/stepped_job.h"
#include "report/data_table.h"
#include "report/report_stream.h"

namespace maravel {

// Heterozygosity H = 2pq lost by drift: the expected decline
// Ht = Ht−1 (1 − 1/(2Ne)) and up to 16 replicate populations simulated.

inline constexpr char kHTimeAboveHalfMessage[] = "P(A) must be between 0 and 0.5";
inline constexpr char kHTimeNegativeMessage[] = "P(A) must be greater than 0";
inline constexpr char kHTimeTooManyMessage[] = "Maximum number of populations is 16";
inline constexpr char kHTimeGenerationsChangedMessage[] =
    "Generation number set is different from the previous run. The graph will be cleared";
// The expected curve divides by 2Ne and a replicate draws 2Ne gene copies, so
// the size must be a whole number of at least one individual.
inline constexpr char kHTimeSizeMessage[] = "Effective population size must be between 1 and 32767";
inline constexpr char kHTimeGenerationsMessage[] = "Generations to run must be between 0 and 32767";
inline constexpr int kHTimeMaxReplicates = 16;

// The boxes as typed (read as numbers).
struct HTimeInputs {
  double generations = 100;
  double p = 0.05;
  double size = 100;
  // Whether the replicate box is enabled (the check box is ticked).
  bool replicates_enabled = true;
  double replicates = 6;
};

// What "Ok" makes of the boxes: what is told, in order (all plain, blaming no
// box), whether the run goes on, and whether the plot is cleared first. A plan
// may go on and still tell: the populations capped at 16, the graph cleared
// for a new G.
struct HTimePlan {
  Refusals refusals;
  bool accepted = false;
  bool clear_plot = false;
  int generations = 0;
  float p = 0;
  int ne = 0;
  int replicates = 0;
};
[[nodiscard]] HTimePlan PlanHTimeRun(const HTimeInputs& inputs, int previous_generations);

// The series of one accepted run, which "Save file" writes.
struct HTimeRun {
  int ne = 0;
  int generations = 0;
  float p = 0;
  // Generations 0 .. G.
  std::vector<double> expected;
  // One series per replicate, generations 0 .. G; generation 0 holds the
  // expected value, as the report shows it.
  std::vector<std::vector<double>> replicates;
  // Each replicate's own H at generation 0, where its path starts.
  std::vector<double> replicate_starts;
};

// The probability that a gene copy is A: Uniform() < f in single precision,
// that is f as a float rounded up to a multiple of 2^-24.
double GeneCopyProbability(double f);

// One replicate's allele frequency over generations 0 .. G. The generator is
// reseeded from the clock first; each generation draws the 2Ne gene copies of
// Ne diploids, each A with GeneCopyProbability of the previous frequency, as
// one binomial draw, so that H declines as the expected curve does.
std::vector<double> SimulateReplicateFrequencies(Random& random, float p, int ne, int generations);
// The same replicate's heterozygosity (1 − f) · 2f.
std::vector<double> SimulateReplicateH(Random& random, float p, int ne, int generations);

// pct_h: x −0.07 .. 1.06, y −0.025 .. 0.525; generation g of G at x = g/G and
// H at y = 0.5 − H.
void SetHTimeScale(PlotSurface& plot);
// The axes, the dotted expected curve (generations 1 .. G), the captions and
// the legend mark.
void DrawHTimeExpected(PlotSurface& plot, const std::vector<double>& expected);
void DrawHTimeTicks(PlotSurface& plot, int generations);
// A replicate's path in console colour r, with a dot at every generation.
void DrawReplicatePath(PlotSurface& plot, int r, const std::vector<double>& h);

// The run of an accepted plan: the expected curve and the replicates.
HTimeRun SimulateHTime(const HTimePlan& plan, Random& random);
// A run drawn over what `plot` holds (the caller clears it when the plan says
// so).
void DrawHTime(const HTimeRun& run, PlotSurface& plot);

// The same two parts for a window that keeps its events going. The computing
// as a job: the expected curve, then one replicate a step, each reseeding the
// generator as SimulateReplicateH does; its progress is the replicates done.
class HTimeSimulation : public SteppedJob {
 public:
  HTimeSimulation(const HTimePlan& plan, Random& random);
  bool Finished() const override;
  void Step() override;
  std::int64_t Progress() const override;
  HTimeRun& Run() { return m_run; }

 private:
  HTimePlan m_plan;
  Random& m_random;
  HTimeRun m_run;
  bool m_started = false;
};
// The drawing as steps of a few thousand dots: the calls DrawHTime makes, in
// its order. `run` and `plot` must outlive the steps.
std::unique_ptr<StepSequence> HTimeDrawing(const HTimeRun& run, PlotSurface& plot);

std::string HTimeReport(const HTimeRun& run, char decimal);
// The report's table: generation, H and each replicate, generations 0 .. G,
// made from `run` as it is written (`run` must outlive it unchanged). The plot's
// table differs only where a replicate's path starts: at its own H.
DataTable HTimeTable(const HTimeRun& run);
DataTable HTimePlotTable(const HTimeRun& run);
// The same report a block of lines at a time; `run` must outlive it unchanged.
std::unique_ptr<ReportStream> HTimeReportStream(const HTimeRun& run, char decimal);

}  // namespace maravel
