/*
 * Tests the chain's pure parts. The size and generations checks turn typed numbers into a state
 * count or a refusal. The transition matrix is built from binomial rows, and a probability vector
 * is advanced one or many generations through it. Also covered are the frequency list, the chart
 * ops a recording surface sees, the text report and the stepwise MarkovAdvance job. Row r of the
 * matrix is the binomial spread of 2N draws at frequency r/(2N), so the first and last states
 * absorb. Results are checked against hand-worked fractions and a long-double reference.
 */
#include "drifttheory/markov.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/recording_surface.h"

namespace maravel {
namespace {

TEST(MarkovSizeTest, AcceptsOneToSeventyIndividuals) {
  struct Case {
    double typed;
    int states;  // 0: refused
    const char* message;
  };
  const Case cases[] = {
      {1, 3, nullptr},
      {70, 141, nullptr},
      {70.2, 0, kMarkovTooLargeMessage},  // above 70, though 2N + 1 rounds to 141
      {1.5, 4, nullptr},                  // three gene copies
      {1.25, 4, nullptr},                 // 3.5 rounds to 4 (ties to even)
      {70.5, 0, kMarkovTooLargeMessage},
      {71, 0, kMarkovTooLargeMessage},
      {1e30, 0, kMarkovTooLargeMessage},
      {0, 0, kMarkovTooSmallMessage},
      {0.99, 0, kMarkovTooSmallMessage},
      {-5, 0, kMarkovTooSmallMessage},
      {std::nan(""), 0, kMarkovTooSmallMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const MarkovSize size = CheckMarkovSize(c.typed);
    EXPECT_EQ(size.state_count, c.states);
    if (c.message == nullptr) {
      EXPECT_TRUE(size.refusals.empty());
    } else {
      // Told plainly, the typed size kept.
      EXPECT_EQ(size.refusals, (Refusals{Refusal{{}, c.message, Tone::kPlain}}));
    }
  }
  // The message's exact wording is fixed here, including the 150-row grid limit it cites.
  EXPECT_EQ(std::string(kMarkovTooLargeMessage),
            "Maximum population size is 70. Grid objects limit size to 150 rows and columns. "
            "Sorry for any inconvenience.");
}

// A count is rounded to the nearest integer, ties to even (2.5 gives 2), and must fit a signed
// 16-bit value. So -0.4 rounds to 0 and passes, while -1, 32768 and NaN are refused.
TEST(MarkovGenerationsTest, RoundsAndRefusesWhatDoesNotFitSixteenBits) {
  const Refusals refused{
      Refusal{{"txt_gen"}, kMarkovGenerationsMessage, Tone::kPlain, false, true}};
  struct Case {
    double typed;
    int count;
    bool refused;
  };
  for (const Case& c : {Case{1, 1, false}, Case{0, 0, false}, Case{2.5, 2, false},
                        Case{32767, 32767, false}, Case{-0.4, 0, false}, Case{-1, 0, true},
                        Case{32768, 0, true}, Case{std::nan(""), 0, true}}) {
    SCOPED_TRACE(c.typed);
    const MarkovGenerations generations = CheckMarkovGenerations(c.typed);
    EXPECT_EQ(generations.count, c.count);
    EXPECT_EQ(generations.refusals, c.refused ? refused : Refusals{});
  }
}

TEST(MarkovSizeTest, StatesTextRunsBothSentencesTogether) {
  // The first sentence ends in a period with no space before the second; the expected text keeps
  // it so.
  EXPECT_EQ(MarkovStatesText(3),
            "There are 3 states possible for this population.Select the starting frequency from "
            "the drop down box and click the Ok button. Insert the number of generations to run "
            "and click Start to generate the graph.");
}

TEST(MarkovFrequencyItemsTest, OneItemPerStateFromZeroToOne) {
  EXPECT_EQ(MarkovFrequencyItems(3), (std::vector<std::string>{"0.0000", "0.5000", "1.0000"}));
  // Item k is k/(s − 1) in four decimals, written with the decimal mark that is passed in.
  EXPECT_EQ(MarkovFrequencyItems(5, ','),
            (std::vector<std::string>{"0,0000", "0,2500", "0,5000", "0,7500", "1,0000"}));
  // The sum of the steps drifts from 1; every size still lists each state once.
  for (int s = 2; s <= 141; ++s) {
    SCOPED_TRACE(s);
    const std::vector<std::string> items = MarkovFrequencyItems(s);
    ASSERT_EQ(static_cast<int>(items.size()), s);
    // Whatever sum the steps add up to, the last item always reads exactly 1.0000.
    EXPECT_EQ(items.back(), "1.0000");
  }
}

// C(n, k) x^k (1 − x)^(n − k) in long double, straight from the definition.
long double ExactBinomial(int n, int k, long double x) {
  // lgamma(n + 1) is log n!, so C(n, k) is worked out in logs to keep large factorials from
  // overflowing. log1p(-x) keeps log(1 − x) accurate when x is small.
  long double log_c = std::lgamma(static_cast<long double>(n) + 1) -
                      std::lgamma(static_cast<long double>(k) + 1) -
                      std::lgamma(static_cast<long double>(n - k) + 1);
  return std::exp(log_c + k * std::log(x) + (n - k) * std::log1p(-x));
}

TEST(TransitionMatrixTest, OneAndTwoIndividualsWorkedByHand) {
  // N = 1: three states; N = 2: five, the rows C(4, c) x^c (1 - x)^(4 - c)
  // for x = 0, 1/4, 1/2, 3/4 and the absorbing last state.
  const std::vector<std::vector<double>> one = {{1, 0, 0}, {0.25, 0.5, 0.25}, {0, 0, 1}};
  const std::vector<std::vector<double>> two = {
      {1, 0, 0, 0, 0},
      {81 / 256.0, 108 / 256.0, 54 / 256.0, 12 / 256.0, 1 / 256.0},
      {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0},
      {1 / 256.0, 12 / 256.0, 54 / 256.0, 108 / 256.0, 81 / 256.0},
      {0, 0, 0, 0, 1}};
  for (const auto& expected : {one, two}) {
    const int s = static_cast<int>(expected.size());
    SCOPED_TRACE(s);
    // The constructor takes the state count, and m(r, c) reads row r, column c.
    const TransitionMatrix m(s);
    ASSERT_EQ(m.Size(), s);
    for (int r = 0; r < s; ++r) {
      for (int c = 0; c < s; ++c) EXPECT_DOUBLE_EQ(m(r, c), expected[r][c]) << r << ", " << c;
    }
  }
}

TEST(TransitionMatrixTest, LargestChainIsBinomialToTheLastDigits) {
  const int s = 141;
  const TransitionMatrix m(s);
  ASSERT_EQ(m.Size(), s);
  for (int r = 0; r < s; ++r) {
    SCOPED_TRACE(r);
    double sum = 0;
    for (int c = 0; c < s; ++c) {
      sum += m(r, c);
      if (r == 0 || r == s - 1) {
        // The end rows must be exact identity rows, not merely close.
        EXPECT_EQ(m(r, c), r == c ? 1.0 : 0.0);
        continue;
      }
      const long double exact = ExactBinomial(s - 1, c, static_cast<long double>(r) / (s - 1));
      // The tolerance is relative, so even the far tails must be right to about twelve digits.
      EXPECT_NEAR(m(r, c), static_cast<double>(exact), 1e-12 * static_cast<double>(exact)) << c;
    }
    EXPECT_NEAR(sum, 1, 1e-13);
  }
  // Far from the mode the terms are tiny but still there.
  EXPECT_GT(m(70, 0), 0);
  EXPECT_LT(m(70, 0), 1e-40);
}

// Powers like (1 − x)^n underflow long before n is large, so a row must not
// start from them.
TEST(TransitionMatrixTest, BinomialRowsStayAccurateForLargeN) {
  struct Case {
    int n;
    double x;
  };
  // At n = 100000, 0.7^n is far below the smallest double. So a row that began from that power
  // would lose its leading terms.
  const Case cases[] = {{2000, 0.5}, {100000, 0.3}, {30000, 0.999}, {30000, 1e-4}, {5, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{c.n, c.x}));
    const std::vector<double> row = BinomialRow(c.n, c.x);
    // BinomialRow(n, x) returns the n + 1 probabilities for k = 0 through n.
    ASSERT_EQ(static_cast<int>(row.size()), c.n + 1);
    double sum = 0;
    double mean = 0;
    for (int k = 0; k <= c.n; ++k) {
      ASSERT_TRUE(std::isfinite(row[k]));
      sum += row[k];
      mean += k * row[k];
    }
    EXPECT_NEAR(sum, 1, 1e-10);
    EXPECT_NEAR(mean, c.n * c.x, 1e-8 * c.n);
    // This spot-checks the two entries around the mean n·x against the long-double reference.
    for (const int k : {static_cast<int>(c.n * c.x), static_cast<int>(c.n * c.x) + 1}) {
      // The step past the mean can exceed n only if n·x truncates to n itself.
      if (k > c.n) continue;
      const double exact = static_cast<double>(ExactBinomial(c.n, k, c.x));
      EXPECT_NEAR(row[k], exact, 1e-9 * exact) << k;
    }
  }
}

TEST(MarkovGenerationTest, OneAndTwoIndividualsFromTheMiddleState) {
  // One generation takes new[c] = Σ p[r]·m(r, c). All mass on one state therefore yields that
  // state's row.
  const std::vector<double> one = AdvanceGeneration(TransitionMatrix(3), {0, 1, 0});
  EXPECT_DOUBLE_EQ(one[0], 0.25);
  EXPECT_DOUBLE_EQ(one[1], 0.5);
  EXPECT_DOUBLE_EQ(one[2], 0.25);
  // N = 2 from two copies: the middle row, then e.g. 85/512 = 1/16 + (1/4)(81/256)
  // + (3/8)(1/16) + (1/4)(1/256) lost after two generations.
  const TransitionMatrix m(5);
  const std::vector<double> first = AdvanceGeneration(m, {0, 0, 1, 0, 0});
  const std::vector<double> second = AdvanceGeneration(m, first);
  const double after_one[] = {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
  // The result stays symmetric because the start and the matrix are both symmetric about the
  // middle state.
  const double after_two[] = {85 / 512.0, 27 / 128.0, 63 / 256.0, 27 / 128.0, 85 / 512.0};
  for (std::size_t d = 0; d < 5; ++d) {
    EXPECT_DOUBLE_EQ(first[d], after_one[d]) << d;
    EXPECT_DOUBLE_EQ(second[d], after_two[d]) << d;
  }
}

TEST(MarkovGenerationTest, FollowsDriftTheory) {
  // N = 10: the mean copy number is a martingale and the expected
  // heterozygosity falls by 1 − 1/(2N) each generation.
  const int n = 20;
  const TransitionMatrix m(n + 1);
  std::vector<double> p(n + 1, 0.0);
  p[5] = 1;
  // The start at 5 of 20 copies is frequency 0.25, so 2x(1 − x) = 0.375.
  const double h0 = 2 * 0.25 * 0.75;
  for (int g = 1; g <= 30; ++g) {
    p = AdvanceGeneration(m, p);
    double total = 0, mean = 0, h = 0;
    for (int k = 0; k <= n; ++k) {
      const double x = static_cast<double>(k) / n;
      total += p[k];
      mean += k * p[k];
      h += 2 * x * (1 - x) * p[k];
    }
    SCOPED_TRACE(g);
    EXPECT_NEAR(total, 1, 1e-12);
    // The expected copy number stays at the starting 5 copies in every generation.
    EXPECT_NEAR(mean, 5, 1e-11);
    // The factor per generation is 1 − 1/n, with n = 20 copies.
    EXPECT_NEAR(h, h0 * std::pow(1 - 1.0 / n, g), 1e-12);
  }
}

TEST(MarkovGenerationTest, AbsorbingStatesNeverChange) {
  const TransitionMatrix m(21);
  for (const int start : {0, 20}) {
    std::vector<double> p(21, 0.0);
    p[start] = 1;
    const std::vector<double> after = AdvanceGenerations(m, p, 50);
    // The match is exact because a unit vector on an end picks out that end's identity row.
    EXPECT_EQ(after, p) << start;
  }
}

TEST(MarkovChartTest, FrameTicksAndBars) {
  RecordingSurface chart;
  // Both axes run from -0.05, and the top margin reaches 1.10, which leaves room for the ticks
  // that rise from 1 to 1.02.
  SetMarkovChartScale(chart);
  EXPECT_DOUBLE_EQ(chart.ScaleLeft(), -0.05);
  EXPECT_DOUBLE_EQ(chart.ScaleLeft() + chart.ScaleWidth(), 1.05);
  EXPECT_DOUBLE_EQ(chart.ScaleTop(), -0.05);
  EXPECT_DOUBLE_EQ(chart.ScaleTop() + chart.ScaleHeight(), 1.10);

  chart.ForgetOps();
  DrawMarkovFrame(chart, false);
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"P", "1", "0"}));
  chart.ForgetOps();
  DrawMarkovFrame(chart, true);
  // Passing true adds only the "State" label after the others.
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"P", "1", "0", "State"}));
  const auto moves = chart.OpsOf(PlotOpKind::kMoveTo);
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0].args, (std::vector<double>{-0.03, 0.3}));
  EXPECT_EQ(moves[3].args, (std::vector<double>{0.9, 1.02}));
  const auto axes = chart.Segments();
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(std::vector<double>({axes[0].x1, axes[0].y1, axes[0].x2, axes[0].y2}),
            std::vector<double>({0, 1, 1, 1}));
  EXPECT_EQ(std::vector<double>({axes[1].x1, axes[1].y1, axes[1].x2, axes[1].y2}),
            std::vector<double>({0, 0, 0, 1}));

  chart.ForgetOps();
  RedrawMarkovChart(chart, {0.25, 0.5, 0.25});
  ASSERT_EQ(chart.Ops().front().kind, PlotOpKind::kClear);
  // Ticks at 0, 1/3, 2/3 (and wherever the sum of steps lands), then at 1.
  const auto segments = chart.Segments();
  // The first two segments are the axes and the rest are ticks. With three states that is at least
  // ticks at 0, 1/3, 2/3 and 1.
  ASSERT_GE(segments.size(), 2u + 4u);
  for (std::size_t i = 2; i < segments.size(); ++i) {
    EXPECT_DOUBLE_EQ(segments[i].y1, 1);
    EXPECT_DOUBLE_EQ(segments[i].y2, 1.02);
    EXPECT_EQ(segments[i].x1, segments[i].x2);
  }
  EXPECT_DOUBLE_EQ(segments[3].x1, 1.0 / 3);
  EXPECT_EQ(segments.back().x1, 1);
  const auto bars = chart.OpsOf(PlotOpKind::kFillBox);
  ASSERT_EQ(bars.size(), 3u);
  // Bar k spans x from k/s to (k + 1)/s and y from 1 to 1 − p. So p = 0.5 reaches 0.5 and p = 0.25
  // reaches 0.75.
  EXPECT_EQ(bars[1].args, (std::vector<double>{1.0 / 3, 1, 2.0 / 3, 0.5}));
  EXPECT_EQ(bars[2].args, (std::vector<double>{2.0 / 3, 1, 1, 0.75}));
  EXPECT_EQ(bars[2].color, (Rgb{0, 0, 0}));
}

TEST(MarkovGenerationTest, StepsAddUp) {
  const TransitionMatrix m(3);
  // Zero generations return the vector unchanged.
  EXPECT_EQ(AdvanceGenerations(m, {0, 1, 0}, 0), (std::vector<double>{0, 1, 0}));
  // The middle state keeps 0.5^t.
  const std::vector<double> five = AdvanceGenerations(m, {0, 1, 0}, 5);
  EXPECT_DOUBLE_EQ(five[1], 1.0 / 32);
  // Two generations and then three give the same bits as five in one call.
  EXPECT_EQ(AdvanceGenerations(m, AdvanceGenerations(m, {0, 1, 0}, 2), 3), five);
}

TEST(MarkovReportTest, VectorThenMatrix) {
  const TransitionMatrix m(3);
  // The arguments are N, the matrix, the vector, the generations run and the decimal mark. Lines
  // end in CRLF and the columns have fixed widths.
  const std::string report = MarkovReport(1, m, {0.25, 0.5, 0.25}, 1, '.');
  EXPECT_EQ(report,
            "Markov process\r\n"
            "Population size :  1 \r\n"
            "Number of states :  3 \r\n"
            "Total number of generations run :  1 \r\n"
            "\r\n"
            "Probabilities vector\r\n"
            "State         P\r\n"
            " 0            0.2500\r\n"
            " 1            0.5000\r\n"
            " 2            0.2500\r\n"
            "\r\n"
            "Transition matrix\r\n"
            "State          0             1             2            \r\n"
            " 0            1.0000        0.0000        0.0000        \r\n"
            " 1            0.2500        0.5000        0.2500        \r\n"
            " 2            0.0000        0.0000        1.0000        \r\n");
  EXPECT_NE(MarkovReport(1, m, {0.25, 0.5, 0.25}, 1, ',').find("0,5000"), std::string::npos);
}

// "Start" runs as a job: the same sums as AdvanceGenerations, to the last
// bit; it keeps every distribution of a short run to show, and of a long one
// as many spread evenly, the last among them; a frame copies those kept so far.
TEST(MarkovAdvanceTest, StepsGiveExactlyTheGenerationsAndKeepWhatIsShown) {
  // N = 7 gives 2N + 1 = 15 states.
  const TransitionMatrix matrix(2 * 7 + 1);
  std::vector<double> start(15, 0.0);
  start[4] = 1;
  MarkovAdvance shortrun(matrix, start, 5);
  RunToEnd(shortrun);
  // A run this short keeps a distribution for every generation.
  EXPECT_EQ(shortrun.ShownGenerations(), (std::vector<int>{1, 2, 3, 4, 5}));
  ASSERT_EQ(shortrun.Shown().size(), 5u);
  EXPECT_EQ(shortrun.Shown()[2], AdvanceGenerations(matrix, start, 3));

  MarkovAdvance job(matrix, start, 100);
  const std::vector<int>& marks = job.ShownGenerations();
  ASSERT_EQ(marks.size(), static_cast<std::size_t>(kMarkovShownGenerations));
  EXPECT_EQ(marks.front(), 4);  // ceil(100 / 31)
  EXPECT_EQ(marks.back(), 100);
  // Each Step advances one generation. After nine, the marks at 4 and 7 have been passed, which
  // the frame below shows.
  for (int g = 1; g <= 9; ++g) job.Step();
  job.CaptureFrame();
  ASSERT_EQ(job.Frame().size(), 2u);  // generations 4 and 7
  EXPECT_EQ(job.Frame()[1], AdvanceGenerations(matrix, start, 7));
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 100);
  EXPECT_EQ(job.Probabilities(), AdvanceGenerations(matrix, start, 100));
  EXPECT_EQ(job.Shown().back(), job.Probabilities());
  EXPECT_EQ(job.Frame().size(), 2u);  // frames are taken only when asked for
  // A negative generation count leaves the job finished from the start.
  EXPECT_TRUE(MarkovAdvance(matrix, start, -3).Finished());
}

}  // namespace
}  // namespace maravel
