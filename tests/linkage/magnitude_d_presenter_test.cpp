// The magnitude-of-D window's behaviour without any face: the curves it
// draws with the generator it borrows, the notices that clear its chart, and
// what it saves.

#include "linkage/magnitude_d_presenter.h"

#include <gtest/gtest.h>

#include "linkage/magnitude_d.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

// The generator gets a fixed seed so the curve colour can be recomputed below. "points" is
// checked, which the run stores as LinkPoints.
struct MagD : PresenterHarness<MagnitudeDPresenter> {
  explicit MagD(DecayState& decay) : PresenterHarness(decay) {
    runs.random.SetFixedSeed(5);
    form.SetChecked("chk_points", true);
  }
  // The chart is the recording surface the harness hands the form for "pct_D".
  RecordingSurface& Chart() { return static_cast<RecordingSurface&>(form.Plot("pct_D")); }
  // Counts the clear operations recorded on the chart; each one comes from a notice that wiped it.
  std::size_t Clears() { return Chart().OpsOf(PlotOpKind::kClear).size(); }
};

TEST(MagnitudeDPresenterTest, OkDrawsACurveInAColourFromTheBorrowedGenerator) {
  DecayState decay;
  MagD w(decay);
  EXPECT_EQ(w.Chart().ScaleLeft(), -0.08);
  // White whatever the surface started with.
  ASSERT_EQ(w.Chart().OpsOf(PlotOpKind::kBackColor).size(), 1u);
  EXPECT_EQ(w.Chart().OpsOf(PlotOpKind::kBackColor)[0].color, (Rgb{255, 255, 255}));
  EXPECT_EQ(w.files.plot_data.at("pct_D")().RowCount(), 0);

  w.Type("txt_gentorun", "5");
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  // Ok draws without registering a run in runs.begun.
  EXPECT_TRUE(w.runs.begun.empty());
  EXPECT_EQ(decay.DecayGenerations, 5);
  EXPECT_TRUE(decay.LinkPoints);
  // The defaults r = 0.1 and D0 = 0.15 give D = 0.15 * 0.9 = 0.135 after one generation.
  EXPECT_DOUBLE_EQ(decay.DisequilibriumSeries[1], 0.135);
  Random same;
  same.SetFixedSeed(5);
  DecayState expected = decay;
  // Repeating the run step on a copy, with a generator seeded alike, must give the same colour, so
  // the presenter draws from the shared generator.
  RunDecay(expected, same);
  EXPECT_EQ(decay.CurveColour, expected.CurveColour);
  EXPECT_FALSE(w.Chart().Segments().empty());
  // Six rows: generations 0 to 5.
  EXPECT_EQ(w.files.plot_data.at("pct_D")().RowCount(), 6);

  w.presenter.PointerMove("pct_D", 0.5, 0.1);
  // The positive chart draws 0.25 - D, so a pointer at height 0.1 reads D = 0.15.
  EXPECT_EQ(w.Chart().ToolTip(), "0.1500");
}

TEST(MagnitudeDPresenterTest, NothingRunsWhileAnotherRunHoldsTheGenerator) {
  DecayState decay;
  MagD w(decay);
  Runs::Options holder;
  holder.uses_random = true;
  // While another run that uses the generator holds it, Ok leaves the series empty and draws
  // nothing.
  ASSERT_TRUE(w.runs.Begin(holder));
  w.Click("cmd_ok");
  EXPECT_TRUE(decay.DisequilibriumSeries.empty());
  EXPECT_TRUE(w.Chart().Segments().empty());
}

TEST(MagnitudeDPresenterTest, RefusalsAndNoticesThatClearTheChart) {
  DecayState decay;
  MagD w(decay);
  w.Type("txt_r", "0.6");
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kDecayRRange});
  // The refused rate box is emptied and nothing runs.
  EXPECT_EQ(w.form.Text("txt_r"), "");
  EXPECT_TRUE(decay.DisequilibriumSeries.empty());

  w.Type("txt_r", "0.1");
  w.Click("cmd_ok");
  EXPECT_EQ(w.Clears(), 0u);
  // Changing the generation count after a run clears the chart with a plain notice, and so does
  // turning D negative. The three messages are the refusal and these two notices.
  w.Type("txt_gentorun", "110");
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.messages.back().text, kDecayGenerationsChanged);
  EXPECT_EQ(w.user.messages.back().tone, Tone::kPlain);
  EXPECT_EQ(w.Clears(), 1u);
  w.Type("txt_d", "-0.1");
  w.Click("cmd_ok");
  EXPECT_EQ(w.user.messages.back().text, kDecayNowNegative);
  EXPECT_EQ(w.Clears(), 2u);
  EXPECT_EQ(w.user.messages.size(), 3u);
}

TEST(MagnitudeDPresenterTest, SaveFileReadsTheBoxesAsTheyStand) {
  DecayState decay;
  MagD w(decay);
  w.Click("cmd_savefile");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);

  w.Type("txt_gentorun", "2");
  w.Click("cmd_ok");
  // The box now reads 40 but no Ok follows, so the report's header says 40 while its rows stop at
  // the two generations run.
  w.Type("txt_gentorun", "40");
  w.Click("cmd_savefile");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0],
            "Linkage Disequilibrium - Magnitude of D\r\n"
            "Recombination rate :         0.1 \r\n"
            "Initial Linkage Disequilibrium :           0.15 \r\n"
            "Generations run :            40 \r\n"
            "\r\n"
            "Gen           D\r\n"
            " 1            0.135\r\n"
            " 2            0.1215\r\n"
            "\r\n");
  ASSERT_EQ(w.files.tables.size(), 1u);
  EXPECT_EQ(w.files.tables[0].RowCount(), 2);
}

}  // namespace
}  // namespace maravel
