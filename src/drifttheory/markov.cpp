/*
 * Builds the Wright–Fisher chain behind the Markov chart and evolves a distribution over its
 * states. CheckMarkovSize turns the typed N into S = 2N + 1 states, and TransitionMatrix fills row
 * r from BinomialRow with x = r/(S − 1). AdvanceGeneration, AdvanceGenerations and the job
 * MarkovAdvance then multiply a distribution by the matrix, summing in the same order so both
 * paths yield the same numbers. The chart functions draw a distribution as bars, and the report
 * and tables write out the matrix and the distribution.
 */
#include "drifttheory/markov.h"

#include <algorithm>
#include <cmath>

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

// The upper bound is checked first, so 1e9 is told as too large. Anything not at least 1, NaN
// included, is too small. Accepted sizes run from 1 to 70.
MarkovSize CheckMarkovSize(double typed_n) {
  MarkovSize size;
  if (typed_n > kMarkovMaxPopulation) {
    size.refusals = {Refusal{{}, kMarkovTooLargeMessage, Tone::kPlain}};
    return size;
  }
  // Also catches NaN, which no comparison above lets through.
  if (!(typed_n >= 1)) {
    size.refusals = {Refusal{{}, kMarkovTooSmallMessage, Tone::kPlain}};
    return size;
  }
  // 2N + 1 lies in 3 .. 141, so the rounding always yields a value. Example: N = 2.3 gives 5.6,
  // which rounds to 6 states.
  size.state_count = *RoundToInt16(2 * typed_n + 1);
  return size;
}

MarkovGenerations CheckMarkovGenerations(double typed_generations) {
  const std::optional<std::int16_t> generations = RoundToInt16(typed_generations);
  if (!generations || *generations < 0) {
    return {0, {Refusal{{"txt_gen"}, kMarkovGenerationsMessage, Tone::kPlain, false, true}}};
  }
  return {*generations, {}};
}

std::string MarkovStatesText(int state_count) {
  return "There are " + NumberText(state_count) +
         " states possible for this population.Select the starting frequency from the drop down "
         "box and click the Ok button. Insert the number of generations to run and click Start "
         "to generate the graph.";
}

// Fewer than two states give no items. The bound 1.00001 lets the last item, 1.0000, in despite
// rounding in the repeated sum. Example: S = 3 gives 0.0000, 0.5000 and 1.0000.
std::vector<std::string> MarkovFrequencyItems(int state_count, char decimal) {
  std::vector<std::string> items;
  if (state_count < 2) return items;
  const double step = 1.0 / (state_count - 1);
  for (double f = 0; f <= 1.00001; f += step) items.push_back(FormatNumber(f, "0.0000", decimal));
  return items;
}

// n ≤ 0 or x ≤ 0 puts all mass on k = 0; x ≥ 1 puts all mass on k = n. Worked example: n = 4, x =
// 0.5 gives mode 2 and term 0.375. Walking up gives 0.375 × 2/3 = 0.25, then 0.25 × 1/4 = 0.0625,
// and walking down mirrors it. The row is 0.0625, 0.25, 0.375, 0.25, 0.0625.
std::vector<double> BinomialRow(int n, double x) {
  std::vector<double> row(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
  if (n <= 0 || x <= 0) {
    row.front() = 1;
    return row;
  }
  if (x >= 1) {
    row.back() = 1;
    return row;
  }
  const int mode = std::clamp(static_cast<int>(std::floor((n + 1) * x)), 0, n);
  const double log_mode = std::lgamma(n + 1.0) - std::lgamma(mode + 1.0) -
                          std::lgamma(n - mode + 1.0) + mode * std::log(x) +
                          (n - mode) * std::log1p(-x);
  const double odds = x / (1 - x);
  row[static_cast<std::size_t>(mode)] = std::exp(log_mode);
  for (int k = mode; k < n; ++k) {
    row[static_cast<std::size_t>(k) + 1] =
        row[static_cast<std::size_t>(k)] * (static_cast<double>(n - k) / (k + 1)) * odds;
  }
  for (int k = mode; k > 0; --k) {
    row[static_cast<std::size_t>(k) - 1] =
        row[static_cast<std::size_t>(k)] * (static_cast<double>(k) / (n - k + 1)) / odds;
  }
  // lgamma leaves the mode a few hundred ulps off, and every term shares that
  // factor through the ratios; the row's sum removes it.
  double sum = 0;
  for (const double term : row) sum += term;
  for (double& term : row) term /= sum;
  return row;
}

// A negative count makes an empty matrix. Row r holds the binomial of S − 1 copies at frequency
// r/(S − 1), so row 0 puts all mass on column 0. Example: N = 1, row 1 is 0.25, 0.5, 0.25.
TransitionMatrix::TransitionMatrix(int state_count)
    : m_size(std::max(state_count, 0)),
      m_cells(static_cast<std::size_t>(m_size) * static_cast<std::size_t>(m_size), 0.0) {
  if (m_size == 0) return;
  const int copies = m_size - 1;
  // The last state is absorbing; its row is not a binomial of x = 1 worked
  // out, it is set.
  for (int r = 0; r < copies; ++r) {
    const std::vector<double> row = BinomialRow(copies, static_cast<double>(r) / copies);
    std::copy(row.begin(), row.end(), m_cells.begin() + static_cast<std::ptrdiff_t>(r) * m_size);
  }
  // Cells start at 0, so this one cell makes the last row absorbing; with S = 1 it is the only
  // cell.
  m_cells.back() = 1;
}

// probabilities needs at least Size() entries. Every row sums to 1, so the total probability
// carries over, up to rounding.
std::vector<double> AdvanceGeneration(const TransitionMatrix& matrix,
                                      const std::vector<double>& probabilities) {
  const int s = matrix.Size();
  std::vector<double> next(static_cast<std::size_t>(s), 0.0);
  for (int d = 0; d < s; ++d) {
    double sum = 0;
    for (int c = 0; c < s; ++c) sum += matrix(c, d) * probabilities[static_cast<std::size_t>(c)];
    next[static_cast<std::size_t>(d)] = sum;
  }
  return next;
}

namespace {

void PrintAt(PlotSurface& surface, double x, double y, std::string_view text) {
  surface.MoveTo(x, y);
  surface.PrintText(text);
}

}  // namespace

void SetMarkovChartScale(PlotSurface& chart) { chart.SetUserScale(-0.05, -0.05, 1.10, 1.15); }

void DrawMarkovFrame(PlotSurface& chart, bool with_state) {
  chart.DrawLine(0, 1, 1, 1);
  chart.DrawLine(0, 0, 0, 1);
  PrintAt(chart, -0.03, 0.3, "P");
  PrintAt(chart, -0.03, 0, "1");
  PrintAt(chart, -0.03, 1, "0");
  if (with_state) PrintAt(chart, 0.9, 1.02, "State");
}

void DrawMarkovTicks(PlotSurface& chart, int state_count) {
  if (state_count < 1) return;
  const double step = 1.0 / state_count;
  // The extra tick at 1 closes the last bar whether or not the repeated sum of steps reaches
  // exactly 1.
  for (double f = 0; f <= 1; f += step) chart.DrawLine(f, 1, f, 1.02);
  chart.DrawLine(1, 1, 1, 1.02);
}

void DrawMarkovDistribution(PlotSurface& chart, const std::vector<double>& probabilities) {
  const double s = static_cast<double>(probabilities.size());
  for (std::size_t t = 0; t < probabilities.size(); ++t) {
    // Bar t spans t/S to (t + 1)/S and hangs from the axis at y = 1 down to 1 − P, so P = 1
    // reaches the label "1" at y = 0.
    chart.FillBox(static_cast<double>(t) / s, 1, static_cast<double>(t + 1) / s,
                  1 - probabilities[t]);
  }
}

void RedrawMarkovChart(PlotSurface& chart, const std::vector<double>& probabilities) {
  chart.ClearSurface();
  DrawMarkovFrame(chart, true);
  DrawMarkovTicks(chart, static_cast<int>(probabilities.size()));
  DrawMarkovDistribution(chart, probabilities);
}

std::vector<double> AdvanceGenerations(const TransitionMatrix& matrix,
                                       std::vector<double> probabilities, int generations) {
  for (int g = 0; g < generations; ++g) probabilities = AdvanceGeneration(matrix, probabilities);
  return probabilities;
}

// Numbers are written with the given decimal character; probabilities and matrix cells are written
// to four places.
std::string MarkovReport(double population_size, const TransitionMatrix& matrix,
                         const std::vector<double>& probabilities, std::int64_t generations_run,
                         char decimal) {
  ReportWriter out(decimal);
  const int s = matrix.Size();
  out.Write("Markov process", Sep::kEndLine);
  out.Write("Population size : ", Sep::kDirect);
  out.Write(population_size, Sep::kEndLine);
  out.Write("Number of states : ", Sep::kDirect);
  out.Write(static_cast<std::int32_t>(s), Sep::kEndLine);
  out.Write("Total number of generations run : ", Sep::kDirect);
  // A running total outgrows 16 bits, so it is written as a print number would be.
  std::string total(1, ' ');
  total.append(NumberText(generations_run)).push_back(' ');
  out.Write(total, Sep::kEndLine);
  out.EndLine();
  out.Write("Probabilities vector", Sep::kEndLine);
  out.Write("State", Sep::kNextZone);
  out.Write("P", Sep::kEndLine);
  for (int t = 0; t < s; ++t) {
    out.Write(static_cast<std::int32_t>(t), Sep::kNextZone);
    out.Write(FormatNumber(probabilities[static_cast<std::size_t>(t)], "0.0000", decimal),
              Sep::kEndLine);
  }
  out.EndLine();
  out.Write("Transition matrix", Sep::kEndLine);
  out.Write("State", Sep::kNextZone);
  for (int c = 0; c < s; ++c) out.Write(static_cast<std::int32_t>(c), Sep::kNextZone);
  out.EndLine();
  for (int r = 0; r < s; ++r) {
    out.Write(static_cast<std::int32_t>(r), Sep::kNextZone);
    for (int c = 0; c < s; ++c)
      out.Write(FormatNumber(matrix(r, c), "0.0000", decimal), Sep::kNextZone);
    out.EndLine();
  }
  return out.Bytes();
}

// Negative generations become 0, so the job is finished before its first step. The matrix is
// copied transposed, so the job keeps no reference to it.
MarkovAdvance::MarkovAdvance(const TransitionMatrix& matrix, std::vector<double> probabilities,
                             int generations)
    : m_states(matrix.Size()),
      m_probabilities(std::move(probabilities)),
      m_generations(std::max(0, generations)) {
  const auto s = static_cast<std::size_t>(m_states);
  m_columns.resize(s * s);
  for (int d = 0; d < m_states; ++d) {
    for (int c = 0; c < m_states; ++c) {
      m_columns[static_cast<std::size_t>(d) * s + static_cast<std::size_t>(c)] = matrix(c, d);
    }
  }
  m_next.resize(s);
  // Generation ceil(j G / F) for j = 1 .. F.
  const int frames = std::min(m_generations, kMarkovShownGenerations);
  for (int j = 1; j <= frames; ++j) {
    m_shown_generations.push_back(
        static_cast<int>((static_cast<std::int64_t>(j) * m_generations + frames - 1) / frames));
  }
}

void MarkovAdvance::Step() {
  const auto s = static_cast<std::size_t>(m_states);
  for (std::size_t d = 0; d < s; ++d) {
    const double* column = m_columns.data() + d * s;
    double sum = 0;
    for (std::size_t c = 0; c < s; ++c) sum += column[c] * m_probabilities[c];
    m_next[d] = sum;
  }
  // Swapping reuses both buffers; m_next's stale values are all overwritten on the next step.
  m_probabilities.swap(m_next);
  ++m_done;
  // The kept generations strictly increase, so only the next one to keep needs checking.
  if (m_shown.size() < m_shown_generations.size() &&
      m_shown_generations[m_shown.size()] == m_done) {
    m_shown.push_back(m_probabilities);
  }
}

void MarkovAdvance::CaptureFrame() {
  // Appends only the distributions kept since the last capture, so m_frame catches up with m_shown
  // without copying earlier ones again.
  for (std::size_t k = m_frame.size(); k < m_shown.size(); ++k) m_frame.push_back(m_shown[k]);
}

DataTable MarkovTable(const TransitionMatrix& matrix, const std::vector<double>& probabilities) {
  const int s = matrix.Size();
  std::vector<std::string> columns{"State", "P"};
  for (int c = 0; c < s; ++c) columns.push_back("to " + std::to_string(c));
  DataTable table(std::move(columns));
  for (int r = 0; r < s; ++r) {
    TableRow row{std::int64_t{r}, probabilities[static_cast<std::size_t>(r)]};
    for (int c = 0; c < s; ++c) row.emplace_back(matrix(r, c));
    table.AddRow(std::move(row));
  }
  return table;
}

DataTable MarkovDistributionTable(const std::vector<double>& probabilities) {
  DataTable table({"State", "P"});
  for (std::size_t t = 0; t < probabilities.size(); ++t) {
    table.AddRow({static_cast<std::int64_t>(t), probabilities[t]});
  }
  return table;
}

}  // namespace maravel
