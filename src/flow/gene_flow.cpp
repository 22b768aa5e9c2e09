/*
 * Two-population gene-flow model. PrepareGeneFlow sizes both frequency series to G + 1 entries and
 * seeds generation 0. RunGeneFlow then fills generations 1 .. G from the two exchange rates, and
 * the drawing, genotype, table and report functions read the filled series. Every function gets G
 * by rounding the stored float FlowGenerations to the nearest integer, so the series must be
 * prepared before any of them reads it. Plots put generation t at x = t / G and frequency p at y =
 * 1 - p, with population 1 in red and population 2 in blue.
 */
#include "flow/gene_flow.h"

#include <cmath>
#include <cstdint>

#include "flow/migration_plot.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

// Rounds to the nearest integer; PrepareGeneFlow stores a whole count here, so this gives back
// that count.
int SeriesGenerations(const GeneFlowSeries& series) {
  return static_cast<int>(std::lrint(series.FlowGenerations));
}

}  // namespace

Refusals CheckGeneFlowInputs(const std::array<double, 4>& typed) {
  const UnitInput checked[] = {{typed[0], "txt_p1", "Gene frequency value incorrect"},
                               {typed[1], "txt_p2", "Gene frequency value incorrect"},
                               {typed[2], "txt_m1", "Coefficient of replacement incorrect"},
                               {typed[3], "txt_m2", "Coefficient of replacement incorrect"}};
  return CheckEveryUnitInput(checked, Tone::kInformation);
}

void PrepareGeneFlow(GeneFlowSeries& series, int generations, double p1, double p2, double m1,
                     double m2) {
  // A negative count is treated as 0, which leaves each series with one entry: generation 0 only.
  const int g = generations < 0 ? 0 : generations;
  series.FlowGenerations = static_cast<float>(g);
  // assign discards any earlier run; entries 1 .. G stay 0 until RunGeneFlow fills them.
  series.Population1Frequency.assign(static_cast<std::size_t>(g) + 1, 0.0);
  series.Population2Frequency.assign(static_cast<std::size_t>(g) + 1, 0.0);
  series.Population1Frequency[0] = p1;
  series.Population2Frequency[0] = p2;
  series.FlowRate1 = m1;
  series.FlowRate2 = m2;
}

void DrawGeneFlowAxes(PlotSurface& surface, const GeneFlowSeries& series) {
  DrawMigrationFrame(surface, MigrationFrameKind::kGeneFlow, SeriesGenerations(series));
  surface.SetDrawWidth(2);
  // The starting points are drawn at x = 0 with the wider pen; at(0) throws std::out_of_range if
  // the series was never prepared.
  surface.DrawPoint(0, 1 - series.Population1Frequency.at(0), kFlowRed);
  surface.DrawPoint(0, 1 - series.Population2Frequency.at(0), kFlowBlue);
  // The width goes back to 1 so the paths drawn afterwards are thin.
  surface.SetDrawWidth(1);
}

void RunGeneFlow(GeneFlowSeries& series) {
  const int g = SeriesGenerations(series);
  auto& p1 = series.Population1Frequency;
  auto& p2 = series.Population2Frequency;
  const double m1 = series.FlowRate1;
  const double m2 = series.FlowRate2;
  // Both lines read only generation t - 1, so their order does not matter, and indexing relies on
  // PrepareGeneFlow having sized both series to G + 1. Population 1 keeps 1 - m2 of itself and
  // takes m2 from population 2. Example p1 = 0.2, p2 = 0.8, m1 = 0.1, m2 = 0.3: p1 becomes 0.7 ×
  // 0.2 + 0.3 × 0.8 = 0.38 and p2 becomes 0.9 × 0.8 + 0.1 × 0.2 = 0.74.
  for (int t = 1; t <= g; ++t) {
    const auto i = static_cast<std::size_t>(t);
    p1[i] = (1 - m2) * p1[i - 1] + m2 * p2[i - 1];
    p2[i] = (1 - m1) * p2[i - 1] + m1 * p1[i - 1];
  }
}

void DrawGeneFlowPaths(PlotSurface& surface, const GeneFlowSeries& series) {
  const int g = SeriesGenerations(series);
  // With G = 0 there are no segments to draw, and step is never computed from a zero count.
  if (g <= 0) return;
  const auto& p1 = series.Population1Frequency;
  const auto& p2 = series.Population2Frequency;
  // x advances in single precision, as the surface's coordinates do.
  const float step = 1.0f / series.FlowGenerations;
  float x = 0;
  for (int t = 1; t <= g; ++t) {
    const auto i = static_cast<std::size_t>(t);
    // Each segment runs forward from t - 1 to t; with G = 4 the step is 0.25, so x goes 0, 0.25,
    // 0.5 and so on.
    const float next = x + step;
    surface.DrawLine(x, 1 - p1[i - 1], next, 1 - p1[i], kFlowRed);
    surface.DrawLine(x, 1 - p2[i - 1], next, 1 - p2[i], kFlowBlue);
    x = next;
  }
}

void DrawGeneFlowCaptions(PlotSurface& surface) {
  surface.MoveTo(-0.03, 0);
  surface.PrintText("p");
  surface.MoveTo(0.9, 1.03);
  surface.PrintText("Generations");
}

std::array<std::array<std::string, 4>, 2> ShowGeneFlowGenotypes(const GeneFlowSeries& series,
                                                                char decimal) {
  // The labels show generation G; at() throws if the series holds fewer entries.
  const auto g = static_cast<std::size_t>(SeriesGenerations(series));
  return {MigrationGenotypeTexts(series.Population1Frequency.at(g), decimal),
          MigrationGenotypeTexts(series.Population2Frequency.at(g), decimal)};
}

DataTable GeneFlowTable(const GeneFlowSeries& series) {
  return FrequencyPathsTable("p(Pop 1)", series.Population1Frequency, "p(Pop2)",
                             series.Population2Frequency, SeriesGenerations(series));
}

std::string GeneFlowReport(const GeneFlowSeries& series, char decimal) {
  ReportWriter w(decimal);
  w.Write("Gene flow", Sep::kEndLine);
  w.Write("Number of generations : ", Sep::kDirect);
  w.Write(series.FlowGenerations, Sep::kEndLine);
  w.Write("Immigration replacement rate (Pop 1 -> Pop 2) =", Sep::kDirect);
  w.Write(series.FlowRate1, Sep::kEndLine);
  w.Write("Immigration replacement rate (Pop 2 -> Pop 1) = ", Sep::kDirect);
  w.Write(series.FlowRate2, Sep::kEndLine);
  w.EndLine();
  w.EndLine();
  w.Write("gen.", Sep::kNextZone);
  w.Write("p(Pop 1)", Sep::kNextZone);
  w.Write("p(Pop2)", Sep::kEndLine);
  const int g = SeriesGenerations(series);
  // Rows stop at G or at the end of population 1's series, whichever comes first. Population 2 is
  // indexed on the assumption that it is as long, which PrepareGeneFlow guarantees.
  for (int t = 0; t <= g && static_cast<std::size_t>(t) < series.Population1Frequency.size(); ++t) {
    const auto i = static_cast<std::size_t>(t);
    // Each row writes the generation as a 16-bit integer, then each frequency to six decimals with
    // the form's decimal separator.
    w.Write(static_cast<std::int16_t>(t), Sep::kNextZone);
    w.Write(FormatNumber(series.Population1Frequency[i], "0.000000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(series.Population2Frequency[i], "0.000000", decimal), Sep::kEndLine);
  }
  return w.Bytes();
}

}  // namespace maravel
