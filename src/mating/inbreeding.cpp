/*
 * Computes genotype frequencies under an inbreeding coefficient and turns them into the window's
 * input checks, triangle marks, labels, table and report. Every output calls InbreedingFrequencies
 * twice, once with F and once with F = 0 for the Hardy-Weinberg comparison, so nothing beyond p
 * and F has to be stored between calls.
 */
#include "mating/inbreeding.h"

#include "mating/panmixia.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

// The test is written as a negated range, so a NaN, which fails both comparisons, also counts as
// outside.
bool OutsideUnit(double v) { return !(v >= 0 && v <= 1); }

}  // namespace

InbreedingGenotypes InbreedingFrequencies(double p, double f) {
  const double q = 1 - p;
  // Worked: p = 0.6 and F = 0.5 give q = 0.4 and pq = 0.24, so AA = 0.36 + 0.12 = 0.48, Aa = 0.48
  // × 0.5 = 0.24 and aa = 0.16 + 0.12 = 0.28; the three still sum to 1.
  return {p * p + f * p * q, 2 * p * q * (1 - f), q * q + f * p * q};
}

Refusals CheckInbreedingInputs(double p, double f) {
  Refusals refusals;
  if (OutsideUnit(p))
    refusals.push_back({{"txt_p"}, "Invalid allele frequency p. Please restart."});
  if (OutsideUnit(f)) {
    refusals.push_back({{"txt_f"}, "Invalid inbreeding coefficient F. Please restart."});
  }
  return refusals;
}

void PlotInbreedingGenotypes(PlotSurface& triangle, double p, double f) {
  const InbreedingGenotypes g = InbreedingFrequencies(p, f);
  // Both calls get the inbred heterozygote share: the first puts the red dot at (p, 1 - H), and
  // the second draws the blue Hardy-Weinberg dot and the line down from that same point.
  PlotInitialGenotypes(triangle, p, g.heterozygous);
  PlotPanmicticGenotypes(triangle, p, g.heterozygous);
}

std::array<std::string, 6> ShowInbreedingFrequencies(double p, double f, char decimal) {
  const InbreedingGenotypes g = InbreedingFrequencies(p, f);
  const InbreedingGenotypes hw = InbreedingFrequencies(p, 0);
  const auto fmt = [decimal](double v) { return FormatNumber(v, "0.0000", decimal); };
  return {fmt(g.dominant),  fmt(g.heterozygous),  fmt(g.recessive),
          fmt(hw.dominant), fmt(hw.heterozygous), fmt(hw.recessive)};
}

DataTable InbreedingTable(double p, double f) {
  const InbreedingGenotypes g = InbreedingFrequencies(p, f);
  const InbreedingGenotypes hw = InbreedingFrequencies(p, 0);
  DataTable table({"Genotype", "Inbreeding", "Panmixia"});
  table.AddRow({std::string("P(AA)"), g.dominant, hw.dominant});
  table.AddRow({std::string("P(Aa)"), g.heterozygous, hw.heterozygous});
  table.AddRow({std::string("P(aa)"), g.recessive, hw.recessive});
  return table;
}

std::string InbreedingReport(double p, double f, char decimal) {
  const InbreedingGenotypes g = InbreedingFrequencies(p, f);
  const InbreedingGenotypes hw = InbreedingFrequencies(p, 0);
  const auto fmt = [decimal](double v) { return FormatNumber(v, "0.0000", decimal); };
  ReportWriter report(decimal);
  report.Write("Inbreeding", Sep::kEndLine);
  report.Write("Allele frequency p : ", Sep::kDirect);
  report.Write(p, Sep::kEndLine);
  report.Write("Inbreeding coefficient F : ", Sep::kDirect);
  report.Write(f, Sep::kEndLine);
  report.EndLine();
  report.Write("Genotype", Sep::kNextZone);
  report.Write("Inbreeding", Sep::kNextZone);
  report.Write("Panmixia", Sep::kEndLine);
  // The three parallel arrays keep the rows in the order AA, Aa, aa, the same order
  // InbreedingTable uses.
  const char* names[] = {"P(AA)", "P(Aa)", "P(aa)"};
  const double inbred[] = {g.dominant, g.heterozygous, g.recessive};
  const double panmictic[] = {hw.dominant, hw.heterozygous, hw.recessive};
  for (int i = 0; i < 3; ++i) {
    report.Write(names[i], Sep::kNextZone);
    report.Write(fmt(inbred[i]), Sep::kNextZone);
    report.Write(fmt(panmictic[i]), Sep::kEndLine);
  }
  return report.Bytes();
}

}  // namespace maravel
