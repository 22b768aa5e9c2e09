/*
 * Supports the assortative windows: hit-testing and toggling of mating-matrix circles, conversion
 * between circle marks and the six allowed matings, drawing of the grid, triangle and trajectory,
 * and the report and tables of the shared history. An unlike pair is two circles mirrored across
 * the diagonal. Toggling keeps a pair equal, and reading allows a pair if either circle is filled.
 * The trajectory, tables and report all stop one entry short of the end of the history.
 */
#include "assortative/assort_drawing.h"

#include "common/genotype_triangle.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {

namespace {

constexpr double kColumnLeft[3] = {23.669, 47.337, 71.006};
constexpr double kColumnRight[3] = {38.462, 62.13, 85.799};
constexpr double kRowTop[3] = {18.935, 42.604, 66.272};
constexpr double kRowBottom[3] = {32.544, 56.213, 79.881};

// Grid lines halfway between the circles' squares and as far outside them.
constexpr double kGridX[4] = {19.235, 42.9, 66.565, 90.233};
constexpr double kGridY[4] = {13.9, 37.574, 61.243, 84.915};

constexpr Rgb kRed{255, 0, 0};

// The other circle of an unlike pair, or the circle itself.
int PairedCircle(int circle) {
  // Circle 2 is the AA column by the Aa row and circle 4 the Aa column by the AA row, so each pair
  // is one mating seen from either side. Circles 1, 5 and 9 lie on the diagonal.
  switch (circle) {
    case 2:
      return 4;
    case 4:
      return 2;
    case 3:
      return 7;
    case 7:
      return 3;
    case 6:
      return 8;
    case 8:
      return 6;
    default:
      return circle;
  }
}

}  // namespace

MatingMarks AllFilledMarks() {
  MatingMarks marks{};
  for (int k = 1; k <= 9; ++k) marks[k] = true;
  return marks;
}

MatrixRect MatingCircleBounds(int circle) {
  // Example: circle 6 gives column 1 and row 2, which is the square 47.337..62.13 across and
  // 66.272..79.881 down.
  const int column = (circle - 1) / 3;
  const int row = (circle - 1) % 3;
  return {kColumnLeft[column], kRowTop[row], kColumnRight[column], kRowBottom[row]};
}

std::optional<int> MatingCircleAt(double x, double y) {
  for (int k = 1; k <= 9; ++k) {
    const MatrixRect r = MatingCircleBounds(k);
    // The squares are disjoint, so at most one matches. A point on an edge or between squares
    // gives nullopt.
    if (x > r.left && x < r.right && y > r.top && y < r.bottom) return k;
  }
  return std::nullopt;
}

void ToggleMatingCircle(MatingMarks& marks, int circle) {
  if (circle < 1 || circle > 9) return;
  // The partner takes the clicked circle's new state, so a pair that disagreed ends up equal.
  const bool filled = !marks[circle];
  marks[circle] = filled;
  marks[PairedCircle(circle)] = filled;
}

AllowedMatings ReadMatingCircles(const MatingMarks& m) {
  // Indexes 0..5 hold circles 1, 2/4, 3/7, 5, 6/8 and 9: AA×AA, AA×Aa, AA×aa, Aa×Aa, Aa×aa and
  // aa×aa.
  return {m[1], m[2] || m[4], m[3] || m[7], m[5], m[6] || m[8], m[9]};
}

MatingMarks MarksOfMatings(const AllowedMatings& a) {
  MatingMarks m{};
  m[1] = a[0];
  m[2] = m[4] = a[1];
  m[3] = m[7] = a[2];
  m[5] = a[3];
  m[6] = m[8] = a[4];
  m[9] = a[5];
  return m;
}

void DrawMatingMatrixGrid(PlotSurface& surface) {
  surface.SetDrawWidth(1);
  for (double x : kGridX) surface.DrawLine(x, kGridY[0], x, kGridY[3]);
  for (double y : kGridY) surface.DrawLine(kGridX[0], y, kGridX[3], y);
  constexpr const char* kGenotypes[3] = {"AA", "Aa", "aa"};
  for (int i = 0; i < 3; ++i) {
    // A caption starts 4 units left of its column centre and 3 above its row centre. Example:
    // column 0's centre is 31.0655, so its caption starts at 27.0655.
    surface.MoveTo((kColumnLeft[i] + kColumnRight[i]) / 2 - 4, 4);
    surface.PrintText(kGenotypes[i]);
    surface.MoveTo(5, (kRowTop[i] + kRowBottom[i]) / 2 - 3);
    surface.PrintText(kGenotypes[i]);
  }
}

void DrawRestrictedTriangle(PlotSurface& surface) {
  surface.SetDrawWidth(1);
  DrawGenotypeTriangle(surface);
}

std::array<std::string, 5> ShowRestrictedFrequencies(double d, double h, char decimal) {
  // Example: d = 0.25 and h = 0.5 give p 0.5, r 0.25 and q 0.5.
  const double p = d + h / 2;
  return {FormatNumber(d, "0.0000", decimal), FormatNumber(h, "0.0000", decimal),
          FormatNumber(1 - d - h, "0.0000", decimal), FormatNumber(p, "0.0000", decimal),
          FormatNumber(1 - p, "0.0000", decimal)};
}

void PlotRestrictedTrajectory(PlotSurface& surface, const AssortativeState& state, bool link) {
  const auto& aa = state.AssortHistoryAA;
  const auto& het = state.AssortHistoryAa;
  // Generations 1..G, the last line reaching G + 1.
  for (std::size_t i = 1; i + 1 < aa.size(); ++i) {
    const PlotPoint here = TrianglePosition(aa[i], het[i]);
    // The width is raised for each dot and dropped back for the link, which leaves the surface at
    // width 1. The final link reaches the last entry, which gets no dot.
    surface.SetDrawWidth(3);
    surface.DrawPoint(here.x, here.y, kRed);
    surface.SetDrawWidth(1);
    if (link) {
      const PlotPoint next = TrianglePosition(aa[i + 1], het[i + 1]);
      surface.DrawLine(here.x, here.y, next.x, next.y, kRed);
    }
  }
}

namespace {

DataTable AssortRows(const AssortativeState& state, std::size_t first) {
  const auto& aa = state.AssortHistoryAA;
  const auto& het = state.AssortHistoryAa;
  DataTable table({"gen.", "p", "d", "h", "r"});
  // Rows run from first to the second-to-last entry, and the generation column is the entry index.
  for (std::size_t i = first; i + 1 < aa.size(); ++i) {
    table.AddRow(
        {static_cast<std::int64_t>(i), het[i] / 2 + aa[i], aa[i], het[i], 1 - aa[i] - het[i]});
  }
  return table;
}

}  // namespace

DataTable AssortTable(const AssortativeState& state) { return AssortRows(state, 0); }

DataTable AssortTrajectoryTable(const AssortativeState& state) { return AssortRows(state, 1); }

DataTable MatingMatrixTable(const MatingMarks& marks) {
  const char* genotypes[] = {"AA", "Aa", "aa"};
  DataTable table({"genotype", "AA", "Aa", "aa"});
  for (std::size_t row = 0; row < 3; ++row) {
    TableRow cells{std::string(genotypes[row])};
    for (std::size_t column = 0; column < 3; ++column) {
      // Circle column * 3 + row + 1 is the one in that column and row, so row AA reads circles 1,
      // 4 and 7.
      cells.emplace_back(std::int64_t{marks[column * 3 + row + 1] ? 1 : 0});
    }
    table.AddRow(std::move(cells));
  }
  return table;
}

std::string AssortReport(const AssortativeState& state, char decimal) {
  ReportWriter w(decimal);
  w.Write("Group chosen : ", Sep::kDirect);
  w.Write(state.AssortGroupLabel, Sep::kEndLine);
  w.Write("Number of generations : ", Sep::kDirect);
  w.Write(state.AssortGenerationCount, Sep::kEndLine);
  w.EndLine();
  w.EndLine();
  w.Write("gen.", Sep::kNextZone);
  w.Write("p", Sep::kNextZone);
  w.Write("d", Sep::kNextZone);
  w.Write("h", Sep::kNextZone);
  w.Write("r", Sep::kEndLine);
  const auto& aa = state.AssortHistoryAA;
  const auto& het = state.AssortHistoryAa;
  // These are the same entries as in AssortTable, each fixed to four decimals in zone-separated
  // columns.
  for (std::size_t i = 0; i + 1 < aa.size(); ++i) {
    w.Write(static_cast<std::int32_t>(i), Sep::kNextZone);
    w.Write(FormatNumber(het[i] / 2 + aa[i], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(aa[i], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(het[i], "0.0000", decimal), Sep::kNextZone);
    w.Write(FormatNumber(1 - aa[i] - het[i], "0.0000", decimal), Sep::kEndLine);
  }
  return w.Bytes();
}

}  // namespace maravel
