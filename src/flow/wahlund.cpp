/*
 * Checks and computes the Wahlund effect over five subpopulations with inbreeding coefficient f.
 * The check stops at the first input outside [0, 1] and leaves that box as typed. calculus turns
 * the six values into label texts: frequencies to four decimals, statistics to three.
 */
#include "flow/wahlund.h"

#include "report/number_format.h"

namespace maravel {

UnitInputCheck CheckWahlundInputs(const WahlundInputs& inputs) {
  const UnitInput checked[] = {
      {inputs[0], "txt_p1", "Population 1 p value is invalid. Please restart."},
      {inputs[1], "txt_p2", "Population 2 p value is invalid. Please restart."},
      {inputs[2], "txt_p3", "Population 3 p value is invalid. Please restart."},
      {inputs[3], "txt_p4", "Population 4 p value is invalid. Please restart."},
      {inputs[4], "txt_p5", "Population 5 p value is invalid. Please restart."},
      {inputs[5], "txt_f", "Inbreeding coefficient f is invalid. Please restart."}};
  return CheckFirstUnitInput(checked, false);
}

WahlundResult calculus(const WahlundInputs& inputs, char decimal) {
  auto fmt3 = [decimal](double v) { return FormatNumber(v, "0.000", decimal); };
  auto fmt4 = [decimal](double v) { return FormatNumber(v, "0.0000", decimal); };
  const double f = inputs[5];
  WahlundResult r;
  double sum = 0;
  for (int k = 0; k < 5; ++k) sum += inputs[static_cast<std::size_t>(k)];
  // Worked case: p = 0.1, 0.3, 0.5, 0.7, 0.9 give pbar 0.5 and squares 0.16 + 0.04 + 0 + 0.04 +
  // 0.16 = 0.4, so var is 0.08.
  const double pbar = sum / 5;
  double squares = 0;
  for (int k = 0; k < 5; ++k) {
    const double d = inputs[static_cast<std::size_t>(k)] - pbar;
    squares += d * d;
  }
  // The variance among the five subpopulations themselves, hence divisor 5.
  const double var = squares / 5;
  r.avgP = fmt3(pbar);
  r.varP = fmt3(var);
  double sumAA = 0;
  double sumaa = 0;
  for (int k = 0; k < 5; ++k) {
    const double p = inputs[static_cast<std::size_t>(k)];
    const double q = 1 - p;
    // These are the genotype frequencies of one subpopulation under inbreeding f; the three always
    // sum to 1.
    const double aa_big = p * p * (1 - f) + f * p;
    const double het = 2 * p * q * (1 - f);
    const double aa_small = q * q * (1 - f) + f * q;
    sumAA += aa_big;
    sumaa += aa_small;
    r.populations[static_cast<std::size_t>(k)] = {fmt4(aa_big), fmt4(het), fmt4(aa_small)};
  }
  r.expected = {fmt4(pbar * pbar), fmt4(2 * pbar * (1 - pbar)), fmt4((1 - pbar) * (1 - pbar))};
  const double o1 = sumAA / 5;
  const double o3 = sumaa / 5;
  // The observed Aa is what remains after the two homozygote means, not a mean of het.
  r.observed = {fmt4(o1), fmt4(1 - o1 - o3), fmt4(o3)};
  const double heterozygosity = pbar * (1 - pbar);
  // This is zero when pbar is 0 or 1, and then no division is made. In the case above, 0.08 / 0.25
  // gives F_ST 0.32, and f = 0 makes F_IT 0.32 as well.
  if (heterozygosity > 0) {
    const double fst = var / heterozygosity;
    r.fst = fmt3(fst);
    r.fit = fmt3(1 - (1 - f) * (1 - fst));
  } else {
    r.fst = kWahlundUndefined;
    r.fit = kWahlundUndefined;
  }
  r.fis = fmt3(f);
  return r;
}

}  // namespace maravel
