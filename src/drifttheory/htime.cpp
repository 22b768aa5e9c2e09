#include "drifttheory/htime.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/colors.h"
#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

HTimePlan PlanHTimeRun(const HTimeInputs& inputs, int previous_generations) {
  HTimePlan plan;
  // p is held in single precision before it is checked.
  plan.p = static_cast<float>(inputs.p);
  if (plan.p > 0.5f) {
    plan.messages.emplace_back(kHTimeAboveHalfMessage);
    return plan;
  }
  if (plan.p < 0) {
    plan.messages.emplace_back(kHTimeNegativeMessage);
    return plan;
  }
  const std::optional<std::int16_t> generations = RoundToInt16(inputs.generations);
  if (!generations || *generations < 0) {
    plan.messages.emplace_back(kHTimeGenerationsMessage);
    return plan;
  }
  plan.generations = *generations;
  const std::optional<std::int16_t> ne = RoundToInt16(inputs.size);
  if (!ne || *ne < 1) {
    plan.messages.emplace_back(kHTimeSizeMessage);
    return plan;
  }
  plan.ne = *ne;
  if (inputs.replicates_enabled) {
    // Too many to round into 16 bits is still too many; below zero is none.
    const std::optional<std::int16_t> r = RoundToInt16(inputs.replicates);
    if (r ? *r > kHTimeMaxReplicates : inputs.replicates > 0) {
      plan.messages.emplace_back(kHTimeTooManyMessage);
      plan.replicates = kHTimeMaxReplicates;
    } else {
      plan.replicates = r && *r > 0 ? *r : 0;
    }
  }
  if (previous_generations > 0 && previous_generations != plan.generations) {
    plan.messages.emplace_back(kHTimeGenerationsChangedMessage);
    plan.clear_plot = true;
  }
  plan.accepted = true;
  return plan;
}

double GeneCopyProbability(double f) {
  if (!(f > 0)) return 0;
  const double single = static_cast<float>(f);
  if (single >= 1) return 1;
  return std::ceil(single * 0x1p24) * 0x1p-24;
}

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
  for (double& value : h) value = (1 - value) * (2 * value);
  return h;
}

namespace {

void PrintAt(PlotSurface& surface, double x, double y, std::string_view text) {
  surface.MoveTo(x, y);
  surface.PrintText(text);
}

}  // namespace

void SetHTimeScale(PlotSurface& plot) { plot.SetUserScale(-0.07, -0.025, 1.13, 0.55); }

void DrawHTimeExpected(PlotSurface& plot, const std::vector<double>& expected) {
  const double last = static_cast<double>(expected.size()) - 1;
  plot.DrawLine(0, 0, 0, 0.5);
  plot.DrawLineTo(1, 0.5);
  plot.SetDrawWidth(2);
  for (std::size_t g = 1; g < expected.size(); ++g) {
    plot.DrawPoint(static_cast<double>(g) / last, 0.5 - expected[g]);
  }
  plot.SetDrawWidth(1);
  PrintAt(plot, 0.8, 0.51, "Generations");
  PrintAt(plot, -0.035, 0.25, "H");
  PrintAt(plot, -0.06, 0.28, "(2pq)");
  PrintAt(plot, 0.7, -0.02, "Ht = Ht - 1(1-1/(2Ne))");
  plot.SetDrawWidth(2);
  for (const double x : {1.0, 0.99, 0.98, 0.97, 0.96, 0.95}) plot.DrawPoint(x, -0.01);
  plot.SetDrawWidth(1);
}

void DrawHTimeTicks(PlotSurface& plot, int generations) {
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
  if (h.size() < 2) return;
  const double last = static_cast<double>(h.size()) - 1;
  const Rgb color = ConsoleColor(r);
  // Every segment and dot of a replicate has one colour, so its path can go
  // in one polyline and its dots after it without changing a pixel.
  std::vector<PlotPoint> path;
  path.reserve(h.size() - 1);
  for (std::size_t g = 1; g < h.size(); ++g) {
    path.push_back({static_cast<double>(g) / last, 0.5 - h[g]});
  }
  plot.MoveTo(0, 0.5 - h[0]);
  plot.DrawPolyline(path, color);
  plot.SetDrawWidth(2);
  for (const PlotPoint& point : path) plot.DrawPoint(point.x, point.y, color);
  plot.SetDrawWidth(1);
}

HTimeRun RunHTime(const HTimePlan& plan, Random& random, PlotSurface& plot) {
  HTimeRun run;
  run.ne = plan.ne;
  run.generations = plan.generations;
  run.p = plan.p;
  run.expected.resize(static_cast<std::size_t>(plan.generations) + 1);
  // Single precision, as p is held.
  run.expected[0] = (1 - plan.p) * (2 * plan.p);
  const double keep = 1 - 1 / (2.0 * plan.ne);
  for (std::size_t g = 1; g < run.expected.size(); ++g) {
    run.expected[g] = keep * run.expected[g - 1];
  }
  DrawHTimeExpected(plot, run.expected);
  DrawHTimeTicks(plot, plan.generations);
  for (int r = 0; r < plan.replicates; ++r) {
    std::vector<double> h = SimulateReplicateH(random, plan.p, plan.ne, plan.generations);
    DrawReplicatePath(plot, r, h);
    h[0] = run.expected[0];
    run.replicates.push_back(std::move(h));
  }
  return run;
}

std::string HTimeReport(const HTimeRun& run, char decimal) {
  ReportWriter out(decimal);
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
  for (std::size_t g = 0; g < run.expected.size(); ++g) {
    out.Write(static_cast<std::int16_t>(g), Sep::kNextZone);
    out.Write(FormatNumber(run.expected[g], "0.0000", decimal), Sep::kNextZone);
    for (const std::vector<double>& h : run.replicates) {
      out.Write(FormatNumber(h[g], "0.0000", decimal), Sep::kNextZone);
    }
    out.EndLine();
  }
  return out.bytes();
}

}  // namespace maravel
