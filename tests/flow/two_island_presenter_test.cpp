// The island-island window's behaviour without any face: inputs held in
// single precision, the first refused one stopping the run with those before
// it kept, and the report of the stored inputs.

#include "flow/two_island_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

// The module's series, made before the presenter that is given it.
struct FlowSeries {
  TwoIslandSeries series;
};

struct TwoIsland : FlowSeries, PresenterHarness<TwoIslandPresenter> {
  TwoIsland() : PresenterHarness(series) {}
};

TEST(TwoIslandPresenterTest, DefaultsMeetNearOneHalfFromSinglePrecisionInputs) {
  TwoIsland w;
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  const std::pair<const char*, const char*> labels[] = {
      {"lbl_p1", "0.5024"},    {"lbl_p2", "0.4976"},     {"lbl_i1_p2", "0.2524"},
      {"lbl_i2_p2", "0.2476"}, {"lbl_i1_2pq", "0.5000"}, {"lbl_i2_2pq", "0.5000"},
      {"lbl_i1_q2", "0.2476"}, {"lbl_i2_q2", "0.2524"},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(w.form.Text(name), text) << name;
  ASSERT_EQ(w.series.Island1Frequency.size(), 101u);
  EXPECT_EQ(w.series.Island1Frequency[0], static_cast<double>(0.9f));
  EXPECT_EQ(w.series.Island2Frequency[0], static_cast<double>(0.1f));
  auto& plot = static_cast<RecordingSurface&>(w.form.Plot("pct_twoisland"));
  // The frame's 24 lines, then island 1 (red) and island 2 (blue) a generation.
  const std::vector<PlotSegment> segments = plot.Segments();
  ASSERT_EQ(segments.size(), 24u + 200u);
  EXPECT_EQ(segments[24].color, (Rgb{255, 0, 0}));
  EXPECT_EQ(segments[25].color, (Rgb{0, 0, 255}));
  EXPECT_EQ(w.files.plot_data.at("pct_twoisland")().RowCount(), 101);
}

TEST(TwoIslandPresenterTest, FirstRefusedInputStopsTheRunAndThoseBeforeItAreKept) {
  TwoIsland w;
  w.Click("cmd_save_file");
  ASSERT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  w.user.messages.clear();

  w.Type("txt_gen", "1");
  w.Click("cmd_ok");
  w.Type("txt_island1", "0.3");
  w.Type("txt_m1", "1.5");
  w.Type("txt_m2", "-1");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(),
            std::vector<std::string>{"m1 should be between 0 and 1. Please restart"});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_EQ(w.form.Text("txt_m1"), "");
  EXPECT_EQ(w.form.Text("txt_m2"), "-1");
  EXPECT_EQ(w.form.focus, "txt_m1");
  EXPECT_EQ(w.form.Text("lbl_p1"), "0.8800");

  // The report heads the series of the run with the inputs stored since: p1 but not m1.
  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0], TwoIslandReport({0.3f, 0.1f, 0.05f, 0.05f}, w.series));
  EXPECT_NE(w.files.reports[0].find("Initial island 1 allele frequency p : 0.3000\r\n"),
            std::string::npos);
  EXPECT_EQ(w.files.tables[0].RowCount(), 2);
}

}  // namespace
}  // namespace maravel
