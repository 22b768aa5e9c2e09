/*
 * Computes and draws X-linked random mating over fifteen generations. StartXLinkedRun sets
 * generation 0, CheckXLinkedInputs tests it, and RunXLinkedGenerations fills the three series from
 * it. The drawing, label, table and report functions only read those series. On both plots a
 * frequency p sits at y = 1 - p and generation g at x = g / 10.
 */
#include "mating/xlinked.h"

#include <cmath>

#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

void DrawAxes(PlotSurface& plot) {
  // The y axis ends at (0, 1), and DrawLineTo continues from there along y = 1 out to x = 1.5.
  plot.DrawLine(0, 0, 0, 1);
  plot.DrawLineTo(1.5, 1);
  // A running sum, which passes 1.5 after 1.4: fifteen ticks on each axis.
  for (double v = 0; v <= 1.5; v += 0.1) {
    plot.DrawLine(-0.01, v, 0, v);
    // The x ticks sit one step ahead of v, at 0.1 .. 1.5, one for each generation 1 .. 15.
    plot.DrawLine(v + 0.1, 1.01, v + 0.1, 1);
  }
}

void PrintAt(PlotSurface& plot, double x, double y, std::string_view text) {
  plot.MoveTo(x, y);
  plot.PrintText(text);
}

}  // namespace

void SetXLinkedScales(PlotSurface& main_plot, PlotSurface& delta_plot) {
  // The main plot reaches x = -0.2 to make room for the pf(A) and pm(A) captions printed at x =
  // -0.171.
  main_plot.SetUserScale(-0.2, -0.05, 1.8, 1.13);
  delta_plot.SetUserScale(-0.05, -0.05, 1.5, 1.13);
}

void StartXLinkedRun(XLinkedState& state, double female, double male) {
  state.XLinkedPlotX = 0;
  state.XLinkedInputError = false;
  state.MaleFrequency[0] = male;
  state.FemaleFrequency[0] = female;
  // For example, female 0.2 and male 0.8 give a generation-0 difference of 0.6.
  state.SexDifference[0] = std::fabs(male - female);
}

void DrawXLinkedFrame(const XLinkedState& state, PlotSurface& main_plot, PlotSurface& delta_plot) {
  DrawAxes(main_plot);
  DrawAxes(delta_plot);

  main_plot.SetDrawWidth(2);
  // The generation-0 points are drawn two wide at x = 0: female in red, male in blue.
  main_plot.DrawPoint(0, 1 - state.FemaleFrequency[0], kFemaleRed);
  main_plot.DrawPoint(0, 1 - state.MaleFrequency[0], kMaleBlue);
  main_plot.SetDrawWidth(1);
  main_plot.DrawLine(1, 1, 1, 1.02);

  PrintAt(main_plot, 1.5, 1.03, "15");
  PrintAt(main_plot, 0, 1.03, "0");
  PrintAt(main_plot, 0.6, 1.03, "Generations");
  main_plot.SetForeColor(kFemaleRed);
  PrintAt(main_plot, -0.171, 0.061, "pf(A)");
  main_plot.SetForeColor(kMaleBlue);
  PrintAt(main_plot, -0.171, 0.2, "pm(A)");
  main_plot.SetForeColor(Rgb{0, 0, 0});
  PrintAt(main_plot, -0.05, -0.02, "1");
  PrintAt(main_plot, -0.05, 0.98, "0");
}

Refusals CheckXLinkedInputs(XLinkedState& state) {
  Refusals refusals;
  // NaN fails every comparison, so only the explicit isnan test refuses it.
  const auto out_of_range = [](double v) { return v > 1 || v < 0 || std::isnan(v); };
  // Both tests always run, so both refusals can be reported together.
  if (out_of_range(state.FemaleFrequency[0])) {
    refusals.push_back({{"txt_pf"}, "Wrong female frequency, please restart"});
    state.XLinkedInputError = true;
  }
  if (out_of_range(state.MaleFrequency[0])) {
    refusals.push_back({{"txt_pm"}, "Wrong male frequency, please restart"});
    state.XLinkedInputError = true;
  }
  return refusals;
}

void RunXLinkedGenerations(XLinkedState& state) {
  auto& f = state.FemaleFrequency;
  auto& m = state.MaleFrequency;
  auto& d = state.SexDifference;
  for (int g = 1; g <= kXLinkedGenerations; ++g) {
    // Daughters take one X from each parent. With f 0.2 and m 0.8, generation 1 has f = 0.5, m =
    // 0.2 and d = 0.3; generation 2 has f = 0.35, m = 0.5 and d = 0.15.
    f[g] = (m[g - 1] + f[g - 1]) / 2;
    // Sons copy the mother's generation, reading f[g - 1] before it is used anywhere else.
    m[g] = f[g - 1];
    d[g] = std::fabs(m[g] - f[g]);
    state.XLinkedPlotX = static_cast<float>(state.XLinkedPlotX + 0.1);
  }
}

void DrawXLinkedGenerations(const XLinkedState& state, PlotSurface& main_plot,
                            PlotSurface& delta_plot) {
  const auto& f = state.FemaleFrequency;
  const auto& m = state.MaleFrequency;
  const auto& d = state.SexDifference;
  // The position steps in single precision, as the run carries it.
  float x = 0;
  for (int g = 1; g <= kXLinkedGenerations; ++g) {
    // Each segment runs from generation g at x + 0.1 back to g - 1 at x, with the same 1 - value
    // mapping as the frame points.
    main_plot.DrawLine(x + 0.1, 1 - f[g], x, 1 - f[g - 1], kFemaleRed);
    main_plot.DrawLine(x + 0.1, 1 - m[g], x, 1 - m[g - 1], kMaleBlue);
    delta_plot.DrawLine(x + 0.1, 1 - d[g], x, 1 - d[g - 1]);
    x = static_cast<float>(x + 0.1);
  }
}

std::array<std::string, 7> ShowXLinkedFrequencies(const XLinkedState& state, char decimal) {
  const double m = state.MaleFrequency[kXLinkedGenerations];
  const double f = state.FemaleFrequency[kXLinkedGenerations];
  // Fixed four places with the given separator, so 0.5 shows as 0.5000 or 0,5000.
  const auto fmt = [decimal](double v) { return FormatNumber(v, "0.0000", decimal); };
  // The female p2 is m times f: a daughter's two X come from her father and
  // her mother.
  return {fmt(m), fmt(1 - m), fmt(m * f), fmt(f * (1 - f) * 2), fmt((1 - f) * (1 - f)),
          fmt(f), fmt(1 - f)};
}

DataTable XLinkedTable(const XLinkedState& state) {
  DataTable table({"gen.", "p(m)", "q(m)", "p(f)", "p2(f)", "2pq(f)", "q2(m)"});
  for (int g = 0; g <= kXLinkedGenerations; ++g) {
    const double m = state.MaleFrequency[g];
    const double f = state.FemaleFrequency[g];
    table.AddRow({std::int64_t{g}, m, 1 - m, f, f * f, (1 - f) * (2 * f), (1 - f) * (1 - f)});
  }
  return table;
}

DataTable XLinkedFrequencyTable(const XLinkedState& state) {
  DataTable table({"gen.", "p(m)", "p(f)"});
  for (int g = 0; g <= kXLinkedGenerations; ++g) {
    table.AddRow({std::int64_t{g}, state.MaleFrequency[g], state.FemaleFrequency[g]});
  }
  return table;
}

DataTable XLinkedDifferenceTable(const XLinkedState& state) {
  DataTable table({"gen.", "Delta p"});
  for (int g = 0; g <= kXLinkedGenerations; ++g) {
    table.AddRow({std::int64_t{g}, state.SexDifference[g]});
  }
  return table;
}

// A header row of seven columns, each but the last moving to the next print zone, then sixteen
// rows: the generation followed by six four-place values.
std::string XLinkedReport(const XLinkedState& state, char decimal) {
  ReportWriter report(decimal);
  report.Write("Panmixia - X-linked", Sep::kEndLine);
  report.Write("Number of generations : 15", Sep::kEndLine);
  report.EndLine();
  for (const char* h : {"gen.", "p(m)", "q(m)", "p(f)", "p2(f)", "2pq(f)"}) {
    report.Write(h, Sep::kNextZone);
  }
  report.Write("q2(m)", Sep::kEndLine);
  const auto fmt = [decimal](double v) { return FormatNumber(v, "0.0000", decimal); };
  for (int g = 0; g <= kXLinkedGenerations; ++g) {
    const double m = state.MaleFrequency[g];
    const double f = state.FemaleFrequency[g];
    report.Write(static_cast<std::int16_t>(g), Sep::kNextZone);
    for (double v : {m, 1 - m, f, f * f, (1 - f) * (2 * f), (1 - f) * (1 - f)}) {
      report.Write(fmt(v), Sep::kNextZone);
    }
    report.EndLine();
  }
  return report.Bytes();
}

std::string XLinkedPointerText(double x, double y, char decimal) {
  // The plot's y holds 1 - frequency, so y = 0.25 reads as 0.75.
  const double v = 1 - y;
  // Only x below 0 or a frequency outside 0 .. 1 counts as out of bounds; x has no upper limit.
  if (x >= 0 && v >= 0 && v <= 1) return NumberText(static_cast<float>(v), decimal);
  return "Out of graph boundaries";
}

}  // namespace maravel
