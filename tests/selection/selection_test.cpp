#include "selection/selection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/recording_surface.h"
#include "selection/generation_count.h"

namespace maravel {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// Inputs for the general model, every field as it would be typed; frequency_dependent and t keep
// their defaults.
SelectionOkInputs General(std::string w1, std::string w2, std::string w3, std::string d,
                          std::string h, std::string n) {
  SelectionOkInputs in;
  in.w1 = std::move(w1);
  in.w2 = std::move(w2);
  in.w3 = std::move(w3);
  in.d = std::move(d);
  in.h = std::move(h);
  in.generations = std::move(n);
  return in;
}

// Inputs for the frequency-dependent mode. The fitness boxes hold "0", as the form shows them in
// that mode, and t sets the fitnesses instead.
SelectionOkInputs FrequencyDependent(std::string t, std::string d, std::string h, std::string n) {
  SelectionOkInputs in = General("0", "0", "0", std::move(d), std::move(h), std::move(n));
  in.frequency_dependent = true;
  in.t = std::move(t);
  return in;
}

// Keeps only the points of one colour, which separates the post-selection dots from the
// pre-selection ones.
std::vector<PlotOp> PointsOf(const RecordingSurface& s, Rgb color) {
  std::vector<PlotOp> out;
  for (const PlotOp& op : s.OpsOf(PlotOpKind::kPoint)) {
    if (op.color == color) out.push_back(op);
  }
  return out;
}

TEST(SelectionModelTest, GeneralModelExampleFillsEveryLabel) {
  SelectionState state;
  RecordingSurface s;
  const SelectionOkOutcome out =
      SelectionOk(state, General("1", "1", "0.5", "0.25", "0.5", "1"), s, '.');
  ASSERT_TRUE(out.completed);
  EXPECT_TRUE(out.refusals.empty());
  // Worked example. After selection in generation 0, the mean fitness is 0.25 + 0.5 + 0.125 =
  // 0.875 and p = 4/7. Mating gives 16/49, 24/49 and 9/49, with p = 0.57143. Selection then
  // divides by the mean 44.5/49, giving 16/44.5 = 0.35955, 24/44.5 = 0.53933, 4.5/44.5 = 0.10112
  // and p = 0.62921.
  const std::array<std::string, 10> expected = {"0.32653", "0.48980", "0.18367", "0.57143",
                                                "0.42857", "0.35955", "0.53933", "0.10112",
                                                "0.62921", "0.37079"};
  EXPECT_EQ(out.labels, expected);
  // A completed run leaves check code 0, and the result texts use whatever separator is given.
  EXPECT_EQ(state.SelectionCheckCode, 0);
  EXPECT_EQ(ShowSelectionResults(state.run, ',')[0], "0,32653");
}

TEST(SelectionModelTest, EqualFitnessesSitOnOnePointOfTheParabola) {
  for (const char* w : {"1", "0.3", "7"}) {
    SCOPED_TRACE(w);
    SelectionState state;
    RecordingSurface s;
    const SelectionOkOutcome out = SelectionOk(state, General(w, w, w, "0.1", "0.2", "20"), s, '.');
    ASSERT_TRUE(out.completed);
    const double p = 0.2;  // 0.1 + 0.2 / 2
    // Equal fitnesses divide every frequency by the same mean, so selection changes nothing. Every
    // generation after 0 holds the Hardy-Weinberg proportions of p.
    for (int g = 1; g <= 20; ++g) {
      EXPECT_NEAR(state.run.PreSelectionAA[g], p * p, 1e-12);
      EXPECT_NEAR(state.run.PreSelectionAa[g], 2 * p * (1 - p), 1e-12);
      EXPECT_NEAR(state.run.PostSelectionAA[g], p * p, 1e-12);
      EXPECT_NEAR(state.run.PostSelectionAa[g], 2 * p * (1 - p), 1e-12);
    }
    // Generations 1..N draw their red and blue dots on one spot of the parabola.
    const auto red = PointsOf(s, kSelectionPostColor);
    const auto blue = PointsOf(s, kSelectionPreColor);
    // There is one red and one blue dot per generation, 0 to 20. Generation 0 is skipped below
    // because it sits at the typed d and h, off the parabola.
    ASSERT_EQ(red.size(), 21u);
    ASSERT_EQ(blue.size(), 21u);
    for (std::size_t i = 1; i < red.size(); ++i) {
      EXPECT_NEAR(red[i].args[0], p, 1e-12);
      EXPECT_NEAR(red[i].args[1], 1 - 2 * p * (1 - p), 1e-12);
      EXPECT_NEAR(blue[i].args[0], p, 1e-12);
      EXPECT_NEAR(blue[i].args[1], red[i].args[1], 1e-12);
      EXPECT_EQ(red[i].width, 2);
    }
  }
}

TEST(SelectionModelTest, FrequencyDependentWithZeroCoefficientKeepsEveryFitnessAtOne) {
  SelectionState state;
  RecordingSurface s;
  const SelectionOkOutcome out =
      SelectionOk(state, FrequencyDependent("0", "0.3", "0.3", "50"), s, '.');
  ASSERT_TRUE(out.completed);
  // With t = 0 each fitness is 1 - 0 * frequency, shown as "1".
  EXPECT_EQ(out.fitness_texts, (std::array<std::string, 3>{"1", "1", "1"}));
  EXPECT_EQ(state.run.SelectionFitness, (std::array<float, 3>{1, 1, 1}));
}

TEST(SelectionModelTest, FrequencyDependentFitnessFallsWithEachGenotypesOwnFrequency) {
  SelectionState state;
  RecordingSurface s;
  const SelectionOkOutcome out =
      SelectionOk(state, FrequencyDependent("0.5", "0.2", "0.6", "1"), s, '.');
  ASSERT_TRUE(out.completed);
  // Generation 0 uses the typed frequencies: w = 0.9, 0.7, 0.9.
  const double mean0 = 0.7 * 0.6 + 0.9 * 0.2 + 0.9 * 0.2;
  EXPECT_NEAR(state.run.PostSelectionAa[0], 0.7 * 0.6 / mean0, 1e-6);
  // Generation 1: the Hardy-Weinberg proportions of the post-selection p.
  const double p = state.run.PostSelectionAa[0] / 2 + state.run.PostSelectionAA[0];
  // The stored fitnesses are those of the last generation run. They come from the Hardy-Weinberg
  // frequencies of generation 0's post-selection p, each being 1 - t times the genotype's own
  // frequency.
  EXPECT_FLOAT_EQ(state.run.SelectionFitness[0], static_cast<float>(1 - 0.5 * p * p));
  EXPECT_FLOAT_EQ(state.run.SelectionFitness[1], static_cast<float>(1 - 0.5 * 2 * p * (1 - p)));
  EXPECT_FLOAT_EQ(state.run.SelectionFitness[2], static_cast<float>(1 - 0.5 * (1 - p) * (1 - p)));
  EXPECT_EQ(out.fitness_texts[0], NumberText(state.run.SelectionFitness[0]));
}

TEST(SelectionModelTest, RefusedGenotypeFrequenciesKeepOnlyGenerationZero) {
  struct Case {
    const char* d;
    const char* h;
    int code;
    Refusals refusals;
  };
  // Code 3 is for d + h over 1 and names both boxes, code 1 is for a negative d, and code 2 is for
  // a negative h.
  const Case cases[] = {
      {"0.7", "0.5", 3, {{{"txt_d", "txt_h"}, "P(AA) + P(Aa) are over 1. Please restart."}}},
      {"-0.1", "0.5", 1, {{{"txt_d"}, "Invalid frequency of homozygotes AA. Please restart."}}},
      {"0.1", "-0.05", 2, {{{"txt_h"}, "Invalid frequency of heterozygotes Aa. Please restart."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.d) + " " + c.h);
    SelectionState state;
    RecordingSurface s;
    const SelectionOkOutcome out =
        SelectionOk(state, General("1", "1", "1", c.d, c.h, "10"), s, '.');
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.refusals, c.refusals);
    EXPECT_EQ(state.SelectionCheckCode, c.code);
    // The generation-0 dots and their grey line are drawn, nothing more.
    ASSERT_EQ(s.OpsOf(PlotOpKind::kPoint).size(), 2u);
    EXPECT_EQ(PointsOf(s, kSelectionPostColor).size(), 1u);
    EXPECT_EQ(PointsOf(s, kSelectionPreColor).size(), 1u);
    ASSERT_EQ(s.Segments().size(), 1u);
    EXPECT_EQ(s.Segments()[0].color, kSelectionPathColor);
    // The arrays still hold N + 1 = 11 entries, with zeros past generation 0.
    ASSERT_EQ(state.run.PreSelectionAA.size(), 11u);
    EXPECT_EQ(state.run.PreSelectionAA[1], 0);
    EXPECT_EQ(state.run.PostSelectionAa[10], 0);
  }
}

// With no aa in the population the pair after selection sums to 1, up to the
// last bit of the two divisions; that is not a pair over 1.
TEST(SelectionModelTest, PopulationsWithoutAaRunWhateverTheRounding) {
  // Every case has d + h = 1, so P(aa) is 0.
  const SelectionOkInputs inputs[] = {
      FrequencyDependent("1", "0.9", "0.1", "5"), FrequencyDependent("1", "0.8", "0.2", "5"),
      General("0.75", "0.5", "1", "0.9", "0.1", "5"), General("0.3", "0.7", "1", "0.6", "0.4", "5"),
      General("1", "0.9", "0.2", "0.3", "0.7", "5")};
  for (const SelectionOkInputs& in : inputs) {
    SCOPED_TRACE(in.w1 + " " + in.w2 + " " + in.t + " " + in.d + " " + in.h);
    SelectionState state;
    RecordingSurface s;
    const SelectionOkOutcome out = SelectionOk(state, in, s, '.');
    EXPECT_TRUE(out.completed);
    EXPECT_TRUE(out.refusals.empty());
    EXPECT_EQ(state.SelectionCheckCode, 0);
  }
}

TEST(SelectionModelTest, EmptyFrequencyBoxesReadAsZeroAndShowIt) {
  SelectionState state;
  RecordingSurface s;
  const SelectionOkOutcome out = SelectionOk(state, General("1", "1", "1", "", "", "5"), s, '.');
  EXPECT_TRUE(out.completed);
  // Empty d and h boxes read as 0, and the outcome flags them. With d = h = 0 the population is
  // all aa, so the pre-selection aa label reads 1.00000.
  EXPECT_TRUE(out.zero_d);
  EXPECT_TRUE(out.zero_h);
  EXPECT_EQ(out.labels[2], "1.00000");
}

TEST(SelectionModelTest, RefusedGenerationCountsLeaveTheLastRunAlone) {
  SelectionState state;
  RecordingSurface s;
  ASSERT_TRUE(SelectionOk(state, General("1", "0.9", "0.8", "0.2", "0.4", "30"), s, '.').completed);
  const SelectionRun before = state.run;
  s.ForgetOps();
  // Unlike an empty frequency box, an empty count is refused, as are zero, negative, fractional,
  // too large and non-numeric counts. The previous run and the surface stay untouched.
  for (const char* n : {"0", "-10", "2.5", "40000", "abc", ""}) {
    SCOPED_TRACE(n);
    const SelectionOkOutcome out =
        SelectionOk(state, General("0.1", "0.1", "0.1", "0.5", "0.5", n), s, '.');
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.refusals, (Refusals{Refusal{{"txt_gentorun"}, kInvalidGenerationsMessage}}));
    EXPECT_EQ(state.run.PostSelectionAA, before.PostSelectionAA);
    EXPECT_EQ(state.run.SelectionFitness, before.SelectionFitness);
    EXPECT_TRUE(s.Ops().empty());
  }
}

TEST(SelectionModelTest, ZeroMeanFitnessIsRefusedBeforeAnythingIsDrawn) {
  // Each case gives generation 0 a zero mean fitness: all fitnesses zero, all AA with w1 = 0, or t
  // = 1 with d = 1. A w1 of 1e400 gets the same refusal.
  const SelectionOkInputs cases[] = {
      General("0", "0", "0", "0.2", "0.3", "10"),
      General("0", "1", "1", "1", "0", "10"),   // all AA, and AA is lethal
      FrequencyDependent("1", "1", "0", "10"),  // w1 = 1 - 1 * 1
      General("1e400", "1", "1", "0.2", "0.3", "10"),
  };
  for (const SelectionOkInputs& in : cases) {
    SCOPED_TRACE(in.w1 + " " + in.d);
    SelectionState state;
    RecordingSurface s;
    const SelectionOkOutcome out = SelectionOk(state, in, s, '.');
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.refusals,
              (Refusals{Refusal{{}, kMeanFitnessMessage, Tone::kWarning, false, false}}));
    // A refused frequency still draws generation 0, but this refusal draws nothing at all.
    EXPECT_TRUE(s.Ops().empty());
  }
}

TEST(SelectionModelTest, ZeroMeanFitnessLaterInTheRunStopsThePath) {
  SelectionRun run;
  run.SelectionFitness = {0, 1, 1};
  run.SelectionGenerationCount = 3;
  run.PreSelectionAA.assign(4, 0);
  run.PreSelectionAa.assign(4, 0);
  run.PostSelectionAA.assign(4, 0);
  run.PostSelectionAa.assign(4, 0);
  run.PostSelectionAA[0] = 1;  // all AA after generation 0: generation 1 is all AA again
  RecordingSurface s;
  // Generation 1 is all AA with w1 = 0, so its mean fitness is 0. The loop returns false before
  // any generation counts as selected.
  EXPECT_FALSE(RunSelectionGenerations(run));
  EXPECT_EQ(run.generations_selected, 0);
  DrawSelectionPath(run, s);
  // With no generation selected, the path draws neither dots nor lines, not even for generation 0,
  // and generation 1's post-selection entry stays 0.
  EXPECT_TRUE(s.Segments().empty());
  EXPECT_TRUE(s.OpsOf(PlotOpKind::kPoint).empty());
  EXPECT_EQ(run.PostSelectionAA[1], 0);
}

TEST(SelectionDrawingTest, TriangleAndParabola) {
  RecordingSurface s;
  DrawSelectionTriangle(s);
  const auto segs = s.Segments();
  ASSERT_EQ(segs.size(), 3u);
  // The base runs from (0, 1) to (1, 1), and the two sides meet at (0.5, 0).
  const double expected[3][4] = {{0, 1, 1, 1}, {0, 1, 0.5, 0}, {0.5, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(segs[i].x1, expected[i][0]);
    EXPECT_EQ(segs[i].y1, expected[i][1]);
    EXPECT_EQ(segs[i].x2, expected[i][2]);
    EXPECT_EQ(segs[i].y2, expected[i][3]);
    EXPECT_EQ(segs[i].color, (Rgb{0, 0, 0}));
    EXPECT_EQ(segs[i].width, 1);
  }
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  // The parabola is 1000 points at x = i / 1000 for i from 0 to 999. At x = 0.5 it reaches y = 1 -
  // 2 * 0.25 = 0.5.
  ASSERT_EQ(points.size(), 1000u);
  EXPECT_EQ(points.front().args, (std::vector<double>{0, 1}));
  EXPECT_NEAR(points.back().args[0], 0.999, 1e-12);
  EXPECT_NEAR(points[500].args[1], 0.5, 1e-12);
  for (const PlotOp& p : points) EXPECT_EQ(p.color, kHardyWeinbergColor);
}

TEST(SelectionDrawingTest, PathAlternatesBetweenMatingAndSelection) {
  SelectionState state;
  RecordingSurface s;
  ASSERT_TRUE(SelectionOk(state, General("1", "1", "0.5", "0.25", "0.5", "2"), s, '.').completed);
  const SelectionRun& run = state.run;
  // Plot position of a genotype pair: x = d + h / 2, which is p, and y = 1 - h.
  auto at = [](double d, double h) { return PlotPoint{h / 2 + d, 1 - h}; };
  const PlotPoint post0 = at(run.PostSelectionAA[0], run.PostSelectionAa[0]);
  const PlotPoint pre0 = at(run.PreSelectionAA[0], run.PreSelectionAa[0]);
  // Generation 0 first: red, blue, then the grey line from red to blue.
  const auto& ops = s.Ops();
  ASSERT_GE(ops.size(), 5u);
  EXPECT_EQ(ops[1].kind, PlotOpKind::kPoint);
  EXPECT_EQ(ops[1].color, kSelectionPostColor);
  EXPECT_EQ(ops[1].width, 2);
  EXPECT_EQ(ops[1].args, (std::vector<double>{post0.x, post0.y}));
  EXPECT_EQ(ops[2].color, kSelectionPreColor);
  EXPECT_EQ(ops[2].args, (std::vector<double>{pre0.x, pre0.y}));
  // Then generation by generation: grey post(g) -> pre(g), grey post(g - 1) -> pre(g), then the
  // red and blue dots at width 2, so later grey lines cross earlier dots.
  std::vector<PlotOp> path;
  for (const PlotOp& op : ops) {
    if (op.color == kSelectionPathColor || op.color == kSelectionPostColor ||
        op.color == kSelectionPreColor) {
      path.push_back(op);
    }
  }
  // Three operations for generation 0, and four for each of the two generations after it.
  ASSERT_EQ(path.size(), 3u + 4u * 2u);
  for (int g = 1; g <= 2; ++g) {
    SCOPED_TRACE(g);
    const PlotPoint post = at(run.PostSelectionAA[g], run.PostSelectionAa[g]);
    const PlotPoint pre = at(run.PreSelectionAA[g], run.PreSelectionAa[g]);
    const PlotPoint previous = at(run.PostSelectionAA[g - 1], run.PostSelectionAa[g - 1]);
    const PlotOp* gen = &path[3 + 4 * (g - 1)];
    EXPECT_EQ(gen[0].kind, PlotOpKind::kLine);
    EXPECT_EQ(gen[0].args, (std::vector<double>{post.x, post.y, pre.x, pre.y}));
    EXPECT_EQ(gen[0].width, 1);
    EXPECT_EQ(gen[1].kind, PlotOpKind::kLine);
    EXPECT_EQ(gen[1].args, (std::vector<double>{previous.x, previous.y, pre.x, pre.y}));
    EXPECT_EQ(gen[2].kind, PlotOpKind::kPoint);
    EXPECT_EQ(gen[2].color, kSelectionPostColor);
    EXPECT_EQ(gen[2].args, (std::vector<double>{post.x, post.y}));
    EXPECT_EQ(gen[2].width, 2);
    EXPECT_EQ(gen[3].color, kSelectionPreColor);
    EXPECT_EQ(gen[3].args, (std::vector<double>{pre.x, pre.y}));
    EXPECT_EQ(gen[3].width, 2);
  }
  // Blue dots after random mating lie on the parabola.
  const auto blue = PointsOf(s, kSelectionPreColor);
  ASSERT_EQ(blue.size(), 3u);
  for (std::size_t i = 1; i < blue.size(); ++i) {
    const double x = blue[i].args[0];
    EXPECT_NEAR(blue[i].args[1], 1 - 2 * x * (1 - x), 1e-12);
  }
  // The draw width is back at 1 after the width-2 dots.
  EXPECT_EQ(s.DrawWidth(), 1);
}

TEST(SelectionReportTest, GeneralModel) {
  SelectionState state;
  RecordingSurface s;
  ASSERT_TRUE(SelectionOk(state, General("1", "1", "0.5", "0.25", "0.5", "1"), s, '.').completed);
  // Rows list generations 1 to N with post-selection d and h, then pre-selection d and h, to four
  // decimals. Row 1 rounds the labels of the same run, so 0.35955 becomes 0.3596.
  const std::string expected = Cat({
      "Selection - General Model\r\n",
      "Selection coefficients\r\n",
      "w1 = ",
      Blanks(9),
      " 1 \r\n",
      "w2 = ",
      Blanks(9),
      " 1 \r\n",
      "w3 = ",
      Blanks(9),
      " 0.5 \r\n",
      "Initial frequencies\r\n",
      "P(AA) = ",
      Blanks(6),
      " 0.25 \r\n",
      "P(Aa) = ",
      Blanks(6),
      " 0.5 \r\n",
      "P(aa) = ",
      Blanks(6),
      " 0.25 \r\n",
      "Generations run : ",
      Blanks(10),
      " 1 \r\n",
      "\r\n",
      "Gen",
      Blanks(11),
      "d (post)",
      Blanks(6),
      "h (post)",
      Blanks(6),
      "d(pre)",
      Blanks(8),
      "h(pre)\r\n",
      " 1 ",
      Blanks(11),
      "0.3596",
      Blanks(8),
      "0.5393",
      Blanks(8),
      "0.3265",
      Blanks(8),
      "0.4898\r\n",
      "\r\n",
  });
  EXPECT_EQ(SelectionReport(state.run, '.'), expected);
}

TEST(SelectionReportTest, FrequencyDependentListsGenerationsOneToN) {
  SelectionState state;
  RecordingSurface s;
  ASSERT_TRUE(SelectionOk(state, FrequencyDependent("0", "0.25", "0.5", "2"), s, '.').completed);
  // With t = 0 the fitnesses stay 1 and p stays 0.5, so every row repeats 0.25 and 0.5 before and
  // after selection.
  const std::string row = Cat(
      {Blanks(11), "0.2500", Blanks(8), "0.5000", Blanks(8), "0.2500", Blanks(8), "0.5000\r\n"});
  // The frequency-dependent report adds t and lists the fitnesses as they stand after the run.
  const std::string expected = Cat({
      "Selection - Frequency Dependent\r\n",
      "t =",
      Blanks(11),
      " 0 \r\n",
      "Selection coefficients (after run)\r\n",
      "w1 = ",
      Blanks(9),
      " 1 \r\n",
      "w2 = ",
      Blanks(9),
      " 1 \r\n",
      "w3 = ",
      Blanks(9),
      " 1 \r\n",
      "Initial frequencies\r\n",
      "P(AA) = ",
      Blanks(6),
      " 0.25 \r\n",
      "P(Aa) = ",
      Blanks(6),
      " 0.5 \r\n",
      "P(aa) = ",
      Blanks(6),
      " 0.25 \r\n",
      "Generations run : ",
      Blanks(10),
      " 2 \r\n",
      "\r\n",
      "Gen",
      Blanks(11),
      "d (post)",
      Blanks(6),
      "h (post)",
      Blanks(6),
      "d(pre)",
      Blanks(8),
      "h(pre)\r\n",
      " 1 ",
      row,
      " 2 ",
      row,
      "\r\n",
  });
  EXPECT_EQ(SelectionReport(state.run, '.'), expected);
}

}  // namespace
}  // namespace maravel
