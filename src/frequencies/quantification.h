#pragma once

#include <string>
#include <string_view>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"

namespace maravel {

// Allele frequencies from genotype frequencies, recomputed while the user
// types, and the population marked on a chart of the three Hardy-Weinberg
// genotype curves. The computed boxes are read back as numbers, so their
// texts always use a point.

// What typing into P(AA) or P(Aa) puts into the P(aa) and p boxes. A result
// that is not a finite number (a typed value beyond the range of a double)
// leaves its box empty rather than showing "Infinity" or "NaN".
struct Quanti2Typed {
  std::string recessive;  // 1 - D - H
  std::string p;          // D + H/2
};
Quanti2Typed Quanti2FromGenotypes(std::string_view dominant_text,
                                  std::string_view heterozygous_text);

// The text of 1 - x for the text of x: how p and q follow each other. An
// empty box (p left without a number) empties the other one too.
std::string Quanti2Complement(std::string_view text);

// The window's stored values, 0 when it loads. A box left empty at "Ok" keeps
// the stored value.
struct Quanti2State {
  double d = 0;
  double h = 0;
  double r = 0;
  double p = 0;
  double q = 0;
};

struct Quanti2Boxes {
  std::string d, h, r, p, q;
};

inline constexpr char kQuanti2DominantNotFinite[] = "P(AA) must be a finite number. Please restart";
inline constexpr char kQuanti2HeterozygousNotFinite[] =
    "P(Aa) must be a finite number. Please restart";
inline constexpr char kQuanti2SumNotFinite[] =
    "P(AA) + P(Aa) must be a finite number. Please restart";

// "Ok": takes the boxes into the state; a frequency over 1, or one (or a sum)
// that is not a finite number, is refused plainly and empties both input
// boxes, so no point is ever marked from a value the chart cannot place.
// Otherwise the point can be marked.
[[nodiscard]] Refusals Quanti2Ok(Quanti2State& state, const Quanti2Boxes& boxes);

void SetQuanti2Scale(PlotSurface& chart);

// The chart's abscissa x is the frequency of a (the bottom scale, 0 to 1 from
// the left; the top scale reads the frequency of A, 1 to 0). Against it the
// red curve x^2 is P(aa) = q^2, the green 2x(1 - x) is P(Aa) = 2pq and the
// blue (1 - x)^2 is P(AA) = p^2, 10001 points each; then the frame and its
// ticks.
void plot_freqs(PlotSurface& chart);

// The population point at x = 1 - p, where the top scale reads p, and at the
// height P(Aa): a population in Hardy-Weinberg proportions sits on the green
// curve, with its P(AA) and P(aa) on the blue and red curves straight below or
// above it. Draw width 3 (kept afterwards), foreground colour.
void PlotQuanti2Point(PlotSurface& chart, const Quanti2State& state);
// The population marked ("Copy data"): its five stored values.
DataTable Quanti2Table(const Quanti2State& state);

}  // namespace maravel
