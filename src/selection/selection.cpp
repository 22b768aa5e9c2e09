/*
 * The core of the selection model. SelectionOk reads the typed texts into the run, selects
 * generation 0 and checks the genotype pair after selection. It then loops over generations 1..N:
 * mate, optionally recompute the fitnesses, then select. Pre arrays hold genotype frequencies
 * before selection and Post arrays hold them after. Drawing, labels and tables all read these
 * arrays. They are bounded by generations_selected and by the flags generation_zero_selected and
 * frequencies_accepted, so a stopped run shows only what it computed.
 */
#include "selection/selection.h"

#include <algorithm>
#include <cmath>

#include "common/genotype_check.h"
#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"
#include "selection/generation_count.h"

namespace maravel {
namespace {

// The box list is empty, so this refusal names no input box to empty or focus.
Refusal MeanFitnessRefusal() { return {{}, kMeanFitnessMessage, Tone::kWarning, false, false}; }

// Maps a pair to the triangle. AA alone (d=1, h=0) sits at (1,1), aa alone (d=0, h=0) at (0,1),
// and h=1 at the apex (0.5,0), which are the corners DrawSelectionTriangle draws.
PlotPoint TrianglePosition(double d, double h) { return {h / 2 + d, 1 - h}; }

PlotPoint PrePosition(const SelectionRun& run, int g) {
  return TrianglePosition(run.PreSelectionAA[g], run.PreSelectionAa[g]);
}

PlotPoint PostPosition(const SelectionRun& run, int g) {
  return TrianglePosition(run.PostSelectionAA[g], run.PostSelectionAa[g]);
}

}  // namespace

void SetSelectionTriangleScale(PlotSurface& surface) {
  surface.SetUserScale(-0.05, -0.05, 1.1, 1.1);
}

bool SelectGeneration(SelectionRun& run, int g) {
  const double d = run.PreSelectionAA[g];
  const double h = run.PreSelectionAa[g];
  // The aa frequency is derived here rather than stored, so d and h alone carry each generation.
  const double r = 1 - d - h;
  const double w1 = run.SelectionFitness[0];
  const double w2 = run.SelectionFitness[1];
  const double w3 = run.SelectionFitness[2];
  // Example: d=0.25, h=0.5 and w=(1,1,0) give mean 0.75, post d 0.3333 and post h 0.6667.
  const double mean = w2 * h + w1 * d + r * w3;
  // Returns before any write, so a zero or non-finite mean leaves the previous post values
  // untouched.
  if (mean == 0 || !std::isfinite(mean)) return false;
  const double post_h = w2 * h / mean;
  const double post_d = w1 * d / mean;
  // A finite but tiny mean can still overflow a quotient, so both are checked before either is
  // written.
  if (!std::isfinite(post_h) || !std::isfinite(post_d)) return false;
  run.PostSelectionAa[g] = post_h;
  run.PostSelectionAA[g] = post_d;
  return true;
}

void MateGeneration(SelectionRun& run, int g) {
  // p, the frequency of A after selection, is h/2 + d, and random mating gives p² and 2p(1-p).
  // Example: post d 0.3333 and h 0.6667 give p 0.6667, so pre d is 0.4444 and pre h is 0.4444.
  const double p = run.PostSelectionAa[g - 1] / 2 + run.PostSelectionAA[g - 1];
  run.PreSelectionAA[g] = p * p;
  run.PreSelectionAa[g] = (1 - p) * (2 * p);
}

void FrequencyDependentFitness(SelectionRun& run, int g) {
  const double t = run.FrequencyDependenceCoefficient;
  // pa and qa are the allele frequencies of A and a. Each fitness falls by t times its genotype's
  // Hardy–Weinberg share: p², 2pq and q².
  const double pa = run.PreSelectionAa[g] / 2 + run.PreSelectionAA[g];
  const double qa = 1 - run.PreSelectionAA[g] - run.PreSelectionAa[g] / 2;
  // Stored as float, so every later selection works with float-precision fitnesses.
  run.SelectionFitness = {static_cast<float>(1 - t * pa * pa),
                          static_cast<float>(1 - t * 2 * pa * qa),
                          static_cast<float>(1 - t * qa * qa)};
}

void DrawSelectionTriangle(PlotSurface& surface) {
  surface.SetDrawWidth(1);
  surface.DrawLine(0, 1, 1, 1);
  surface.DrawLine(0, 1, 0.5, 0);
  surface.DrawLine(0.5, 0, 1, 1);
  // x = 0, 0.001, ... up to 0.999: the running sum passes 1 after 0.999.
  for (int i = 0; i < 1000; ++i) {
    const double x = i * 0.001;
    // With allele frequency x, d = x² and h = 2x(1-x), so h/2 + d reduces to x and the
    // Hardy–Weinberg curve is y = 1 - 2x(1-x).
    surface.DrawPoint(x, 1 - 2 * x * (1 - x), kHardyWeinbergColor);
  }
}

bool RunSelectionGenerations(SelectionRun& run) {
  // Generation 0 was already selected by SelectionOk, so the loop starts at 1.
  const int last = run.LastGeneration();
  run.generations_selected = 0;
  for (int g = 1; g <= last; ++g) {
    MateGeneration(run, g);
    if (run.frequency_dependent) FrequencyDependentFitness(run, g);
    if (!SelectGeneration(run, g)) return false;
    // Advanced only after a successful selection, so on failure it names the last complete
    // generation. The failed generation's pre values are still filled.
    run.generations_selected = g;
  }
  return true;
}

void DrawSelectionPath(const SelectionRun& run, PlotSurface& surface) {
  // The min keeps the index inside the arrays should generations_selected ever exceed the last
  // generation.
  const int last = std::min(run.generations_selected, run.LastGeneration());
  for (int g = 1; g <= last; ++g) {
    // Each generation's grey lines go over the dots of the one before.
    const PlotPoint post = PostPosition(run, g);
    const PlotPoint pre = PrePosition(run, g);
    // Two grey segments per generation: previous post to this pre (mating), and this pre to post
    // (selection).
    const PlotPoint previous = PostPosition(run, g - 1);
    surface.DrawLine(post.x, post.y, pre.x, pre.y, kSelectionPathColor);
    surface.DrawLine(previous.x, previous.y, pre.x, pre.y, kSelectionPathColor);
    surface.SetDrawWidth(2);
    surface.DrawPoint(post.x, post.y, kSelectionPostColor);
    surface.DrawPoint(pre.x, pre.y, kSelectionPreColor);
    surface.SetDrawWidth(1);
  }
}

void DrawSelectionRun(const SelectionRun& run, PlotSurface& surface) {
  // Nothing is drawn until generation 0 has been selected. After that, its two marks are drawn
  // even when the genotype check refuses the pair.
  if (!run.generation_zero_selected || run.LastGeneration() < 0) return;
  const PlotPoint post = PostPosition(run, 0);
  const PlotPoint pre = PrePosition(run, 0);
  surface.SetDrawWidth(2);
  surface.DrawPoint(post.x, post.y, kSelectionPostColor);
  surface.DrawPoint(pre.x, pre.y, kSelectionPreColor);
  surface.SetDrawWidth(1);
  surface.DrawLine(post.x, post.y, pre.x, pre.y, kSelectionPathColor);
  // A refused pair stops here, so neither the triangle outline nor the path is drawn.
  if (!run.frequencies_accepted) return;
  DrawSelectionTriangle(surface);
  DrawSelectionPath(run, surface);
}

std::array<std::string, 10> ShowSelectionResults(const SelectionRun& run, char decimal) {
  const int m = run.LastGeneration();
  // A negative last generation gives ten empty strings.
  if (m < 0) return {};
  const double d = run.PreSelectionAA[m];
  const double h = run.PreSelectionAa[m];
  const double dp = run.PostSelectionAA[m];
  const double hp = run.PostSelectionAa[m];
  auto f = [decimal](double v) { return FormatNumber(v, "0.00000", decimal); };
  // For each stage the five values are d, h, r = 1-h-d, p = h/2+d and q = 1-p.
  return {f(d),  f(h),  f(1 - h - d),   f(h / 2 + d),   f(1 - (h / 2 + d)),
          f(dp), f(hp), f(1 - hp - dp), f(hp / 2 + dp), f(1 - (hp / 2 + dp))};
}

namespace {

DataTable SelectionRows(const SelectionRun& run, int first, int last) {
  DataTable table({"Gen", "d (post)", "h (post)", "d(pre)", "h(pre)"});
  // Rows run from first to last inclusive; when first is greater than last, only the header
  // remains.
  for (int g = first; g <= last; ++g) {
    table.AddRow({std::int64_t{g}, run.PostSelectionAA[g], run.PostSelectionAa[g],
                  run.PreSelectionAA[g], run.PreSelectionAa[g]});
  }
  return table;
}

}  // namespace

DataTable SelectionTable(const SelectionRun& run) {
  // Starts at 1, leaving out generation 0, unlike SelectionPathTable.
  return SelectionRows(run, 1, run.LastGeneration());
}

DataTable SelectionPathTable(const SelectionRun& run) {
  if (!run.generation_zero_selected || run.LastGeneration() < 0) return {};
  // Before the pair is accepted, only generation 0's row is given, matching what DrawSelectionRun
  // shows.
  return SelectionRows(
      run, 0,
      run.frequencies_accepted ? std::min(run.generations_selected, run.LastGeneration()) : 0);
}

std::string SelectionReport(const SelectionRun& run, char decimal) {
  ReportWriter w(decimal);
  if (run.frequency_dependent) {
    w.Write("Selection - Frequency Dependent", Sep::kEndLine);
    w.Write("t =", Sep::kNextZone);
    w.Write(run.FrequencyDependenceCoefficient, Sep::kEndLine);
    // In the frequency-dependent model the fitnesses are overwritten each generation, so those
    // listed are the last ones computed.
    w.Write("Selection coefficients (after run)", Sep::kEndLine);
  } else {
    w.Write("Selection - General Model", Sep::kEndLine);
    w.Write("Selection coefficients", Sep::kEndLine);
  }
  const char* fitness_names[] = {"w1 = ", "w2 = ", "w3 = "};
  for (int i = 0; i < 3; ++i) {
    w.Write(fitness_names[i], Sep::kNextZone);
    w.Write(run.SelectionFitness[i], Sep::kEndLine);
  }
  const int last = run.LastGeneration();
  // Zeros stand in when the run has no generation 0 to read.
  const double d0 = last >= 0 ? run.PreSelectionAA[0] : 0;
  const double h0 = last >= 0 ? run.PreSelectionAa[0] : 0;
  w.Write("Initial frequencies", Sep::kEndLine);
  w.Write("P(AA) = ", Sep::kNextZone);
  w.Write(d0, Sep::kEndLine);
  w.Write("P(Aa) = ", Sep::kNextZone);
  w.Write(h0, Sep::kEndLine);
  w.Write("P(aa) = ", Sep::kNextZone);
  w.Write(1 - d0 - h0, Sep::kEndLine);
  w.Write("Generations run : ", Sep::kNextZone);
  // The typed count as stored, a float, not the whole number used to size the arrays.
  w.Write(run.SelectionGenerationCount, Sep::kEndLine);
  w.EndLine();
  w.Write("Gen", Sep::kNextZone);
  w.Write("d (post)", Sep::kNextZone);
  w.Write("h (post)", Sep::kNextZone);
  w.Write("d(pre)", Sep::kNextZone);
  w.Write("h(pre)", Sep::kEndLine);
  for (int g = 1; g <= last; ++g) {
    w.Write(static_cast<std::int16_t>(g), Sep::kNextZone);
    w.Write(FormatNumber(run.PostSelectionAA[g], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(run.PostSelectionAa[g], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(run.PreSelectionAA[g], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(run.PreSelectionAa[g], "0.0000", decimal), Sep::kEndLine);
  }
  w.EndLine();
  return w.Bytes();
}

SelectionOkOutcome SelectionOk(SelectionState& state, const SelectionOkInputs& in,
                               PlotSurface& triangle, char decimal) {
  SelectionOkOutcome out;
  // The count is checked before the state is touched, so a refused count leaves the previous run
  // intact.
  const float typed_n = static_cast<float>(ReadNumber(in.generations));
  const std::optional<int> n = WholeGenerationCount(typed_n);
  if (!n) {
    out.refusals.push_back({{"txt_gentorun"}, kInvalidGenerationsMessage});
    return out;
  }

  SelectionRun& run = state.run;
  run.frequency_dependent = in.frequency_dependent;
  run.SelectionFitness = {static_cast<float>(ReadNumber(in.w1)),
                          static_cast<float>(ReadNumber(in.w2)),
                          static_cast<float>(ReadNumber(in.w3))};
  // Reset early, so every outcome below leaves either 0 or the genotype check's code.
  state.SelectionCheckCode = 0;
  run.SelectionGenerationCount = typed_n;
  // N+1 entries hold generations 0..N. assign zero-fills them, so no values from a previous run
  // remain.
  const std::size_t size = static_cast<std::size_t>(*n) + 1;
  run.PreSelectionAA.assign(size, 0);
  run.PreSelectionAa.assign(size, 0);
  run.PostSelectionAA.assign(size, 0);
  run.PostSelectionAa.assign(size, 0);
  run.PreSelectionAA[0] = ReadNumber(in.d);
  run.PreSelectionAa[0] = ReadNumber(in.h);
  run.generation_zero_selected = false;
  run.frequencies_accepted = false;
  run.generations_selected = 0;
  if (in.frequency_dependent) {
    const double t = ReadNumber(in.t);
    const double d = run.PreSelectionAA[0];
    const double h = run.PreSelectionAa[0];
    run.FrequencyDependenceCoefficient = t;
    // Generation 0 uses the typed genotype frequencies directly, while later generations use p²,
    // 2pq and q². Example: t=1, d=0.25 and h=0.5 give w = 0.75, 0.5, 0.75.
    run.SelectionFitness = {static_cast<float>(1 - t * d), static_cast<float>(1 - t * h),
                            static_cast<float>(1 - t * (1 - d - h))};
  }
  if (!SelectGeneration(run, 0)) {
    out.refusals.push_back(MeanFitnessRefusal());
    return out;
  }
  run.generation_zero_selected = true;

  // Set only after generation 0 is selected, so a refused count or zero mean leaves the boxes as
  // typed.
  out.zero_d = in.d.empty();
  out.zero_h = in.h.empty();

  const double post_aa = run.PostSelectionAA[0];
  const double post_ah = run.PostSelectionAa[0];
  // The check runs on the pair after selection, not on the typed pair.
  int code = GenotypeFrequencyCheck(post_aa, post_ah).code;
  Refusals refusals = GenotypeRefusals(post_aa, post_ah);
  // Without aa the pair after selection sums to 1 but for the last bits of its
  // two divisions; only a typed pair over 1 gives a real excess.
  constexpr double kRoundingSlack = 1e-12;
  if (code == 3 && refusals.size() == 1 && post_aa + post_ah <= 1 + kRoundingSlack) {
    code = 0;
    refusals.clear();
  }
  state.SelectionCheckCode = static_cast<std::int16_t>(code);
  if (!refusals.empty()) {
    // Every failing test is told; the boxes of the last are emptied once all are.
    out.refusals.insert(out.refusals.end(), refusals.begin(), refusals.end());
    // frequencies_accepted is still false here, so only generation 0's marks are drawn.
    DrawSelectionRun(run, triangle);
    return out;
  }

  run.frequencies_accepted = true;
  const bool ran = RunSelectionGenerations(run);
  // Drawn even when the run stopped, since the path ends at generations_selected.
  DrawSelectionRun(run, triangle);
  // The boxes follow the fitnesses generation by generation, also into a
  // generation whose mean fitness stops the run.
  if (in.frequency_dependent) {
    for (int i = 0; i < 3; ++i) out.fitness_texts[i] = NumberText(run.SelectionFitness[i], decimal);
  }
  if (!ran) {
    out.refusals.push_back(MeanFitnessRefusal());
    return out;
  }
  // The labels are filled only for a run that reached generation N.
  out.labels = ShowSelectionResults(run, decimal);
  out.completed = true;
  return out;
}

}  // namespace maravel
