// The allele-frequency window's behaviour without any face: what typing
// computes, what "Ok" marks and refuses, and what "Copy data" gives.

#include "frequencies/quanti2_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

// Harness for the allele-frequency window that follows box changes, so typing alone recomputes the
// boxes. Chart gives the ops recorded on "pct_freqs", and Points keeps only the point ops.
struct Quanti2 : PresenterHarness<Quanti2Presenter> {
  Quanti2() { FollowChanges(); }
  RecordingSurface& Chart() { return *form.At("pct_freqs").plot; }
  std::vector<PlotOp> Points() { return Chart().OpsOf(PlotOpKind::kPoint); }
  void Genotypes(const char* d, const char* h) {
    Type("txt_d", d);
    Type("txt_h", h);
  }
};

TEST(Quanti2PresenterTest, OpensOnTheCurvesAndTypingFillsTheComputedBoxes) {
  Quanti2 w;
  const std::vector<PlotOp>& opened = w.Chart().Ops();
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[0].kind, PlotOpKind::kSetUserScale);
  // On opening, the chart sets its scale and clears before drawing the curves, so the points
  // counted now are all curve points and any later marks come after them.
  EXPECT_EQ(opened[0].args, (std::vector<double>{-0.1, -0.1, 1.147, 1.235}));
  EXPECT_EQ(opened[1].kind, PlotOpKind::kClear);
  const std::size_t curve_points = w.Points().size();
  EXPECT_GT(curve_points, 30000u);

  w.Genotypes("0.49", "0.42");
  // r = 1 − 0.49 − 0.42 = 0.09 and p = 0.49 + 0.42/2 = 0.7.
  EXPECT_EQ(w.form.Text("txt_r"), "0.09");
  EXPECT_EQ(w.form.Text("txt_p"), "0.7");
  EXPECT_EQ(w.form.Text("txt_q"), "0.3");
  // A decimal comma where the user writes a point shows nothing.
  w.Genotypes("0,5", "0.2");
  EXPECT_EQ(w.form.Text("txt_r"), "");
  EXPECT_EQ(w.form.Text("txt_p"), "");
  EXPECT_EQ(w.form.Text("txt_q"), "");
  EXPECT_TRUE(w.user.messages.empty());
  // Typing marks nothing; only "cmd_ok" adds points.
  EXPECT_EQ(w.Points().size(), curve_points);
}

TEST(Quanti2PresenterTest, OkMarksEachPopulationAndCopyDataGivesTheLast) {
  Quanti2 w;
  const std::size_t curve_points = w.Points().size();
  EXPECT_FALSE(w.files.plot_data.count("pct_freqs"));
  w.Genotypes("0.25", "0.5");
  w.Click("cmd_ok");
  w.Genotypes("0.49", "0.42");
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());

  const std::vector<PlotOp> points = w.Points();
  ASSERT_EQ(points.size(), curve_points + 2);
  // Marks follow the curve points. In both marks here x equals q and y equals P(AA) + P(aa): first
  // (0.5, 0.25 + 0.25), then (0.3, 0.49 + 0.09).
  EXPECT_EQ(points[curve_points].args, (std::vector<double>{0.5, 0.5}));
  EXPECT_DOUBLE_EQ(points.back().args[0], 0.3);
  EXPECT_DOUBLE_EQ(points.back().args[1], 0.58);
  EXPECT_EQ(points.back().width, 3);
  // Copy data gives a single row for the last population marked, not one row per mark.
  const DataTable table = w.files.plot_data.at("pct_freqs")();
  EXPECT_EQ(table.Columns(), (std::vector<std::string>{"P(AA)", "P(Aa)", "P(aa)", "p", "q"}));
  EXPECT_EQ(table.Row(0), (TableRow{0.49, 0.42, 0.09, 0.7, 0.3}));
}

TEST(Quanti2PresenterTest, RefusalsMarkNothingAndKeepTheLastPopulation) {
  struct Case {
    const char *d, *h, *message;
    Tone tone;
    const char* emptied;  // the input boxes left empty, "" for none
  };
  // A sum above 1 empties both inputs, an overflow empties only the offending box, and a decimal
  // comma empties neither.
  const Case cases[] = {
      {"0.6", "0.5", "P(AA) + P(Aa) cannot be greater than 1. Please restart", Tone::kPlain, "dh"},
      {"1e400", "0.2", "The number in \"txt_d\" is too large. Please restart.", Tone::kWarning,
       "d"},
      {"0,5", "0.2", "Please type decimals with a point in \"txt_d\" (0.5, not 0,5).",
       Tone::kWarning, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Quanti2 w;
    w.Genotypes("0.25", "0.5");
    w.Click("cmd_ok");
    const std::size_t marked = w.Points().size();
    w.Genotypes(c.d, c.h);
    w.Click("cmd_ok");
    ASSERT_EQ(w.user.messages.size(), 1u);
    EXPECT_EQ(w.user.messages[0].text, c.message);
    EXPECT_EQ(w.user.messages[0].tone, c.tone);
    EXPECT_EQ(w.user.messages[0].title, "Ostrel");
    const std::string emptied = c.emptied;
    EXPECT_EQ(w.form.Text("txt_d"), emptied.find('d') != std::string::npos ? "" : c.d);
    EXPECT_EQ(w.form.Text("txt_h"), emptied.find('h') != std::string::npos ? "" : c.h);
    // Emptied inputs read as 0: the computed boxes follow them.
    if (emptied == "dh") {
      // With both inputs emptied and read as 0, r = 1 − 0 − 0 = 1.
      EXPECT_EQ(w.form.Text("txt_r"), "1");
    }
    EXPECT_EQ(w.Points().size(), marked);
    // A refused Ok keeps the earlier population in the copied row.
    EXPECT_EQ(w.files.plot_data.at("pct_freqs")().Row(0), (TableRow{0.25, 0.5, 0.25, 0.5, 0.5}));
  }
}

}  // namespace
}  // namespace maravel
