/*
 * Runs, draws and reports the one-locus mutation model, in which the frequency p changes each
 * generation under rate u (A to a) and rate v (a to A). MutationOk is the OK command. It checks
 * the typed inputs, fills MutationFrequency for generations 0 to n, redraws the plot, and records
 * the rates and the count in the window state. The equilibrium functions draw delta q against q as
 * a straight line from u at q = 0 to -v at q = 1.
 */
#include "selection/mutation.h"

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"
#include "selection/generation_count.h"
#include "selection/selection_views.h"

namespace maravel {
namespace {

// Written as a negated range test so that NaN also counts as out of range.
bool OutOfUnitRange(double v) { return !(v >= 0 && v <= 1); }

}  // namespace

void SetMutationScale(PlotSurface& surface) { surface.SetUserScale(-0.1, -0.05, 1.2, 1.13); }

// Draws the p axis at x = 0 and the generation line at y = 1, with ticks every 0.1. p is plotted
// as 1 - p, which is why the captions put "1" at the top and "0" at y = 1.
void DrawMutationAxes(PlotSurface& surface) {
  surface.SetDrawWidth(1);
  surface.DrawLine(0, 0, 0, 1);
  surface.DrawLineTo(1.001, 1);
  for (int i = 0; i <= 10; ++i) {
    const double v = i * 0.1;
    surface.DrawLine(-0.01, v, 0, v);
    surface.DrawLine(v, 1.01, v, 1);
  }
  surface.DrawLine(1, 1, 1, 1.02);
}

void DrawMutationCaptions(PlotSurface& surface) {
  surface.MoveTo(-0.05, 0.1);
  surface.PrintText("p");
  surface.MoveTo(0.9, 1.02);
  surface.PrintText("Generations");
  surface.MoveTo(-0.03, -0.03);
  surface.PrintText("1");
  surface.MoveTo(-0.03, 1);
  surface.PrintText("0");
}

Refusals CheckMutationInputs(double p, double u, double v) {
  Refusals refusals;
  if (OutOfUnitRange(p)) {
    refusals.push_back({{"txt_p"}, kFrequencyIncorrectMessage, Tone::kInformation});
  }
  std::vector<std::string> rates;
  if (OutOfUnitRange(u)) rates.emplace_back("txt_rate_m");
  if (OutOfUnitRange(v)) rates.emplace_back("txt_rate_v");
  // All bad rates share one refusal naming each bad box. Its last flag is true only when no
  // refusal for p came first, because refusals.empty() is evaluated before the push.
  if (!rates.empty()) {
    refusals.push_back(
        {std::move(rates), kRateIncorrectMessage, Tone::kInformation, true, refusals.empty()});
  }
  return refusals;
}

void RunMutation(MutationState& state, double u, double v) {
  std::vector<double>& f = state.MutationFrequency;
  // The gap to the equilibrium v/(u+v) shrinks by a factor of (1 - u - v) each generation.
  // Example: u = 0.1, v = 0.3 and p0 = 1 give an equilibrium of 0.75 and p1 = 0.25 × 0.6 + 0.75 =
  // 0.9. With both rates 0 the equilibrium would be 0/0, so p is held at f[0] instead.
  if (v > 0 || u > 0) {
    const double equilibrium = v / (v + u);
    for (std::size_t g = 1; g < f.size(); ++g) {
      f[g] = (f[g - 1] - equilibrium) * (1 - u - v) + equilibrium;
    }
  } else {
    for (std::size_t g = 1; g < f.size(); ++g) f[g] = f[0];
  }
}

void DrawMutationRun(const MutationState& state, PlotSurface& surface) {
  DrawMutationAxes(surface);
  DrawMutationCaptions(surface);
  DrawMutationCurve(state, surface);
}

void DrawMutationCurve(const MutationState& state, PlotSurface& surface) {
  const std::vector<double>& f = state.MutationFrequency;
  if (f.size() < 2 || state.MutationGenerationCount < 1) return;
  // Each generation takes 1/count of the unit width, so the last generation lands at x = 1.
  const float step = 1.0f / state.MutationGenerationCount;
  std::vector<PlotPoint> points;
  points.reserve(f.size() - 1);
  float x = 0;
  for (std::size_t g = 1; g < f.size(); ++g) {
    points.push_back({x + step, 1 - f[g]});
    x += step;
  }
  // The curve starts from generation 0 at the current position; the polyline holds only
  // generations 1 to n.
  surface.MoveTo(0, 1 - f[0]);
  surface.DrawPolyline(points, kMutationCurveColor);
}

std::array<std::string, 2> ShowMutationResults(const MutationState& state, char decimal) {
  // Before any run, both labels are empty.
  if (state.MutationFrequency.empty()) return {};
  const double p = state.MutationFrequency.back();
  return {FormatNumber(p, "0.00000000", decimal), FormatNumber(1 - p, "0.00000000", decimal)};
}

std::string MutationToolTip(double x, double y, char decimal) {
  // The value is read back as p = 1 - y, and only where x >= 0 and y <= 1.
  if (x >= 0 && 1 - y >= 0) return NumberText(static_cast<float>(1 - y), decimal);
  return kOutOfGraphText;
}

MutationOkOutcome MutationOk(MutationState& state, MutationWindowState& window,
                             const MutationOkInputs& in, PlotSurface& surface, char decimal,
                             const MutationTell& tell) {
  MutationOkOutcome out;
  auto refuse = [&](Refusal refusal) {
    tell(refusal);
    out.refusals.push_back(std::move(refusal));
  };
  const float typed_n = static_cast<float>(ReadNumber(in.generations));
  const std::optional<int> n = WholeGenerationCount(typed_n);
  if (!n) {
    refuse({{"txt_gen"}, kInvalidGenerationsMessage, Tone::kWarning});
    return out;
  }

  surface.ClearSurface();
  // On the first run the previous count is set to this one, so the "generations changed" notice
  // never appears on a first run.
  if (!state.MutationHasRun) {
    state.MutationHasRun = true;
    window.PreviousMutationGenerations = static_cast<std::int16_t>(*n);
  }
  state.MutationGenerationCount = typed_n;
  // A changed count is only a notice: the surface is cleared again and the run goes on with the
  // new count.
  if (*n != window.PreviousMutationGenerations) {
    refuse({{}, kGenerationsChangedMessage, Tone::kPlain, false, false});
    surface.ClearSurface();
  }

  double p = ReadNumber(in.p);
  double u = ReadNumber(in.rate_m);
  double v = ReadNumber(in.rate_v);
  for (Refusal& refusal : CheckMutationInputs(p, u, v)) refuse(std::move(refusal));
  // Each refused value is replaced by 0 and the run still goes on, so a refused p makes the curve
  // start from 0.
  if (OutOfUnitRange(p)) p = 0;
  if (OutOfUnitRange(u)) u = 0;
  if (OutOfUnitRange(v)) v = 0;

  // There are n + 1 entries: for n = 10, entries 0 to 10, where entry 0 holds the starting p and
  // RunMutation fills the rest.
  state.MutationFrequency.assign(static_cast<std::size_t>(*n) + 1, 0);
  state.MutationFrequency[0] = p;
  window.ForwardMutationRate = u;
  window.BackMutationRate = v;
  RunMutation(state, u, v);
  DrawMutationRun(state, surface);
  out.labels = ShowMutationResults(state, decimal);
  window.PreviousMutationGenerations = static_cast<std::int16_t>(*n);
  // The equilibrium view is enabled only when both rates are positive, and nothing here turns it
  // off again.
  if (u > 0 && v > 0) window.equilibrium_enabled = true;
  out.completed = true;
  return out;
}

std::string MutationReport(std::string_view title, const MutationState& state, double u, double v,
                           char decimal) {
  ReportWriter w(decimal);
  w.Write(title, Sep::kEndLine);
  w.Write("Number of generations : ", Sep::kDirect);
  w.Write(state.MutationGenerationCount, Sep::kEndLine);
  w.Write("Mutation rate (A -> a) = ", Sep::kDirect);
  w.Write(u, Sep::kEndLine);
  w.Write("Mutation rate (a -> A) = ", Sep::kDirect);
  w.Write(v, Sep::kEndLine);
  w.EndLine();
  w.EndLine();
  w.Write("gen.", Sep::kNextZone);
  w.Write("p", Sep::kEndLine);
  for (std::size_t g = 0; g < state.MutationFrequency.size(); ++g) {
    // The cast to int16 is safe because WholeGenerationCount caps n at 32767.
    w.Write(static_cast<std::int16_t>(g), Sep::kNextZone);
    w.Write(FormatNumber(state.MutationFrequency[g], "0.00000000", decimal), Sep::kNextZone);
    w.EndLine();
  }
  return w.Bytes();
}

void SetMutationEquilibriumScale(PlotSurface& surface) {
  surface.SetUserScale(-0.1, -0.05, 1.211, 2.2);
}

MutationEndHeights MutationEquilibriumHeights(double u, double v) {
  // The larger rate gets full height 1 and the smaller is scaled to it: u = 0.2 and v = 0.05 give
  // a left height of 1 and a right height of 0.25. Equal rates, including two zeros, give no bars.
  if (u > v) return {1.0f, static_cast<float>(v / u)};
  if (v > u) return {static_cast<float>(u / v), 1.0f};
  return {0.0f, 0.0f};
}

DataTable MutationTable(const MutationState& state) {
  DataTable table({"gen.", "p"});
  for (std::size_t g = 0; g < state.MutationFrequency.size(); ++g) {
    table.AddRow({static_cast<std::int64_t>(g), state.MutationFrequency[g]});
  }
  return table;
}

DataTable MutationEquilibriumTable(double u, double v) {
  DataTable table({"q", "delta q"});
  for (int i = 0; i <= 10; ++i) {
    const double q = i / 10.0;
    // delta q = u - (u + v) q. For example, u = 0.1 and v = 0.3 at q = 0.5 give -0.1; the line
    // crosses zero at q = u/(u+v).
    table.AddRow({q, u - (u + v) * q});
  }
  return table;
}

void DrawMutationEquilibrium(double u, double v, PlotSurface& surface, char decimal) {
  const MutationEndHeights h = MutationEquilibriumHeights(u, v);
  // The q axis runs through the middle of the scale height. The bar at q = 0 reaches y0 - left and
  // the bar at q = 1 reaches y0 + right, on opposite sides of the axis as u and -v are, and the
  // sloping line joins their ends.
  const double y0 = surface.ScaleHeight() / 2;
  surface.DrawLine(0, y0, 1, y0);
  surface.MoveTo(1.05, y0 - 0.01);
  surface.PrintText("q");
  surface.DrawLine(0, y0, 0, y0 - h.left, Rgb{255, 0, 0});
  surface.DrawLine(1, y0, 1, y0 + h.right, Rgb{0, 0, 255});
  surface.DrawLine(0, y0 - h.left, 1, y0 + h.right);
  surface.MoveTo(-0.08, y0 - h.left / 2.0);
  surface.PrintText(FormatNumber(u, "0e+", decimal));
  surface.MoveTo(1.02, y0 + h.right / 2.0);
  surface.PrintText(FormatNumber(v, "0e+", decimal));
}

std::string MutationEquilibriumToolTip(double x, char decimal) {
  std::string text = "q = ";
  text.append(NumberText(static_cast<float>(x), decimal));
  return text;
}

}  // namespace maravel
