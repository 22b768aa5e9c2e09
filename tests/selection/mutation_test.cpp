/*
 * Tests the recurrent mutation model behind the mutation window's "Ok". MutationOk reads the typed
 * p, the forward rate u, the back rate v and the generation count. It fills MutationState's series
 * for generations 0 to N, updates the window state and draws on a RecordingSurface whose recorded
 * calls the tests inspect. MutationRunner drives each run and records every message with the
 * number of surface calls made before it, so tests check both what is told and when. The drawing,
 * the pointer text, the report and the delta q equilibrium plot are also checked on their own.
 */
#include "selection/mutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/recording_surface.h"
#include "report/number_format.h"
#include "selection/generation_count.h"

namespace maravel {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// A refusal as the callback saw it. Comparing ops_before with the recorded calls shows whether the
// message came before or after a given drawing step.
struct Shown {
  Refusal refusal;
  std::size_t ops_before;  // surface calls made before the message
};

// Runs "Ok" and records the messages with the moment they were shown.
struct MutationRunner {
  MutationState state;
  MutationWindowState window;
  RecordingSurface surface;
  std::vector<Shown> shown;

  // Clears shown first so each call holds only its own messages, and always passes '.' as the
  // decimal separator.
  MutationOkOutcome Ok(const char* p, const char* u, const char* v, const char* n) {
    shown.clear();
    return MutationOk(state, window, MutationOkInputs{p, u, v, n}, surface, '.',
                      [this](const Refusal& refusal) {
                        shown.push_back({refusal, surface.Ops().size()});
                      });
  }
};

TEST(MutationModelTest, DefaultsApproachTheEquilibrium) {
  MutationRunner r;
  const MutationOkOutcome out = r.Ok("1", "0.05", "0.03", "100");
  ASSERT_TRUE(out.completed);
  EXPECT_TRUE(r.shown.empty());
  const std::vector<double>& f = r.state.MutationFrequency;
  ASSERT_EQ(f.size(), 101u);
  // Generation 10 is 0.375 + 0.625 * 0.92^10 = 0.375 + 0.27149 = 0.64649, printed to eight
  // decimals.
  EXPECT_EQ(FormatNumber(f[10], "0.00000000"), "0.64649278");
  // Distance to p^ = 0.375 shrinks by 1 - u - v each generation.
  EXPECT_NEAR((f[51] - 0.375) / (f[50] - 0.375), 0.92, 1e-9);
  // After 100 generations p is 0.375 + 0.625 * 0.92^100, about 0.375 + 0.00015, and q is 1 - p.
  EXPECT_EQ(out.labels, (std::array<std::string, 2>{"0.37514951", "0.62485049"}));
  EXPECT_TRUE(r.window.equilibrium_enabled);
  EXPECT_TRUE(r.state.MutationHasRun);
  EXPECT_EQ(r.window.ForwardMutationRate, 0.05);
  EXPECT_EQ(r.window.BackMutationRate, 0.03);
}

TEST(MutationModelTest, SpecialRates) {
  struct Case {
    const char* u;
    const char* v;
    double p0;
    double (*expected)(int g);
    bool equilibrium;
  };
  // Each expected series follows from the step p' = (1 - u - v) p + v. With v = 0, p shrinks by 1
  // - u each generation; with both rates zero it stays put; with u + v = 1 it jumps to v in one
  // generation; with u = 0 the gap 1 - p shrinks by 1 - v. Only the case with both rates non-zero
  // enables the equilibrium view.
  const Case cases[] = {
      {"0.1", "0", 0.8, [](int g) { return 0.8 * std::pow(0.9, g); }, false},
      {"0", "0", 0.8, [](int) { return 0.8; }, false},
      {"0.3", "0.7", 0.8, [](int g) { return g == 0 ? 0.8 : 0.7; }, true},
      {"0", "0.2", 0.8, [](int g) { return 1 - 0.2 * std::pow(0.8, g); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.u) + " " + c.v);
    MutationRunner r;
    ASSERT_TRUE(r.Ok("0.8", c.u, c.v, "40").completed);
    for (int g = 0; g <= 40; ++g) {
      EXPECT_NEAR(r.state.MutationFrequency[g], c.expected(g), 1e-12) << g;
    }
    EXPECT_EQ(r.window.equilibrium_enabled, c.equilibrium);
  }
}

// A later run with v = 0 does not disable the equilibrium view again, though the window's back
// rate follows that run.
TEST(MutationModelTest, EquilibriumStaysEnabledOnceARunWithTwoRatesEnabledIt) {
  MutationRunner r;
  r.Ok("1", "0.05", "0.03", "100");
  r.Ok("1", "0.05", "0", "100");
  EXPECT_TRUE(r.window.equilibrium_enabled);
  EXPECT_EQ(r.window.BackMutationRate, 0);
}

TEST(MutationModelTest, OutOfRangeInputsAreToldAndRunAsZero) {
  // A p of 1.5 or -1, and rates of 2, 1.2, 3 or -0.1, are each refused with an information message
  // and their boxes emptied. The run goes on with 0 in their place.
  const Refusal p_refused{{"txt_p"}, "Frequency value incorrect", Tone::kInformation};
  auto rates_refused = [](std::vector<std::string> boxes, bool focus) {
    return Refusal{std::move(boxes), "Mutation rate incorrect", Tone::kInformation, true, focus};
  };
  struct Case {
    const char* p;
    const char* u;
    const char* v;
    Refusals refusals;  // told in this order, each emptying its boxes
    double p0, u_run, v_run;
  };
  // clang-format off
  const Case cases[] = {
      {"1.5", "0.05", "0.03", {p_refused}, 0, 0.05, 0.03},
      // Every refused box is told and emptied; the focus goes to the first.
      {"-1", "2", "0.03", {p_refused, rates_refused({"txt_rate_m"}, false)}, 0, 0, 0.03},
      {"0.5", "1.2", "0.03", {rates_refused({"txt_rate_m"}, true)}, 0.5, 0, 0.03},
      {"0.5", "0.05", "-0.1", {rates_refused({"txt_rate_v"}, true)}, 0.5, 0.05, 0},
      {"0.5", "3", "2", {rates_refused({"txt_rate_m", "txt_rate_v"}, true)}, 0.5, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.p) + " " + c.u + " " + c.v);
    MutationRunner r;
    // Refused values do not stop the run: completed stays true, and the series starts from the
    // value actually used.
    const MutationOkOutcome out = r.Ok(c.p, c.u, c.v, "10");
    ASSERT_EQ(r.shown.size(), c.refusals.size());
    for (std::size_t i = 0; i < r.shown.size(); ++i) {
      EXPECT_EQ(r.shown[i].refusal, c.refusals[i]);
    }
    EXPECT_EQ(out.refusals, c.refusals);
    EXPECT_TRUE(out.completed);
    EXPECT_EQ(r.state.MutationFrequency[0], c.p0);
    EXPECT_EQ(r.window.ForwardMutationRate, c.u_run);
    EXPECT_EQ(r.window.BackMutationRate, c.v_run);
  }
}

TEST(MutationModelTest, ChangedGenerationCountIsToldBeforeTheNewPlot) {
  MutationRunner r;
  ASSERT_TRUE(r.Ok("1", "0.05", "0.03", "100").completed);
  EXPECT_TRUE(r.shown.empty());
  r.surface.ForgetOps();
  ASSERT_TRUE(r.Ok("1", "0.05", "0.03", "50").completed);
  ASSERT_EQ(r.shown.size(), 1u);
  // A changed count is told in a plain tone with no boxes and neither flag set, and the run still
  // completes.
  EXPECT_EQ(r.shown[0].refusal,
            (Refusal{{}, kGenerationsChangedMessage, Tone::kPlain, false, false}));
  // Only the first clear came before the message; a second clear follows it.
  EXPECT_EQ(r.shown[0].ops_before, 1u);
  const auto& ops = r.surface.Ops();
  EXPECT_EQ(ops[0].kind, PlotOpKind::kClear);
  EXPECT_EQ(ops[1].kind, PlotOpKind::kClear);
  // The window now remembers 50, so only a count that differs from the previous run's is told.
  EXPECT_EQ(r.window.PreviousMutationGenerations, 50);
  // The same count again: no message.
  ASSERT_TRUE(r.Ok("1", "0.05", "0.03", "50").completed);
  EXPECT_TRUE(r.shown.empty());
}

TEST(MutationModelTest, RefusedGenerationCountsTouchNothing) {
  MutationRunner r;
  ASSERT_TRUE(r.Ok("1", "0.05", "0.03", "20").completed);
  const std::vector<double> before = r.state.MutationFrequency;
  r.surface.ForgetOps();
  // Zero, negative, fractional, too large and non-numeric counts each get one warning on txt_gen
  // and change nothing, not even a clear, though the p and rates passed with them are valid.
  for (const char* n : {"0", "-100", "10.5", "100000", "x"}) {
    SCOPED_TRACE(n);
    const MutationOkOutcome out = r.Ok("0.5", "0.1", "0.1", n);
    EXPECT_FALSE(out.completed);
    const Refusal refused{{"txt_gen"}, kInvalidGenerationsMessage, Tone::kWarning};
    EXPECT_EQ(out.refusals, Refusals{refused});
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].refusal, refused);
    EXPECT_TRUE(r.surface.Ops().empty());
    EXPECT_EQ(r.state.MutationFrequency, before);
    EXPECT_EQ(r.window.PreviousMutationGenerations, 20);
  }
}

TEST(MutationDrawingTest, AxesCaptionsAndCurve) {
  MutationRunner r;
  ASSERT_TRUE(r.Ok("1", "0.05", "0.03", "4").completed);
  const auto& s = r.surface;
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"p", "Generations", "1", "0"}));
  const auto texts = s.OpsOf(PlotOpKind::kText);
  EXPECT_EQ(texts[1].args, (std::vector<double>{0.9, 1.02}));
  const auto segs = s.Segments();
  // Axis, its continuation, 22 ticks, the long tick, then 4 curve pieces.
  ASSERT_EQ(segs.size(), 2u + 22 + 1 + 4);
  EXPECT_EQ(segs[1].x2, 1.001);
  EXPECT_EQ(segs[24].y2, 1.02);
  for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(segs[i].color, (Rgb{0, 0, 0}));
  const std::vector<double>& f = r.state.MutationFrequency;
  for (int g = 1; g <= 4; ++g) {
    // Piece g joins generation g - 1 to generation g. Its x runs from (g - 1) / N to g / N and its
    // y is 1 - p, so p = 1 sits at y = 0.
    const PlotSegment& seg = segs[24 + g];
    EXPECT_EQ(seg.color, kMutationCurveColor);
    EXPECT_NEAR(seg.x1, (g - 1) / 4.0, 1e-6);
    EXPECT_NEAR(seg.x2, g / 4.0, 1e-6);
    EXPECT_DOUBLE_EQ(seg.y1, 1 - f[g - 1]);
    EXPECT_DOUBLE_EQ(seg.y2, 1 - f[g]);
  }
}

TEST(MutationDrawingTest, PointerReadOut) {
  // The curve readout is 1 - y while x and y lie inside the plot, so y = 0.25 gives 0.75; x =
  // -0.05 or y = 1.05 falls outside. The equilibrium readout shows x as q with the given
  // separator, negative values included.
  EXPECT_EQ(MutationToolTip(0.5, 0.25, '.'), "0.75");
  EXPECT_EQ(MutationToolTip(-0.05, 0.25, '.'), "Out of graph boundaries");
  EXPECT_EQ(MutationToolTip(0.5, 1.05, '.'), "Out of graph boundaries");
  EXPECT_EQ(MutationEquilibriumToolTip(0.625, '.'), "q = 0.625");
  EXPECT_EQ(MutationEquilibriumToolTip(-0.05, ','), "q = -0,05");
}

TEST(MutationReportTest, HeadAndOneRowPerGenerationFromZero) {
  MutationRunner r;
  ASSERT_TRUE(r.Ok("1", "0.05", "0.03", "2").completed);
  // With p = 1, u = 0.05 and v = 0.03, generation 1 is 0.95 and generation 2 is 0.92 * 0.95 + 0.03
  // = 0.904. Every line ends in CRLF.
  const std::string expected = Cat({
      "Mutation\r\n",
      "Number of generations :  2 \r\n",
      "Mutation rate (A -> a) =  0.05 \r\n",
      "Mutation rate (a -> A) =  0.03 \r\n",
      "\r\n",
      "\r\n",
      "gen.",
      Blanks(10),
      "p\r\n",
      " 0 ",
      Blanks(11),
      "1.00000000",
      Blanks(4),
      "\r\n",
      " 1 ",
      Blanks(11),
      "0.95000000",
      Blanks(4),
      "\r\n",
      " 2 ",
      Blanks(11),
      "0.90400000",
      Blanks(4),
      "\r\n",
  });
  EXPECT_EQ(MutationReport("Mutation", r.state, 0.05, 0.03, '.'), expected);
}

TEST(MutationEquilibriumTest, DefaultRatesCrossZeroAtQHat) {
  RecordingSurface s;
  SetMutationEquilibriumScale(s);
  DrawMutationEquilibrium(0.05, 0.03, s, '.');
  const double y0 = 1.1;
  const auto segs = s.Segments();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_DOUBLE_EQ(segs[0].y1, y0);  // zero line
  EXPECT_EQ(segs[1].color, (Rgb{255, 0, 0}));
  EXPECT_NEAR(segs[1].y2, y0 - 1, 1e-12);
  EXPECT_EQ(segs[2].color, (Rgb{0, 0, 255}));
  EXPECT_NEAR(segs[2].y2, y0 + 0.6, 1e-6);
  const PlotSegment& line = segs[3];
  EXPECT_EQ(line.color, (Rgb{0, 0, 0}));
  // How far along the black line it reaches the zero line at y0. Since delta q = u - (u + v) q,
  // the line is zero at q = 0.05 / 0.08 = 0.625.
  const double crossing = (y0 - line.y1) / (line.y2 - line.y1);
  EXPECT_NEAR(crossing, 0.625, 1e-6);
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"q", "5e-02", "3e-02"}));
  const auto texts = s.OpsOf(PlotOpKind::kText);
  EXPECT_NEAR(texts[1].args[1], y0 - 0.5, 1e-12);
  EXPECT_NEAR(texts[2].args[0], 1.02, 1e-12);
}

TEST(MutationEquilibriumTest, EndHeights) {
  struct Case {
    double u, v;
    float left, right;
  };
  // End heights for (u, v) pairs: the default rates give 1 and 0.6, rates of 0.01 and 0.04 give
  // 0.25 and 1, equal or zero rates give 0 at both ends, and v = 0 gives 0 on the right.
  const Case cases[] = {{0.05, 0.03, 1, 0.6f},
                        {0.01, 0.04, 0.25f, 1},
                        {0.02, 0.02, 0, 0},
                        {0, 0, 0, 0},
                        {0.05, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.u << " " << c.v);
    const MutationEndHeights h = MutationEquilibriumHeights(c.u, c.v);
    EXPECT_FLOAT_EQ(h.left, c.left);
    EXPECT_FLOAT_EQ(h.right, c.right);
  }
  // Equal rates: the line lies on the zero line.
  RecordingSurface s;
  SetMutationEquilibriumScale(s);
  DrawMutationEquilibrium(0.02, 0.02, s, '.');
  const PlotSegment line = s.Segments()[3];
  EXPECT_DOUBLE_EQ(line.y1, 1.1);
  EXPECT_DOUBLE_EQ(line.y2, 1.1);
}

}  // namespace
}  // namespace maravel
