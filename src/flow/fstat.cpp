/*
 * Simulates drift and island migration across many populations at many loci and derives F
 * statistics from the result. CheckFStatInputs turns typed numbers into FStatParameters, and
 * StartFStat, or SetUpStep a slice at a time, sizes the FStatState tables. Each generation draws
 * binomial drift from the previous block, averages it per locus, mixes in migrants and computes
 * heterozygosities, then stores the migrated values as the new block. computeF then derives Fis,
 * Fst and Fit from the whole run. FStatSimulation spreads the same work over short steps.
 */
#include "flow/fstat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/numeric_input.h"
#include "common/uniform_steps.h"

namespace maravel {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

constexpr int kMaxSize = 16383;  // 2N within 16 bits

bool Within(double value, double low, double high) { return value >= low && value <= high; }

// A count that fits 16 bits and lies in [low, 32767].
std::optional<int> Count(double typed, int low) {
  // Rounded through RoundToInt16; a value it cannot give, or one below low, is refused, so 0.4
  // with low 1 fails.
  const std::optional<std::int16_t> rounded = RoundToInt16(typed);
  if (!rounded || *rounded < low) return std::nullopt;
  return *rounded;
}

// x of generation g: g times the step, both in single precision.
double GenerationX(int generation, float step) {
  return static_cast<double>(static_cast<float>(generation) * step);
}

// Spreads the generations over 100 x units, the axis width cartesianF draws, so 50 generations
// give 2 units each.
float Step(int generations) { return 100.0f / static_cast<float>(generations); }

}  // namespace

FStatInputCheck CheckFStatInputs(const FStatTypedInputs& typed) {
  FStatInputCheck check;
  Refusals& refusals = check.refusals;
  // A refused box is emptied; the focus goes to the first.
  const auto refuse = [&refusals](const char* box, std::string message, bool empty = true) {
    // refusals.empty() is read before the push, so only the first refusal carries the focus.
    refusals.push_back({{box}, std::move(message), Tone::kWarning, empty, refusals.empty()});
  };
  FStatParameters& p = check.parameters;

  const std::optional<int> loci = Count(typed.loci, 1);
  if (!loci) {
    refuse("txt_nloci", "The number of loci cannot be over 32767 (or under 1). Please restart.");
  }
  const std::optional<int> size = Count(typed.size, 1);
  if (!size || *size > kMaxSize) {
    refuse("txt_n", "The population size cannot be over 16383 (or under 1). Please restart.");
  }
  if (!Within(typed.m, 0, 1)) {
    refuse("txt_m", "Invalid migration rate. Please restart.");
  }
  if (!Within(typed.p0, 0, 1)) {
    refuse("txt_freq", "Invalid initial frequency. Please restart.");
  }
  // Only the inbreeding coefficient may be negative, down to -1.
  if (!Within(typed.f, -1, 1)) {
    refuse("txt_f", "Invalid inbreeding coefficient. Please restart.");
  }
  const std::optional<int> generations = Count(typed.generations, 1);
  if (!generations) {
    refuse("txt_gen",
           "The number of generations cannot be over 32767 (or under 1). Please restart.");
  }
  const std::optional<int> populations = Count(typed.populations, 1);
  if (!populations) {
    refuse("txt_pops",
           "The number of populations cannot be over 32767 (or under 1). Please restart.");
  }
  const std::optional<int> plotted = Count(typed.plotted, 0);
  if (!plotted) {
    refuse("txt_nplot",
           "The number of populations to plot cannot be over 32767 (or under 0). "
           "Please restart.");
  }
  if (!refusals.empty()) return check;

  // Computed in 64 bits because the product can exceed int: 100 generations, 50 loci and 200
  // populations make 101 x 50 x 200 = 1,010,000 cells.
  const std::int64_t cells = std::int64_t{*generations + 1} * *loci * *populations;
  if (cells > kMaxFStatCells) {
    // Passing false leaves the typed text, since each count passed on its own and only their
    // product is refused.
    refuse("txt_pops",
           "The run is too large: loci x populations x (generations + 1) is " +
               std::to_string(cells) + ", over the limit of " + std::to_string(kMaxFStatCells) +
               ". Please lower the number of loci, of populations or of generations.",
           false);
    return check;
  }
  const std::int64_t paths = std::int64_t{*plotted} * *loci;
  if (paths > kMaxFStatPlotPaths) {
    refuse("txt_nplot",
           "Too many paths to plot: populations to plot x loci cannot be over 32768. "
           "Please restart.",
           false);
    return check;
  }
  if (paths * *generations > kMaxFStatPlotSegments) {
    refuse("txt_nplot",
           "Too many paths to plot: populations to plot x loci x generations cannot "
           "be over 524288. Please restart.",
           false);
    return check;
  }

  p.loci = *loci;
  p.size = *size;
  // m is narrowed to float, so migration uses a single-precision rate.
  p.m = static_cast<float>(typed.m);
  p.p0 = typed.p0;
  p.f = typed.f;
  p.generations = *generations;
  p.populations = *populations;
  p.plotted = *plotted;
  return check;
}

void StartFStat(FStatState& state, const FStatParameters& parameters) {
  state.run = parameters;
  const auto loci = static_cast<std::size_t>(parameters.loci);
  const auto populations = static_cast<std::size_t>(parameters.populations);
  // AlleleFrequency holds one block of loci x populations values per generation, generation 0
  // first; the six tables HI to FST hold rows x loci values, reached through Entry.
  const auto rows = static_cast<std::size_t>(parameters.generations) + 1;
  // Assigned afresh: a run never sees an earlier run's values.
  state.AlleleFrequency.assign(rows * loci * populations, 0.0);
  state.DriftedFrequency.assign(loci * populations, 0.0);
  state.MeanFrequency.assign(loci, 0.0);
  state.MigratedFrequency.assign(loci * populations, 0.0);
  state.HeterozygoteFrequency.assign(loci * populations, 0.0);
  for (std::vector<double>* table :
       {&state.HI, &state.HS, &state.HT, &state.FIS, &state.FIT, &state.FST}) {
    table->assign(rows * loci, 0.0);
  }
  // Only the first block, generation 0, is set to p0; every later generation stays 0 until
  // FinishFStatGeneration writes it.
  std::fill_n(state.AlleleFrequency.begin(), loci * populations, parameters.p0);
}

void driftF(FStatState& state, Random& random, int generation) {
  driftF(state, random, generation, 0, state.DriftedFrequency.size());
}

void driftF(FStatState& state, Random& random, int generation, std::size_t first_cell,
            std::size_t end_cell) {
  // Reseeded from the clock once per generation, at its first block, so a run chunked by
  // FStatSimulation reseeds as often as a whole one.
  if (first_cell == 0) random.ReseedFromClock();
  const double two_n = state.run.GeneCopies();
  const std::size_t end = std::min(end_cell, state.DriftedFrequency.size());
  // Reads the block for generation - 1, so generation must be at least 1 and that block already
  // written.
  const double* previous = &state.Allele(generation - 1, 0, 0);
  for (std::size_t c = first_cell; c < end; ++c) {
    const double copy = ProbabilityDrawBelow(previous[c]);
    // Fixed and lost populations draw nothing.
    if (copy <= 0) {
      state.DriftedFrequency[c] = 0;
    } else if (copy >= 1) {
      state.DriftedFrequency[c] = 1;
    } else {
      const std::int64_t count = random.Binomial(state.run.GeneCopies(), copy);
      // The drawn count over two_n: two_n 20 and a count of 7 give 0.35.
      state.DriftedFrequency[c] = static_cast<double>(count) / two_n;
    }
  }
}

void avgfreq(FStatState& state) {
  const int populations = state.run.populations;
  for (int i = 0; i < state.run.loci; ++i) {
    double sum = 0;
    for (int j = 0; j < populations; ++j) sum += state.DriftedFrequency[state.Cell(i, j)];
    // The mean is taken over drifted values, before migration, and is what dispersal mixes in.
    state.MeanFrequency[static_cast<std::size_t>(i)] = sum / populations;
  }
}

void dispersal(FStatState& state) {
  const float m = state.run.m;
  const float keep = 1.0f - m;
  for (int i = 0; i < state.run.loci; ++i) {
    const double pool = static_cast<double>(m) * state.MeanFrequency[static_cast<std::size_t>(i)];
    for (int j = 0; j < state.run.populations; ++j) {
      const std::size_t c = state.Cell(i, j);
      // Island migration: m 0.1, own p 0.2 and mean 0.5 give 0.9 x 0.2 + 0.05 = 0.23.
      state.MigratedFrequency[c] = keep * state.DriftedFrequency[c] + pool;
    }
  }
}

void genotypefreqs(FStatState& state) {
  const double outbred = 1 - state.run.f;
  for (std::size_t c = 0; c < state.DriftedFrequency.size(); ++c) {
    const double p = state.DriftedFrequency[c];
    // Taken from drifted values and reduced by inbreeding: p 0.5 with f 0.2 gives 0.5 x 0.8 = 0.4.
    state.HeterozygoteFrequency[c] = 2 * p * (1 - p) * outbred;
  }
}

void computeH(FStatState& state, int generation) {
  const int populations = state.run.populations;
  for (int i = 0; i < state.run.loci; ++i) {
    double observed = 0, expected = 0, sum_p = 0;
    for (int j = 0; j < populations; ++j) {
      const std::size_t c = state.Cell(i, j);
      const double p = state.DriftedFrequency[c];
      observed += state.HeterozygoteFrequency[c];
      expected += 2 * p * (1 - p);
      sum_p += p;
    }
    const double mean = sum_p / populations;
    const std::size_t e = state.Entry(generation, i);
    state.HI[e] = observed / populations;
    state.HS[e] = expected / populations;
    // HI averages the inbreeding-reduced heterozygosity, HS averages each population's 2pq, and HT
    // is 2pq of the locus mean; all three go in this generation's row.
    state.HT[e] = 2 * mean * (1 - mean);
  }
}

void computeF(FStatState& state) {
  // Generation 0 is skipped, so its F values stay at the 0 the tables were filled with.
  for (int g = 1; g <= state.run.generations; ++g) {
    for (int i = 0; i < state.run.loci; ++i) {
      const std::size_t e = state.Entry(g, i);
      const double hi = state.HI[e], hs = state.HS[e], ht = state.HT[e];
      // A zero denominator gives 0; otherwise hi 0.3, hs 0.4 and ht 0.5 give Fis 0.25, Fst 0.2 and
      // Fit 0.4.
      state.FIS[e] = hs != 0 ? (hs - hi) / hs : 0;
      state.FST[e] = ht != 0 ? (ht - hs) / ht : 0;
      state.FIT[e] = ht != 0 ? (ht - hi) / ht : 0;
    }
  }
}

void FStatGeneration(FStatState& state, Random& random, int generation) {
  driftF(state, random, generation);
  FinishFStatGeneration(state, generation);
}

void FinishFStatGeneration(FStatState& state, int generation) {
  // dispersal reads the means avgfreq has just set; the migrated values copied in last are what
  // the next driftF reads as the previous generation.
  avgfreq(state);
  dispersal(state);
  genotypefreqs(state);
  computeH(state, generation);
  std::copy_n(state.MigratedFrequency.begin(), state.MigratedFrequency.size(),
              &state.Allele(generation, 0, 0));
}

void RunFStat(FStatState& state, Random& random, const FStatParameters& parameters) {
  StartFStat(state, parameters);
  for (int g = 1; g <= parameters.generations; ++g) FStatGeneration(state, random, g);
  computeF(state);
}

FStatSimulation::FStatSimulation(Random& random, const FStatParameters& parameters)
    : m_random(random), m_parameters(parameters) {}

// m_next is 0 for the set-up, 1 to generations for the generations, and generations + 1 for F and
// the picks; past that the run is finished.
bool FStatSimulation::Finished() const { return m_next > m_parameters.generations + 1; }

void FStatSimulation::Step() {
  if (m_next == 0) {
    SetUpStep();
    return;
  }
  if (m_next <= m_parameters.generations) {
    // Drawn a block of cells a step, so that a step stays short however many
    // populations and loci a generation has; the passes that follow take a
    // step of their own.
    const std::size_t cells = m_state.DriftedFrequency.size();
    // If cells span 2.5 blocks, a generation takes four steps: three of drawing and one for
    // FinishFStatGeneration.
    if (m_cell < cells) {
      const std::size_t end = std::min(cells, m_cell + kFStatCellsPerStep);
      driftF(m_state, m_random, m_next, m_cell, end);
      m_cell = end;
      return;
    }
    FinishFStatGeneration(m_state, m_next);
    m_cell = 0;
    ++m_next;
    return;
  }
  // The last step computes F from the full tables, then picks the populations whose paths are
  // shown.
  computeF(m_state);
  m_picks = PickDriftPopulations(m_state, m_random);
  ++m_next;
}

// StartFStat in steps: the tables of a large run run to hundreds of
// megabytes, which take a while to fill. Each step fills a slice of one.
void FStatSimulation::SetUpStep() {
  // At most 4,194,304 values, or 32 MiB of doubles, per step.
  constexpr std::size_t kValuesPerStep = std::size_t{1} << 22;
  // The first call only lists the fills; the tables grow in the calls after it.
  if (m_fills.empty()) {
    m_state.run = m_parameters;
    const auto loci = static_cast<std::size_t>(m_parameters.loci);
    const auto populations = static_cast<std::size_t>(m_parameters.populations);
    const auto rows = static_cast<std::size_t>(m_parameters.generations) + 1;
    const std::size_t cells = loci * populations;
    // Reserved at full size so that the slice-by-slice growth never reallocates.
    m_state.AlleleFrequency.reserve(rows * cells);
    // Generation 0 holds p0 everywhere, every other value starts at 0.
    m_fills = {{&m_state.AlleleFrequency, cells, m_parameters.p0},
               {&m_state.AlleleFrequency, rows * cells, 0.0},
               {&m_state.DriftedFrequency, cells, 0.0},
               {&m_state.MigratedFrequency, cells, 0.0},
               {&m_state.HeterozygoteFrequency, cells, 0.0},
               {&m_state.MeanFrequency, loci, 0.0}};
    for (std::vector<double>* table :
         {&m_state.HI, &m_state.HS, &m_state.HT, &m_state.FIS, &m_state.FIT, &m_state.FST}) {
      m_fills.push_back({table, rows * loci, 0.0});
    }
    return;
  }
  // Fills run in list order. The two AlleleFrequency entries rely on this: the first grows the
  // table to one block of p0, and the second carries on from there with zeros.
  Fill& fill = m_fills[m_fill];
  // Grows toward the target by at most kValuesPerStep, so a 10,000,000-value table takes three
  // steps, to 4,194,304, 8,388,608 and 10,000,000.
  fill.table->resize(std::min(fill.size, fill.table->size() + kValuesPerStep), fill.value);
  if (fill.table->size() < fill.size) return;
  if (++m_fill < m_fills.size()) return;
  m_fills.clear();
  // The set-up is done; the next Step draws generation 1.
  m_next = 1;
}

std::int64_t FStatSimulation::Progress() const {
  // Set-up steps report 0, and the final F step reports generations.
  return std::clamp(m_next - 1, 0, m_parameters.generations);
}

void SetFStatScales(PlotSurface& pct_drift, PlotSurface& pct_f) {
  pct_drift.SetUserScale(-10, -0.05, 120, 1.1);
  // F is drawn as 1 - F, so F from 1 down to -1 spans y 0 to 2; the drift chart holds 1 - p.
  pct_f.SetUserScale(-10, -0.1, 120, 2.2);
}

// Both charts plot 1 minus the value, so the labels read 1 near y 0 and 0 near y 1, with -1 near y
// 2 on the F chart.
void cartesianF(PlotSurface& pct_drift, PlotSurface& pct_f) {
  pct_f.SetDrawWidth(1);
  pct_f.DrawLine(0, 2, 0, 0);
  pct_f.DrawLine(0, 1, 100, 1);
  pct_f.MoveTo(85, 2);
  pct_f.PrintText("Generations");
  // Accumulated in double: eleven values, the last just below 1.
  for (double v = 0; v <= 1; v += 0.1) {
    pct_f.DrawLine(-2, v, 0, v);
    pct_f.DrawLine(-2, 2 - v, 0, 2 - v);
  }
  pct_f.MoveTo(-6, 0.04);
  pct_f.PrintText("1");
  pct_f.MoveTo(-6, 0.96);
  pct_f.PrintText("0");
  pct_f.MoveTo(-6, 1.96);
  pct_f.PrintText("-1");
  pct_f.MoveTo(-7, 0.25);
  pct_f.PrintText("F");

  pct_drift.SetDrawWidth(1);
  pct_drift.DrawLine(0, 0, 0, 1);
  pct_drift.DrawLineTo(100, 1);
  // Ten values, the last at 0.8999999999999999.
  for (double v = 0; v <= 0.9; v += 0.1) pct_drift.DrawLine(-2, v, 0, v);
  pct_drift.MoveTo(-5, 0.98);
  pct_drift.PrintText("0");
  pct_drift.MoveTo(-5, 0.02);
  pct_drift.PrintText("1");
  pct_drift.MoveTo(85, 1);
  pct_drift.PrintText("Generations");
}

void printF(const FStatState& state, PlotSurface& pct_f) {
  if (!state.HasRun()) return;
  PrintFGenerations(state, pct_f, 1, state.run.generations);
  PrintFLegend(pct_f);
}

void PrintFGenerations(const FStatState& state, PlotSurface& pct_f, int first, int last) {
  if (!state.HasRun()) return;
  const float step = Step(state.run.generations);
  struct Curve {
    const std::vector<double>* values;
    Rgb color;
  };
  const Curve curves[] = {{&state.FIS, kRed}, {&state.FIT, kGreen}, {&state.FST, kBlue}};
  // Draws the segment into each generation from first to last, clipped to 1 .. generations, so a
  // range can be drawn in its own pass; only locus 0's curves are drawn.
  for (int g = std::max(1, first); g <= std::min(last, state.run.generations); ++g) {
    const double x0 = GenerationX(g - 1, step);
    const double x1 = GenerationX(g, step);
    for (const Curve& curve : curves) {
      // Generation 0's F is 0 from the fill, so each curve starts at y 1.
      const double before = 1 - (*curve.values)[state.Entry(g - 1, 0)];
      const double now = 1 - (*curve.values)[state.Entry(g, 0)];
      pct_f.DrawPoint(x1, now, curve.color);
      pct_f.SetDrawWidth(1);
      pct_f.DrawLine(x0, before, x1, now, curve.color);
    }
  }
}

DataTable FCurvesTable(const FStatState& state) {
  if (!state.HasRun()) return {};
  DataTable table({"gen.", "Fis", "Fit", "Fst"});
  for (int g = 0; g <= state.run.generations; ++g) {
    const std::size_t e = state.Entry(g, 0);
    table.AddRow({std::int64_t{g}, state.FIS[e], state.FIT[e], state.FST[e]});
  }
  return table;
}

DataTable FStatPathsTable(const FStatState& state, const std::vector<int>& picks) {
  const std::int64_t paths = DriftPathCount(state, picks);
  if (paths == 0) return {};
  const std::int64_t length = std::int64_t{state.run.generations} + 1;
  const auto plotted = static_cast<std::int64_t>(picks.size());
  return DataTable({"locus", "population", "gen.", "p"}, paths * length,
                   [&state, &picks, length, plotted](std::int64_t row) {
                     // Rows run path by path, each path length rows long: with length 11 and 3
                     // picks, row 47 is path 4, locus index 1 (written as 2), pick index 1 and
                     // generation 3.
                     const std::int64_t k = row / length;
                     const auto i = static_cast<int>(k / plotted);
                     const int j = picks[static_cast<std::size_t>(k % plotted)];
                     const auto g = static_cast<int>(row % length);
                     // Picks count populations from 1, so j - 1 indexes the table.
                     return TableRow{std::int64_t{i + 1}, std::int64_t{j}, std::int64_t{g},
                                     state.Allele(g, i, j - 1)};
                   });
}

void PrintFLegend(PlotSurface& pct_f) {
  const struct {
    const char* caption;
    Rgb color;
    double y;
  } legend[] = {{"Fis", kRed, -0.08}, {"Fit", kGreen, 0}, {"Fst", kBlue, 0.08}};
  for (const auto& entry : legend) {
    pct_f.MoveTo(95, entry.y);
    pct_f.SetForeColor(entry.color);
    pct_f.PrintText(entry.caption);
  }
  pct_f.SetForeColor(kBlack);
}

std::vector<int> PickDriftPopulations(const FStatState& state, Random& random) {
  if (!state.HasRun()) return {};
  // Reseeded from the clock, so the picks depend on the clock rather than on the run's draws.
  random.ReseedFromClock();
  const int populations = state.run.populations;
  const int plotted = state.run.plotted;
  const float last = static_cast<float>(populations - 1);
  std::vector<int> picks;
  picks.reserve(static_cast<std::size_t>(plotted) + 1);
  // plotted + 1 values are drawn and the last is dropped, leaving plotted picks.
  for (int c = 0; c <= plotted; ++c) {
    const float scaled = random.Uniform() * last;
    const float shifted = scaled + 1.0f;
    // Ties to even, as the default rounding mode does.
    const int r = static_cast<int>(std::nearbyint(shifted));
    picks.push_back(std::clamp(r, 1, populations));
  }
  picks.pop_back();
  return picks;
}

std::int64_t DriftPathCount(const FStatState& state, const std::vector<int>& picks) {
  // Every picked population at every locus, so 4 loci and 3 picks give 12 paths.
  return state.HasRun() ? std::int64_t{state.run.loci} * static_cast<std::int64_t>(picks.size())
                        : 0;
}

void DrawDriftPaths(const FStatState& state, const std::vector<int>& picks, PlotSurface& pct_drift,
                    std::int64_t first, std::int64_t count) {
  if (!state.HasRun() || picks.empty()) return;
  const int generations = state.run.generations;
  const float step = Step(generations);
  const auto plotted = static_cast<std::int64_t>(picks.size());
  const std::int64_t end = std::min(DriftPathCount(state, picks), first + count);
  // One buffer of generations points, reused by every path.
  std::vector<PlotPoint> path(static_cast<std::size_t>(generations));
  for (std::int64_t k = std::max<std::int64_t>(0, first); k < end; ++k) {
    // Path k is locus k / plotted at picks[k % plotted], the same order FStatPathsTable uses.
    const int i = static_cast<int>(k / plotted);
    const int j = picks[static_cast<std::size_t>(k % plotted)] - 1;
    for (int g = 1; g <= generations; ++g) {
      path[static_cast<std::size_t>(g - 1)] = {GenerationX(g, step), 1 - state.Allele(g, i, j)};
    }
    pct_drift.MoveTo(0, 1 - state.Allele(0, i, j));
    pct_drift.DrawPolyline(path);
  }
}

void printdrift(const FStatState& state, const std::vector<int>& picks, PlotSurface& pct_drift) {
  DrawDriftPaths(state, picks, pct_drift, 0, DriftPathCount(state, picks));
}

}  // namespace maravel
