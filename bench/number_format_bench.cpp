/*
 * Times number formatting: FormatNumber with fixed patterns for double and float, NumberText for
 * doubles, and a drift report row written through ReportWriter. The last case combines bare
 * integers and patterned values in print zones, 1000 rows per iteration.
 */
#include <benchmark/benchmark.h>

#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {
namespace {

void BM_FormatNumberDouble(benchmark::State& state) {
  double value = 0.123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(value, "0.000000"));
    // The value moves each iteration so that successive calls format different numbers.
    value += 1e-7;
  }
}
BENCHMARK(BM_FormatNumberDouble);

void BM_FormatNumberFloat(benchmark::State& state) {
  float value = 0.1234f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(value, "0.0000"));
    value += 1e-6f;
  }
}
BENCHMARK(BM_FormatNumberFloat);

void BM_NumberTextDouble(benchmark::State& state) {
  double value = 0.123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(value));
    value += 1e-7;
  }
}
BENCHMARK(BM_NumberTextDouble);

// One data row of the drift report: two bare integers and four patterned values, each in
// its own print zone.
void BM_DriftReportRow(benchmark::State& state) {
  const float d = 0.25f;
  const float r = 0.3f;
  std::int16_t g = 0;
  for (auto _ : state) {
    // A fresh writer per iteration, so every batch of 1000 rows starts from an empty buffer.
    ReportWriter w;
    for (int row = 0; row < 1000; ++row) {
      w.Write(std::int32_t{1}, Sep::kDirect);
      // Writing an empty string with kNextZone advances to the next print zone, and the next value
      // lands there.
      w.Write("", Sep::kNextZone);
      w.Write(g, Sep::kDirect);
      w.Write("", Sep::kNextZone);
      w.Write(FormatNumber(0.475 + row * 1e-6, "0.000000"), Sep::kDirect);
      w.Write("", Sep::kNextZone);
      w.Write(FormatNumber(d, "0.0000"), Sep::kDirect);
      w.Write("", Sep::kNextZone);
      // 1 - (0.3 + 0.25) gives 0.45, the remaining share formatted like the other two.
      w.Write(FormatNumber(1 - (r + d), "0.0000"), Sep::kDirect);
      w.Write("", Sep::kNextZone);
      w.Write(FormatNumber(r, "0.0000"), Sep::kDirect);
      w.Write("", Sep::kNextZone);
      w.EndLine();
      ++g;
    }
    // Reading the bytes keeps the whole report from being optimised away.
    benchmark::DoNotOptimize(w.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DriftReportRow);

}  // namespace
}  // namespace maravel
