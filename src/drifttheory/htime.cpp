/*
 * Checks the typed inputs for heterozygosity lost by drift, computes the expected decline and the
 * simulated replicates, and turns the result into drawing steps, a report and tables. PlanHTimeRun
 * yields a plan. HTimeSimulation is stepped as a job and fills an HTimeRun from that plan: the
 * expected curve on its first step, then one replicate on each later step. HTimeDrawing,
 * HTimeReportStream and the tables keep references into that run, so it must stay alive and
 * unchanged until they are used up.
 */
#include "drifttheory/htime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/colors.h"
#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

// Builds a plain refusal that names no box, as used for every message of the plan.
Refusal Told(const char* message) { return Refusal{{}, message, Tone::kPlain}; }

}  // namespace

// The checks run in order: p, then generations, then size. The first failure returns at once with
// accepted still false, so at most one of these four refusals is told. The replicate cap and a
// changed G add refusals to a plan that still goes on. Example: p = 0.6 gives only the above-half
// refusal, and no other field is set.
HTimePlan PlanHTimeRun(const HTimeInputs& inputs, int previous_generations) {
  HTimePlan plan;
  // p is held in single precision before it is checked.
  plan.p = static_cast<float>(inputs.p);
  // The float is what gets compared, so a typed 0.50000001 becomes 0.5f and passes.
  if (plan.p > 0.5f) {
    plan.refusals.push_back(Told(kHTimeAboveHalfMessage));
    return plan;
  }
  if (plan.p < 0) {
    plan.refusals.push_back(Told(kHTimeNegativeMessage));
    return plan;
  }
  // A count that does not round into 16 bits, or that rounds below zero, is refused; zero
  // generations is accepted.
  const std::optional<std::int16_t> generations = RoundToInt16(inputs.generations);
  if (!generations || *generations < 0) {
    plan.refusals.push_back(Told(kHTimeGenerationsMessage));
    return plan;
  }
  plan.generations = *generations;
  const std::optional<std::int16_t> ne = RoundToInt16(inputs.size);
  if (!ne || *ne < 1) {
    plan.refusals.push_back(Told(kHTimeSizeMessage));
    return plan;
  }
  plan.ne = *ne;
  // With the box disabled, replicates stays 0 and only the expected curve is computed.
  if (inputs.replicates_enabled) {
    // Too many to round into 16 bits is still too many; below zero is none.
    const std::optional<std::int16_t> r = RoundToInt16(inputs.replicates);
    // There are three cases. A rounded count above 16 is refused but capped at 16, so the run goes
    // on. A value outside 16 bits is refused and capped only when positive, so -40000 gives 0
    // replicates. Anything else uses the rounded count, with negatives made 0.
    if (r ? *r > kHTimeMaxReplicates : inputs.replicates > 0) {
      plan.refusals.push_back(Told(kHTimeTooManyMessage));
      plan.replicates = kHTimeMaxReplicates;
    } else {
      plan.replicates = r && *r > 0 ? *r : 0;
    }
  }
  // A previous count of 0 means no earlier run and never clears the plot. Changing G, say from 100
  // to 200, clears it because x is placed at g/G.
  if (previous_generations > 0 && previous_generations != plan.generations) {
    plan.refusals.push_back(Told(kHTimeGenerationsChangedMessage));
    plan.clear_plot = true;
  }
  plan.accepted = true;
  return plan;
}

// Non-positive and NaN frequencies give 0. Example: 1e-9 gives 2^-24 rather than 0. Example:
// 0.99999999 rounds to the float 1 and so returns 1.
double GeneCopyProbability(double f) {
  if (!(f > 0)) return 0;
  const double single = static_cast<float>(f);
  if (single >= 1) return 1;
  return std::ceil(single * 0x1p24) * 0x1p-24;
}

// f has G + 1 entries. Each generation divides a binomial count of 2Ne copies by 2Ne, so every
// later value is a multiple of 1/(2Ne). Once a frequency reaches 0 or 1, its copy probability is
// exactly 0 or 1.
std::vector<double> SimulateReplicateFrequencies(Random& random, float p, int ne, int generations) {
  random.ReseedFromClock();
  std::vector<double> f(static_cast<std::size_t>(generations) + 1);
  f[0] = p;
  const std::int64_t copies = 2 * static_cast<std::int64_t>(ne);
  for (std::size_t g = 1; g < f.size(); ++g) {
    f[g] = static_cast<double>(random.Binomial(copies, GeneCopyProbability(f[g - 1]))) /
           static_cast<double>(copies);
  }
  return f;
}

std::vector<double> SimulateReplicateH(Random& random, float p, int ne, int generations) {
  std::vector<double> h = SimulateReplicateFrequencies(random, p, ne, generations);
  // H peaks at 0.5 when f = 0.5. Example: f = 0.05 gives 0.95 × 0.1 = 0.095.
  for (double& value : h) value = (1 - value) * (2 * value);
  return h;
}

namespace {

void PrintAt(PlotSurface& surface, double x, double y, std::string_view text) {
  surface.MoveTo(x, y);
  surface.PrintText(text);
}

// Dots of width 2 cost a painter each on screen: a drawing step takes this
// many of them.
constexpr std::int64_t kDotsPerStep = 2048;

// The axes and the dotted expected curve (generations 1 .. G), the captions
// and the legend mark, as steps.
void AddExpectedDrawing(StepSequence& steps, PlotSurface& plot,
                        const std::vector<double>& expected) {
  const auto dots = static_cast<std::int64_t>(expected.size()) - 1;
  const double last = static_cast<double>(dots);
  steps.Then([&plot] {
    plot.DrawLine(0, 0, 0, 0.5);
    plot.DrawLineTo(1, 0.5);
    plot.SetDrawWidth(2);
  });
  // Block b draws generations b·2048 + 1 through min(G, (b + 1)·2048). Example: G = 5000 gives 3
  // blocks ending at 2048, 4096 and 5000. With G = 0 there are no blocks, so g / last is never
  // evaluated.
  steps.Add((dots + kDotsPerStep - 1) / kDotsPerStep, [&plot, &expected, dots,
                                                       last](std::int64_t block) {
    const std::int64_t end = std::min(dots, (block + 1) * kDotsPerStep);
    for (std::int64_t g = block * kDotsPerStep + 1; g <= end; ++g) {
      plot.DrawPoint(static_cast<double>(g) / last, 0.5 - expected[static_cast<std::size_t>(g)]);
    }
  });
  steps.Then([&plot] {
    plot.SetDrawWidth(1);
    PrintAt(plot, 0.8, 0.51, "Generations");
    PrintAt(plot, -0.035, 0.25, "H");
    PrintAt(plot, -0.06, 0.28, "(2pq)");
    PrintAt(plot, 0.7, -0.02, "Ht = Ht - 1(1-1/(2Ne))");
    plot.SetDrawWidth(2);
    for (const double x : {1.0, 0.99, 0.98, 0.97, 0.96, 0.95}) plot.DrawPoint(x, -0.01);
    plot.SetDrawWidth(1);
  });
}

// A replicate's path from `start` in console colour r, then a dot at every
// generation, as steps. Every segment and dot of a replicate has one colour,
// so its path can go in one polyline and its dots after it without changing
// a pixel.
void AddReplicateDrawing(StepSequence& steps, PlotSurface& plot, int r,
                         const std::vector<double>& h, double start) {
  if (h.size() < 2) return;
  const auto dots = static_cast<std::int64_t>(h.size()) - 1;
  const double last = static_cast<double>(dots);
  const Rgb color = ConsoleColor(r);
  // at captures h by reference, so the series must outlive the steps it is copied into.
  const auto at = [&h, last](std::int64_t g) {
    return PlotPoint{static_cast<double>(g) / last, 0.5 - h[static_cast<std::size_t>(g)]};
  };
  steps.Then([&plot, dots, start, color, at] {
    std::vector<PlotPoint> path;
    path.reserve(static_cast<std::size_t>(dots));
    for (std::int64_t g = 1; g <= dots; ++g) path.push_back(at(g));
    // The path starts at generation 0 from start, the replicate's own H, not from h[0], which may
    // hold the expected value.
    plot.MoveTo(0, 0.5 - start);
    plot.DrawPolyline(path, color);
    plot.SetDrawWidth(2);
  });
  steps.Add((dots + kDotsPerStep - 1) / kDotsPerStep, [&plot, dots, color, at](std::int64_t block) {
    const std::int64_t end = std::min(dots, (block + 1) * kDotsPerStep);
    for (std::int64_t g = block * kDotsPerStep + 1; g <= end; ++g) {
      const PlotPoint point = at(g);
      plot.DrawPoint(point.x, point.y, color);
    }
  });
  steps.Then([&plot] { plot.SetDrawWidth(1); });
}

}  // namespace

void SetHTimeScale(PlotSurface& plot) { plot.SetUserScale(-0.07, -0.025, 1.13, 0.55); }

void DrawHTimeExpected(PlotSurface& plot, const std::vector<double>& expected) {
  StepSequence drawing;
  AddExpectedDrawing(drawing, plot, expected);
  RunToEnd(drawing);
}

void DrawHTimeTicks(PlotSurface& plot, int generations) {
  // Draws eleven marks, v = 0 to about 1 by tenths. Each mark is a short tick left of the y axis
  // at height v and a short tick below the generation axis at x = v.
  for (double v = 0; v <= 1; v += 0.1) {
    plot.DrawLine(-0.01, v, 0, v);
    plot.DrawLine(v, 0.505, v, 0.5);
  }
  plot.MoveTo(0.95, 0.505);
  plot.PrintNumber(static_cast<std::int16_t>(generations));
  PrintAt(plot, -0.04, 0.505, "0");
  PrintAt(plot, -0.04, -0.02, ".5");
}

void DrawReplicatePath(PlotSurface& plot, int r, const std::vector<double>& h) {
  StepSequence drawing;
  AddReplicateDrawing(drawing, plot, r, h, h.empty() ? 0 : h[0]);
  RunToEnd(drawing);
}

HTimeSimulation::HTimeSimulation(const HTimePlan& plan, Random& random)
    : m_plan(plan), m_random(random) {}

// Requires m_started, so even a plan with no replicates takes one step: the one that computes the
// expected curve.
bool HTimeSimulation::Finished() const {
  return m_started && static_cast<int>(m_run.replicates.size()) >= m_plan.replicates;
}

void HTimeSimulation::Step() {
  if (!m_started) {
    m_started = true;
    m_run.ne = m_plan.ne;
    m_run.generations = m_plan.generations;
    m_run.p = m_plan.p;
    m_run.expected.resize(static_cast<std::size_t>(m_plan.generations) + 1);
    // Single precision, as p is held.
    m_run.expected[0] = (1 - m_plan.p) * (2 * m_plan.p);
    // Each generation keeps 1 − 1/(2Ne) of H. Example: p = 0.05 and Ne = 100 give H0 = 0.095, keep
    // = 0.995 and H1 = 0.094525.
    const double keep = 1 - 1 / (2.0 * m_plan.ne);
    for (std::size_t g = 1; g < m_run.expected.size(); ++g) {
      m_run.expected[g] = keep * m_run.expected[g - 1];
    }
    return;
  }
  std::vector<double> h = SimulateReplicateH(m_random, m_plan.p, m_plan.ne, m_plan.generations);
  // The replicate's own H at generation 0, computed in double from the widened p, is kept apart.
  // h[0] is then replaced by the float-computed expected value, so the report shows one starting H
  // in every column.
  m_run.replicate_starts.push_back(h[0]);
  h[0] = m_run.expected[0];
  m_run.replicates.push_back(std::move(h));
}

std::int64_t HTimeSimulation::Progress() const {
  return static_cast<std::int64_t>(m_run.replicates.size());
}

std::unique_ptr<StepSequence> HTimeDrawing(const HTimeRun& run, PlotSurface& plot) {
  auto drawing = std::make_unique<StepSequence>();
  AddExpectedDrawing(*drawing, plot, run.expected);
  drawing->Then([&plot, &run] { DrawHTimeTicks(plot, run.generations); });
  for (std::size_t r = 0; r < run.replicates.size(); ++r) {
    AddReplicateDrawing(*drawing, plot, static_cast<int>(r), run.replicates[r],
                        run.replicate_starts[r]);
  }
  return drawing;
}

HTimeRun SimulateHTime(const HTimePlan& plan, Random& random) {
  HTimeSimulation simulation(plan, random);
  RunToEnd(simulation);
  // Run() returns a reference, so std::move moves the series out of the simulation instead of
  // copying them.
  return std::move(simulation.Run());
}

void DrawHTime(const HTimeRun& run, PlotSurface& plot) { RunToEnd(*HTimeDrawing(run, plot)); }

std::unique_ptr<ReportStream> HTimeReportStream(const HTimeRun& run, char decimal) {
  constexpr std::int64_t kLinesPerPiece = 4096;
  const auto lines = static_cast<std::int64_t>(run.expected.size());
  return std::make_unique<ReportParts>(
      decimal,
      [&run](ReportWriter& out) {
        out.Write("H decay over time", Sep::kEndLine);
        out.Write("Effective population size : ", Sep::kDirect);
        out.Write(static_cast<std::int16_t>(run.ne), Sep::kEndLine);
        out.Write("Number of generations : ", Sep::kDirect);
        out.Write(static_cast<std::int16_t>(run.generations), Sep::kEndLine);
        out.EndLine();
        out.EndLine();
        out.Write("gen.", Sep::kNextZone);
        out.Write("H", Sep::kNextZone);
        for (std::size_t r = 1; r <= run.replicates.size(); ++r) {
          out.Write("Drift " + NumberText(static_cast<std::int64_t>(r)), Sep::kNextZone);
        }
        out.EndLine();
      },
      (lines + kLinesPerPiece - 1) / kLinesPerPiece,
      [&run, lines, decimal](ReportWriter& out, std::int64_t piece) {
        const std::int64_t end = std::min(lines, (piece + 1) * kLinesPerPiece);
        for (std::int64_t line = piece * kLinesPerPiece; line < end; ++line) {
          const auto g = static_cast<std::size_t>(line);
          out.Write(static_cast<std::int16_t>(g), Sep::kNextZone);
          out.Write(FormatNumber(run.expected[g], "0.0000", decimal), Sep::kNextZone);
          for (const std::vector<double>& h : run.replicates) {
            out.Write(FormatNumber(h[g], "0.0000", decimal), Sep::kNextZone);
          }
          out.EndLine();
        }
      });
}

std::string HTimeReport(const HTimeRun& run, char decimal) {
  return WholeReport(*HTimeReportStream(run, decimal));
}

namespace {

DataTable HTimeColumns(const HTimeRun& run, bool own_starts) {
  std::vector<std::string> columns{"gen.", "H"};
  for (std::size_t r = 1; r <= run.replicates.size(); ++r) {
    columns.push_back("Drift " + NumberText(static_cast<std::int64_t>(r)));
  }
  return DataTable(std::move(columns), static_cast<std::int64_t>(run.expected.size()),
                   [&run, own_starts](std::int64_t line) {
                     const auto g = static_cast<std::size_t>(line);
                     TableRow row{line, run.expected[g]};
                     for (std::size_t r = 0; r < run.replicates.size(); ++r) {
                       // Only row 0 of the plot table, with own_starts set, takes each replicate's
                       // own start; every other cell reads the stored series.
                       const bool start = own_starts && g == 0 && r < run.replicate_starts.size();
                       row.emplace_back(start ? run.replicate_starts[r] : run.replicates[r][g]);
                     }
                     return row;
                   });
}

}  // namespace

DataTable HTimeTable(const HTimeRun& run) { return HTimeColumns(run, false); }

DataTable HTimePlotTable(const HTimeRun& run) { return HTimeColumns(run, true); }

}  // namespace maravel
