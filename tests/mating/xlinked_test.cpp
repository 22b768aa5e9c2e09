/*
 * Tests the X-linked model functions without any window. StartXLinkedRun stores the two starting
 * frequencies and clears the error flag, and CheckXLinkedInputs returns the refusals.
 * RunXLinkedGenerations fills the fifteen-generation series. The Draw and SetXLinkedScales
 * functions record their lines, points and texts on RecordingSurface objects for inspection.
 * Further tests cover the report text byte for byte, the seven shown values and the pointer
 * read-out.
 */
#include "mating/xlinked.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recording_surface.h"

namespace maravel {
namespace {

// Calls start, frame and check in turn, then runs and draws the generations only when the input
// was accepted.
struct XLinkedRun {
  XLinkedState state;
  RecordingSurface main_plot, delta_plot;
  Refusals refusals;

  XLinkedRun(double pf, double pm) {
    StartXLinkedRun(state, pf, pm);
    DrawXLinkedFrame(state, main_plot, delta_plot);
    refusals = CheckXLinkedInputs(state);
    // On refusal the series past generation 0 is left as it was, zero for a new state.
    if (state.XLinkedInputError) return;
    RunXLinkedGenerations(state);
    DrawXLinkedGenerations(state, main_plot, delta_plot);
  }
};

TEST(XLinkedTest, DefaultsOscillateTowardsTwoThirds) {
  XLinkedRun run(1, 0);
  const auto& f = run.state.FemaleFrequency;
  const auto& m = run.state.MaleFrequency;
  // Rows are generations 0 to 3, each holding the female and then the male frequency.
  const double expected[4][2] = {{1, 0}, {0.5, 1}, {0.75, 0.5}, {0.625, 0.75}};
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    EXPECT_DOUBLE_EQ(f[g], expected[g][0]);
    EXPECT_DOUBLE_EQ(m[g], expected[g][1]);
    EXPECT_DOUBLE_EQ(run.state.SexDifference[g], std::fabs(expected[g][0] - expected[g][1]));
  }
  // The difference halves every generation.
  for (int g = 1; g <= kXLinkedGenerations; ++g) {
    // From 1 = |1 - 0| the difference goes 0.5, 0.25, 0.125 and on down to generation 15.
    EXPECT_DOUBLE_EQ(run.state.SexDifference[g], run.state.SexDifference[g - 1] / 2);
  }
  EXPECT_EQ(ShowXLinkedFrequencies(run.state),
            (std::array<std::string, 7>{"0.6667", "0.3333", "0.4445", "0.4445", "0.1111", "0.6667",
                                        "0.3333"}));
  // Fifteen steps of 0.1 in single precision, so only near 1.5.
  EXPECT_NEAR(run.state.XLinkedPlotX, 1.5f, 1e-6);
}

TEST(XLinkedTest, EachGenerationDrawsThreeLinesBackToTheLastOne) {
  XLinkedState state;
  RecordingSurface main_plot, delta_plot;
  StartXLinkedRun(state, 1, 0);
  RunXLinkedGenerations(state);
  // Drawing reads the run and leaves it as it was.
  const XLinkedState run = state;
  DrawXLinkedGenerations(state, main_plot, delta_plot);
  EXPECT_EQ(state.FemaleFrequency, run.FemaleFrequency);
  EXPECT_EQ(state.XLinkedPlotX, run.XLinkedPlotX);

  const auto main_lines = main_plot.Segments();
  const auto delta_lines = delta_plot.Segments();
  // Two lines per generation on the main plot, female then male, and one on the difference plot,
  // over 15 generations.
  ASSERT_EQ(main_lines.size(), 30u);
  ASSERT_EQ(delta_lines.size(), 15u);
  // Generation 1: female from 1 to 0.5, male from 0 to 1, drawn from the new point back.
  EXPECT_NEAR(main_lines[0].x1, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(main_lines[0].y1, 0.5);
  // Each line starts at the new generation's point and ends at the previous one.
  EXPECT_EQ(main_lines[0].x2, 0);
  EXPECT_DOUBLE_EQ(main_lines[0].y2, 0);
  EXPECT_EQ(main_lines[0].color, kFemaleRed);
  EXPECT_DOUBLE_EQ(main_lines[1].y1, 0);
  EXPECT_DOUBLE_EQ(main_lines[1].y2, 1);
  EXPECT_EQ(main_lines[1].color, kMaleBlue);
  EXPECT_DOUBLE_EQ(delta_lines[0].y1, 0.5);
  EXPECT_DOUBLE_EQ(delta_lines[0].y2, 0);
  // The last generation ends at x = 1.5, the single-precision position carried along.
  EXPECT_NEAR(main_lines[28].x1, 1.5, 1e-6);
  // The last line runs back from 1.5 to generation 14 at 1.4.
  EXPECT_NEAR(main_lines[28].x2, 1.4, 1e-6);
}

TEST(XLinkedTest, EqualFrequenciesStayFlatAndTheDifferenceOnItsBase) {
  XLinkedRun run(0.3, 0.3);
  for (const auto& l : run.main_plot.Segments()) {
    if (l.color == kFemaleRed || l.color == kMaleBlue) {
      // Frequency 0.3 is drawn at y 1 - 0.3 = 0.7 throughout.
      EXPECT_DOUBLE_EQ(l.y1, 0.7);
      EXPECT_DOUBLE_EQ(l.y2, 0.7);
    }
  }
  const auto delta = run.delta_plot.Segments();
  ASSERT_EQ(delta.size(), 2u + 30u + 15u);  // axes, ticks, generations
  // Indices 0 and 1 are the axes and 2 to 31 the ticks. Every generation line lies on y 1, the
  // base where a difference of 0 is drawn.
  for (std::size_t i = 32; i < delta.size(); ++i) {
    EXPECT_EQ(delta[i].y1, 1);
    EXPECT_EQ(delta[i].y2, 1);
  }
}

TEST(XLinkedTest, FrameHasFifteenTicksPerAxisAndTheCaptionsInTheirColours) {
  XLinkedState state;
  StartXLinkedRun(state, 0.8, 0.2);
  RecordingSurface main_plot, delta_plot;
  SetXLinkedScales(main_plot, delta_plot);
  // The scales reach 1.6 and 1.08, beyond the axes' 1.5 and 1, which leaves room for the captions
  // at y 1.03.
  EXPECT_DOUBLE_EQ(main_plot.ScaleLeft() + main_plot.ScaleWidth(), 1.6);
  EXPECT_DOUBLE_EQ(main_plot.ScaleTop() + main_plot.ScaleHeight(), 1.08);
  EXPECT_DOUBLE_EQ(delta_plot.ScaleLeft() + delta_plot.ScaleWidth(), 1.45);
  DrawXLinkedFrame(state, main_plot, delta_plot);

  for (RecordingSurface* plot : {&main_plot, &delta_plot}) {
    const auto lines = plot->Segments();
    ASSERT_GE(lines.size(), 32u);
    // Index 0 is one axis and index 1 the other; the axes meet at (0, 0) and end at x 1.5 and y 1.
    EXPECT_EQ(lines[0].x1, 0);
    EXPECT_EQ(lines[0].y1, 0);
    EXPECT_EQ(lines[1].x2, 1.5);
    EXPECT_EQ(lines[1].y2, 1);
    // The lower ticks mark generations 1 to 15.
    EXPECT_NEAR(lines[3].x1, 0.1, 1e-12);
    // Index 3 is the tick for generation 1, at x 0.1, and index 31 the tick for generation 15, at
    // x 1.5.
    EXPECT_NEAR(lines[31].x1, 1.5, 1e-9);
  }
  EXPECT_EQ(delta_plot.Segments().size(), 32u);
  EXPECT_TRUE(delta_plot.Texts().empty());
  // The main plot has one segment more than the difference plot and the only captions.
  EXPECT_EQ(main_plot.Segments().size(), 33u);  // and the tick under generation 10

  const auto points = main_plot.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].color, kFemaleRed);
  // Female 0.8 is drawn at y 1 - 0.8 = 0.2, male 0.2 at y 0.8, each with width 2.
  EXPECT_DOUBLE_EQ(points[0].args[1], 1 - 0.8);
  EXPECT_EQ(points[0].width, 2);
  EXPECT_EQ(points[1].color, kMaleBlue);
  EXPECT_DOUBLE_EQ(points[1].args[1], 0.8);

  const auto texts = main_plot.OpsOf(PlotOpKind::kText);
  // Captions in drawing order: the lower axis labels, then the coloured legends left of the y axis
  // at x -0.171, then the y axis ends.
  const std::vector<std::tuple<std::string, double, double, Rgb>> expected = {
      {"15", 1.5, 1.03, {0, 0, 0}},          {"0", 0, 1.03, {0, 0, 0}},
      {"Generations", 0.6, 1.03, {0, 0, 0}}, {"pf(A)", -0.171, 0.061, kFemaleRed},
      {"pm(A)", -0.171, 0.2, kMaleBlue},     {"1", -0.05, -0.02, {0, 0, 0}},
      {"0", -0.05, 0.98, {0, 0, 0}}};
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(std::get<0>(expected[i]));
    EXPECT_EQ(texts[i].text, std::get<0>(expected[i]));
    EXPECT_EQ(texts[i].args[0], std::get<1>(expected[i]));
    EXPECT_EQ(texts[i].args[1], std::get<2>(expected[i]));
    EXPECT_EQ(texts[i].color, std::get<3>(expected[i]));
  }
  // After the coloured captions the foreground is left black.
  EXPECT_EQ(main_plot.ForeColor(), (Rgb{0, 0, 0}));
}

TEST(XLinkedTest, BothRangeMessagesForOneRunAndNothingComputed) {
  XLinkedRun run(1.2, -0.1);
  EXPECT_EQ(run.refusals, (Refusals{{{"txt_pf"}, "Wrong female frequency, please restart"},
                                    {{"txt_pm"}, "Wrong male frequency, please restart"}}));
  EXPECT_TRUE(run.state.XLinkedInputError);
  // The refused female value is still stored at generation 0, and generation 1 stays 0 because the
  // run stopped.
  EXPECT_EQ(run.state.FemaleFrequency[0], 1.2);
  EXPECT_EQ(run.state.FemaleFrequency[1], 0);

  XLinkedState state;
  // Only the male value is out of range, so the single refusal names only txt_pm.
  StartXLinkedRun(state, 0.5, 1.5);
  const Refusals only_male = CheckXLinkedInputs(state);
  ASSERT_EQ(only_male.size(), 1u);
  EXPECT_EQ(only_male[0].boxes, std::vector<std::string>{"txt_pm"});

  // A new run starts with the flag clear.
  StartXLinkedRun(state, 0.5, 0.5);
  EXPECT_FALSE(state.XLinkedInputError);
  EXPECT_TRUE(CheckXLinkedInputs(state).empty());
  // A check that finds nothing wrong leaves the flag clear.
  EXPECT_FALSE(state.XLinkedInputError);
}

// Pads to the next multiple of 14, always adding at least one blank: "gen." (4 characters) becomes
// 14 and a 14-character text 28.
std::string Padded(std::string_view text) {
  std::string cell(text);
  cell.resize((text.size() / 14 + 1) * 14, ' ');
  return cell;
}

// A generation number framed by blanks, " 3 ", then padded to 14.
std::string GenerationCell(int g) {
  std::string cell = std::to_string(g);
  cell.insert(cell.begin(), ' ');
  cell.push_back(' ');
  return Padded(cell);
}

TEST(XLinkedTest, ReportByteForByte) {
  XLinkedRun run(0.5, 0.5);
  std::string expected =
      "Panmixia - X-linked\r\n"
      "Number of generations : 15\r\n"
      "\r\n" +
      Padded("gen.") + Padded("p(m)") + Padded("q(m)") + Padded("p(f)") + Padded("p2(f)") +
      Padded("2pq(f)") + "q2(m)\r\n";
  // Sixteen rows, generations 0 to 15.
  for (int g = 0; g <= 15; ++g) {
    expected += GenerationCell(g) + Padded("0.5000") + Padded("0.5000") + Padded("0.5000") +
                Padded("0.2500") + Padded("0.5000") + Padded("0.2500") + "\r\n";
  }
  EXPECT_EQ(XLinkedReport(run.state), expected);
}

TEST(XLinkedTest, ReportRowsFollowTheSeries) {
  XLinkedRun run(1, 0);
  // The second argument sets the decimal separator, here a comma.
  const std::string report = XLinkedReport(run.state, ',');
  // Generation 3 from female 1 and male 0: m 0.75, q 0.25, f 0.625, f² 0.390625 shown as 0,3906,
  // 2·0.625·0.375 = 0.46875 as 0,4688 and 0.375² = 0.140625 as 0,1406.
  const std::string row3 = Padded(" 3 ") + Padded("0,7500") + Padded("0,2500") + Padded("0,6250") +
                           Padded("0,3906") + Padded("0,4688") + Padded("0,1406") + "\r\n";
  EXPECT_NE(report.find("\r\n" + row3), std::string::npos);
  const std::string row15_start = "\r\n" + Padded(" 15 ") + Padded("0,6667");
  EXPECT_NE(report.find(row15_start), std::string::npos);
  // 21 for the title with CRLF, 28 for the generations line, 2 for the blank line, six padded
  // headers plus "q2(m)" with CRLF, and sixteen rows of seven padded cells plus CRLF.
  EXPECT_EQ(report.size(), 21u + 28u + 2u + (6 * 14 + 7) + 16u * (7 * 14 + 2));
}

TEST(XLinkedTest, PointerReadOutWithinTheAxes) {
  // The read-out is 1 minus y, inside x 0 to 1.5 and y 0 to 1 with both ends included.
  EXPECT_EQ(XLinkedPointerText(0.5, 0.25), "0.75");
  EXPECT_EQ(XLinkedPointerText(0, 1), "0");
  EXPECT_EQ(XLinkedPointerText(1.5, 0), "1");
  EXPECT_EQ(XLinkedPointerText(-0.01, 0.5), "Out of graph boundaries");
  EXPECT_EQ(XLinkedPointerText(0.5, 1.01), "Out of graph boundaries");
  EXPECT_EQ(XLinkedPointerText(0.5, -0.01), "Out of graph boundaries");
}

}  // namespace
}  // namespace maravel
