/*
 * Models the decay of linkage disequilibrium as D(t + 1) = D(t)(1 - r) and draws it.
 * TakeDecayInputs checks the inputs and stores them in a DecayState. RunDecay fills the series and
 * picks a random colour. DrawPositiveDecay or DrawNegativeDecay plots the series with a label and
 * redraws the frame. The notices say when a new curve needs a cleared chart. The positive chart
 * plots 0.25 - D and the negative one -D. Reports and tables read the stored series back, bounded
 * by the run's T.
 */
#include "linkage/magnitude_d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

constexpr Rgb kBlack{0, 0, 0};

// Runaway values (negative r grows D without bound) stay far off the chart
// instead of reaching the surface as infinities.
double Drawable(double y) {
  // NaN goes to the same far value as a huge positive y; for example, y = +infinity clamps to 1e6.
  if (std::isnan(y)) return 1e6;
  return std::clamp(y, -1e6, 1e6);
}

int ColourComponent(Random& random) {
  // The draw is scaled by 255 and rounded to the nearest integer to give one colour component.
  return static_cast<int>(std::nearbyint(random.Uniform() * 255.0f));
}

// Both ends are allowed; NaN fails both comparisons and is refused.
bool DInRange(double d0) { return d0 >= -0.25 && d0 <= 0.25; }

Refusal Notice(const char* message) { return {{}, message, Tone::kPlain, false, false}; }

Refusal BoxRefusal(const char* box, const char* message) {
  return {{box}, message, Tone::kPlain, true, false};
}

void DrawDecay(PlotSurface& surface, const DecayState& state, bool positive) {
  const int t_max = state.DecayGenerations;
  const auto& series = state.DisequilibriumSeries;
  // Nothing is drawn before a run, because the curve reads series indices 1 .. T + 1, which
  // RunDecay fills; T below 1 would also divide by zero in x.
  if (t_max < 1 || series.size() < static_cast<std::size_t>(t_max) + 2) return;
  // Positive D is plotted as 0.25 - D, so D = 0.25 sits at y = 0 and D = 0 at y = 0.25, matching
  // the positive frame's labels; negative D is plotted as -D, so -0.25 sits at y = 0.25.
  auto y_of = [positive](double d) { return Drawable(positive ? 0.25 - d : -d); };
  const Rgb colour = state.CurveColour;

  std::vector<PlotPoint> path;
  // Generation i is placed at x = i / T, so the curve spans x 0 .. 1 whatever T is; the value
  // there is series[i + 1], D after i + 1 steps.
  for (int i = 0; i <= t_max; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double x = static_cast<double>(i) / t_max;
    // Without linking, each generation is a separate dot; with linking, the pen moves to the first
    // value and the later values form one polyline.
    if (!state.LinkPoints) {
      surface.DrawPoint(x, y_of(series[k + 1]), colour);
    } else if (i == 0) {
      surface.MoveTo(x, y_of(series[1]));
    } else {
      path.push_back({x, y_of(series[k + 1])});
    }
  }
  if (!path.empty()) surface.DrawPolyline(path, colour);

  // The label is drawn only when the last value keeps the chart's sign, so a curve that ends at 0
  // gets none.
  const double last = series[static_cast<std::size_t>(t_max) + 1];
  if (positive ? last > 0 : last < 0) {
    double height = y_of(last);
    // Heights above 0.24 on the positive chart and below 0.01 on the negative one are replaced by
    // the fixed heights 0.245 and 0.001.
    if (positive && height > 0.24) height = 0.245;
    if (!positive && height < 0.01) height = 0.001;
    surface.SetForeColor(colour);
    // x = (T + 1) / T puts the label one generation to the right of the curve's end; for T = 10
    // that is 1.1, inside a scale that reaches 1.175.
    surface.MoveTo(static_cast<double>(t_max + 1) / t_max, height);
    surface.PrintText("r = " + NumberText(state.RecombinationRate, surface.DecimalSeparator()));
    // The foreground goes back to black before the frame is drawn.
    surface.SetForeColor(kBlack);
  }

  // The frame is drawn last, on top of the curve.
  if (positive) {
    DrawPositiveDAxes(surface, t_max);
  } else {
    DrawNegativeDAxes(surface, t_max);
  }
}

}  // namespace

Refusals CheckDecayInputs(double r, double d0, std::optional<std::int16_t> generations) {
  if (!DInRange(d0)) return {BoxRefusal("txt_d", kDecayDRange)};
  // The negated test refuses NaN and any r above 0.5; -infinity passes the comparison, so isinf
  // catches it. Finite negative r is accepted.
  if (!(r <= 0.5) || std::isinf(r)) return {BoxRefusal("txt_r", kDecayRRange)};
  // An empty optional is refused in the same way as a T outside 1 .. kMaxDecayGenerations.
  if (!generations || *generations < 1 || *generations > kMaxDecayGenerations) {
    return {BoxRefusal("txt_gentorun", kDecayGenerationsRange)};
  }
  return {};
}

Refusals TakeDecayInputs(DecayState& state, double r, double d0,
                         std::optional<std::int16_t> generations, bool link_points) {
  // r is stored before any check, so a refused r still replaces the stored one. D0 is stored once
  // it is in range, even if r or T is then refused; T and the link choice are stored only when all
  // three pass. Example: D0 = 0.1 and r = 0.7 stores both and leaves T unchanged.
  state.RecombinationRate = r;
  Refusals refusals = CheckDecayInputs(r, d0, generations);
  if (!DInRange(d0)) return refusals;
  state.InitialDisequilibrium = d0;
  if (!refusals.empty()) return refusals;
  state.DecayGenerations = *generations;
  state.LinkPoints = link_points;
  return {};
}

Refusals DecayGenerationsNotice(const DecayState& state) {
  // PreviousDecayGenerations is 0 until the first RunDecay, so the first curve brings no notice.
  // This must run after TakeDecayInputs and before RunDecay, which overwrites the previous T.
  if (state.PreviousDecayGenerations > 0 &&
      state.PreviousDecayGenerations != state.DecayGenerations) {
    return {Notice(kDecayGenerationsChanged)};
  }
  return {};
}

Refusals DecaySignNotice(double referenceD, double d0) {
  // A reference of 0, or a D0 of 0, never counts as a change of sign.
  if (referenceD > 0 && d0 < 0) return {Notice(kDecayNowNegative)};
  if (referenceD < 0 && d0 > 0) return {Notice(kDecayNowPositive)};
  return {};
}

// The last two arguments are extents: -0.08 + 1.255 = 1.175 and -0.03 + 0.306 = 0.276, which give
// the design scale.
void SetDecayScale(PlotSurface& surface) { surface.SetUserScale(-0.08, -0.03, 1.255, 0.306); }

void DrawPositiveDAxes(PlotSurface& surface, int generations) {
  surface.DrawLine(0, 0, 0, 0.25);
  surface.DrawLineTo(1, 0.25);
  // On this chart the time axis lies at y = 0.25, where D = 0; it has ticks every tenth of T, and
  // the D axis on the left has ticks every 0.05.
  for (double v = 0; v <= 1; v += 0.1) surface.DrawLine(v, 0.25, v, 0.252);
  for (double v = 0; v <= 0.25; v += 0.05) surface.DrawLine(-0.01, v, 0, v);
  surface.MoveTo(0.99, 0.255);
  surface.PrintNumber(static_cast<std::int16_t>(generations));
  surface.MoveTo(0.4, 0.265);
  surface.PrintText("Generations");
  surface.MoveTo(-0.05, 0.125);
  surface.PrintText("D");
  surface.MoveTo(-0.07, -0.005);
  surface.PrintText(".25");
  surface.MoveTo(-0.01, 0.255);
  surface.PrintText("0");
}

void DrawNegativeDAxes(PlotSurface& surface, int generations) {
  // Here D = 0 is at y = 0, so the time axis lies along y = 0 and -0.25 is labelled at y = 0.25.
  surface.DrawLine(0, 0.25, 0, 0);
  surface.DrawLineTo(1, 0);
  for (double v = 0; v <= 1; v += 0.1) surface.DrawLine(v, 0, v, -0.002);
  for (double v = 0; v <= 0.25; v += 0.05) surface.DrawLine(-0.01, v, 0, v);
  surface.MoveTo(1, -0.01);
  surface.PrintNumber(static_cast<std::int16_t>(generations));
  surface.MoveTo(0.4, -0.015);
  surface.PrintText("Generations");
  surface.MoveTo(-0.05, 0.125);
  surface.PrintText("D");
  surface.MoveTo(-0.07, -0.005);
  surface.PrintText("0");
  surface.MoveTo(-0.07, 0.255);
  surface.PrintText("-0.25");
}

void RunDecay(DecayState& state, Random& random) {
  const int t_max = state.DecayGenerations;
  const double r = state.RecombinationRate;
  // The generator is reseeded from the clock before the three colour draws.
  random.ReseedFromClock();
  auto& series = state.DisequilibriumSeries;
  // There are T + 11 slots, all 0. Index 0 holds D0 and the loop fills 1 .. T + 1; the rest stay
  // 0. Example: T = 3, r = 0.5 and D0 = 0.2 give 0.2, 0.1, 0.05, 0.025, 0.0125.
  series.assign(static_cast<std::size_t>(t_max) + 11, 0.0);
  series[0] = state.InitialDisequilibrium;
  const int red = ColourComponent(random);
  const int green = ColourComponent(random);
  const int blue = ColourComponent(random);
  state.CurveColour = Rgb{red, green, blue};
  for (int i = 0; i <= t_max; ++i) {
    const auto k = static_cast<std::size_t>(i);
    series[k + 1] = series[k] * (1 - r);
  }
  // Recorded last, so DecayGenerationsNotice compares the next T with this run's T.
  state.PreviousDecayGenerations = state.DecayGenerations;
}

void DrawPositiveDecay(PlotSurface& surface, const DecayState& state) {
  DrawDecay(surface, state, true);
}

void DrawNegativeDecay(PlotSurface& surface, const DecayState& state) {
  DrawDecay(surface, state, false);
}

std::string DecayPointerText(double x, double y, char decimal) {
  // Reads the positive chart's scale: y = 0.05 gives "0.2000". A pointer with x below 0, or y
  // above 0.25, is outside.
  const double d = 0.25 - y;
  if (d >= 0 && x >= 0) return FormatNumber(d, "0.0000", decimal);
  return "Out of graph boundaries";
}

namespace {

// The rows a report lists: the generations asked, up to the stored run's T.
int DecayRows(double generations, const DecayState& state) {
  // Example: generations 50 with a stored T of 20 gives 20 rows; an empty optional falls back to
  // T. A series shorter than rows + 1 (no run yet), or a count of zero or less, gives no rows.
  const auto asked = RoundToInt16(generations);
  int rows = asked ? *asked : state.DecayGenerations;
  rows = std::min<int>(rows, state.DecayGenerations);
  if (state.DisequilibriumSeries.size() < static_cast<std::size_t>(rows) + 1) rows = 0;
  return rows;
}

}  // namespace

DataTable DecayTable(double generations, const DecayState& state) {
  DataTable table({"Gen", "D"});
  const int rows = DecayRows(generations, state);
  // Row i is series[i], D after i steps, starting from generation 1, so D0 itself is not listed.
  for (int i = 1; i <= rows; ++i) {
    table.AddRow({std::int64_t{i}, state.DisequilibriumSeries[static_cast<std::size_t>(i)]});
  }
  return table;
}

DataTable DecayCurveTable(const DecayState& state) {
  const int t_max = state.DecayGenerations;
  const auto& series = state.DisequilibriumSeries;
  if (t_max < 1 || series.size() < static_cast<std::size_t>(t_max) + 2) return {};
  DataTable table({"Gen", "D"});
  // Unlike DecayTable, row i holds series[i + 1], the value plotted at generation i, so generation
  // 0 shows D after one step.
  for (int i = 0; i <= t_max; ++i) {
    table.AddRow({std::int64_t{i}, series[static_cast<std::size_t>(i) + 1]});
  }
  return table;
}

std::string DecayReport(double r, double d0, double generations, const DecayState& state,
                        char decimal) {
  ReportWriter w(decimal);
  w.Write("Linkage Disequilibrium - Magnitude of D", Sep::kEndLine);
  w.Write("Recombination rate : ", Sep::kNextZone);
  w.Write(r, Sep::kEndLine);
  w.Write("Initial Linkage Disequilibrium : ", Sep::kNextZone);
  w.Write(d0, Sep::kEndLine);
  w.Write("Generations run : ", Sep::kNextZone);
  // generations is printed as the box held it, while the rows follow DecayRows.
  w.Write(generations, Sep::kEndLine);
  w.EndLine();
  w.Write("Gen", Sep::kNextZone);
  w.Write("D", Sep::kEndLine);
  const int rows = DecayRows(generations, state);
  for (int i = 1; i <= rows; ++i) {
    w.Write(static_cast<std::int16_t>(i), Sep::kNextZone);
    w.Write(
        FormatNumber(state.DisequilibriumSeries[static_cast<std::size_t>(i)], "0.####", decimal),
        Sep::kEndLine);
  }
  w.EndLine();
  return w.Bytes();
}

}  // namespace maravel
