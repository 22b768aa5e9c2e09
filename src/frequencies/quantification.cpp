/*
 * Supports frm_quanti2 and its Hardy-Weinberg chart. It turns genotype texts into P(aa) and p, and
 * p into q and back. It takes the boxes into the stored state with their refusals, and draws the
 * curves, the frame and each population's point.
 */
#include "frequencies/quantification.h"

#include <cmath>

#include "common/numeric_input.h"
#include "report/number_format.h"

namespace maravel {
namespace {

// A NaN or infinite result shows as an empty box rather than as a number.
std::string BoxText(double value) { return std::isfinite(value) ? NumberText(value) : ""; }

}  // namespace

Quanti2Typed Quanti2FromGenotypes(std::string_view dominant_text,
                                  std::string_view heterozygous_text) {
  const double d = ReadNumber(dominant_text);
  const double h = ReadNumber(heterozygous_text);
  // With d = 0.36 and h = 0.48, the texts are P(aa) 0.16 and p 0.6.
  return {BoxText(1 - d - h), BoxText(d + h / 2)};
}

std::string Quanti2Complement(std::string_view text) {
  // An empty box empties its partner rather than giving it a complement.
  if (text.empty()) return "";
  return BoxText(1 - ReadNumber(text));
}

Refusals Quanti2Ok(Quanti2State& state, const Quanti2Boxes& boxes) {
  if (!boxes.d.empty()) state.d = ReadNumber(boxes.d);
  if (!boxes.h.empty()) state.h = ReadNumber(boxes.h);
  const char* message = nullptr;
  // The greater-than-1 tests come first and are false for NaN, which falls through to the
  // finiteness tests; +infinity is caught as greater than 1.
  if (state.d > 1) {
    message = "P(AA) cannot be greater than 1. Please restart";
  } else if (state.h > 1) {
    message = "P(Aa) cannot be greater than 1. Please restart";
  } else if (state.d + state.h > 1) {
    message = "P(AA) + P(Aa) cannot be greater than 1. Please restart";
  } else if (!std::isfinite(state.d)) {
    message = kQuanti2DominantNotFinite;
  } else if (!std::isfinite(state.h)) {
    message = kQuanti2HeterozygousNotFinite;
  } else if (!std::isfinite(state.d + state.h)) {
    message = kQuanti2SumNotFinite;
  }
  if (message != nullptr) {
    return {
        {.boxes = {"txt_d", "txt_h"}, .message = message, .tone = Tone::kPlain, .focus = false}};
  }
  // r, p and q are taken only after d and h pass, so a refusal leaves them as stored.
  if (!boxes.r.empty()) state.r = ReadNumber(boxes.r);
  if (!boxes.p.empty()) state.p = ReadNumber(boxes.p);
  if (!boxes.q.empty()) state.q = ReadNumber(boxes.q);
  return {};
}

void SetQuanti2Scale(PlotSurface& chart) { chart.SetUserScale(-0.1, -0.1, 1.147, 1.235); }

void plot_freqs(PlotSurface& chart) {
  // Running sums, as the counts of points and ticks depend on their rounding.
  for (double x = 0; x <= 1; x += 1.0 / 10000) {
    // Plotted against x = q: red is 1 − P(aa), green is 1 − P(Aa), and blue is 1 − P(AA) at
    // Hardy-Weinberg proportions.
    chart.DrawPoint(x, 1 - x * x, Rgb{255, 0, 0});
    chart.DrawPoint(x, 1 - 2 * x * (1 - x), Rgb{0, 255, 0});
    chart.DrawPoint(x, 1 - (1 - x) * (1 - x), Rgb{0, 0, 255});
  }
  chart.DrawLine(0, 0, 0, 1);
  chart.DrawLine(0, 1, 1, 1);
  chart.DrawLine(0, 0, 1, 0);
  chart.DrawLine(1, 0, 1, 1);
  for (double v = 0; v <= 1; v += 0.1) {
    chart.DrawLine(0.01, v, 0, v);
    chart.DrawLine(v, 0.99, v, 1);
    chart.DrawLine(v, 0, v, 0.015);
  }
}

void PlotQuanti2Point(PlotSurface& chart, const Quanti2State& state) {
  chart.SetDrawWidth(3);
  // The point is x = q and y = 1 − h, so a population in Hardy-Weinberg proportions lands on the
  // green curve: p 0.6 with h 0.48 gives (0.4, 0.52). Earlier points are not cleared.
  chart.DrawPoint(1 - state.p, 1 - state.h);
}

DataTable Quanti2Table(const Quanti2State& state) {
  DataTable table({"P(AA)", "P(Aa)", "P(aa)", "p", "q"});
  table.AddRow({state.d, state.h, state.r, state.p, state.q});
  return table;
}

}  // namespace maravel
