// The continent-island window's behaviour without any face, and with it what
// every migration window shares: the plot's paper and scale, its pointer
// read-out, "Clear Screen" and "Save Picture".

#include "flow/continent_island_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

// The module's series, made before the presenter that is given it.
struct FlowSeries {
  ContinentIslandSeries series;
};

struct ContinentIsland : FlowSeries, PresenterHarness<ContinentIslandPresenter> {
  ContinentIsland() : PresenterHarness(series) {}
  RecordingSurface& Plot() { return static_cast<RecordingSurface&>(form.Plot("pct_contisland")); }
};

TEST(ContinentIslandPresenterTest, OkRunsToTheContinentAndDrawsOverThePlot) {
  ContinentIsland w;
  RecordingSurface& plot = w.Plot();
  EXPECT_EQ(plot.BackColor(), (Rgb{255, 255, 255}));
  EXPECT_DOUBLE_EQ(plot.ScaleHeight(), 1.102 + 0.05);
  EXPECT_EQ(w.files.plot_data.at("pct_contisland")().RowCount(), 0);

  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  EXPECT_EQ(w.series.GenerationCount, 100);
  EXPECT_DOUBLE_EQ(w.series.IslandFrequency[1], 0.18);
  const std::pair<const char*, const char*> labels[] = {
      {"lbl_cp", "0.9000"},   {"lbl_c_p2", "0.8100"}, {"lbl_c_2pq", "0.1800"},
      {"lbl_c_q2", "0.0100"}, {"lbl_ip", "0.9000"},   {"lbl_i_q2", "0.0100"}};
  for (const auto& [name, text] : labels) EXPECT_EQ(w.form.Text(name), text) << name;
  // The frame's 2 + 22 lines, then an island (blue) and a continent (red) segment a generation.
  const std::vector<PlotSegment> segments = plot.Segments();
  ASSERT_EQ(segments.size(), 24u + 200u);
  EXPECT_EQ(segments[24].color, (Rgb{0, 0, 255}));
  EXPECT_DOUBLE_EQ(segments[24].y1, 1 - 0.18);
  EXPECT_EQ(segments[25].color, (Rgb{255, 0, 0}));
  EXPECT_EQ(w.files.plot_data.at("pct_contisland")().RowCount(), 101);

  // A second run draws over the first.
  w.Click("cmd_ok");
  EXPECT_EQ(plot.Segments().size(), 2 * (24u + 200u));
  w.Click("cmd_clear_screen");
  EXPECT_EQ(plot.Ops().back().kind, PlotOpKind::kClear);
  EXPECT_EQ(w.form.Text("lbl_cp"), "0.9000");

  w.presenter.PointerMove("pct_contisland", 0.5, 0.25);
  EXPECT_EQ(plot.ToolTip(), "0.75");
  w.presenter.PointerMove("pct_contisland", -0.02, 0.25);
  EXPECT_EQ(plot.ToolTip(), "Out of graph boundaries");
  w.Click("cmd_save_picture");
  EXPECT_EQ(w.files.pictures, std::vector<std::string>{"pct_contisland"});
}

TEST(ContinentIslandPresenterTest, RefusalKeepsTheInputsBeforeItAndTheLastRun) {
  ContinentIsland w;
  w.Click("cmd_save_file");
  ASSERT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  w.user.messages.clear();

  w.Type("txt_gen", "1");
  w.Click("cmd_ok");
  w.Type("txt_continent", "0.5");
  w.Type("txt_island", "0.2");
  w.Type("txt_m", "2");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(),
            std::vector<std::string>{"Value of migration rate is invalid. Please restart"});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_EQ(w.form.Text("txt_m"), "");
  EXPECT_EQ(w.form.focus, "txt_m");
  EXPECT_EQ(w.form.Text("lbl_ip"), "0.1800");

  // The report heads the series of the run with the inputs stored since.
  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0],
            "Continent-island model of migration\r\n"
            "Initial continent allele frequency p : 0.5000\r\n"
            "Initial island allele frequency p : 0.2000\r\n"
            "Migration rate : 0.1000\r\n"
            "Number of generations :  1 \r\n\r\n"
            "gen.          p Cont.       p Island\r\n\r\n"
            " 0            0.9000        0.1000        \r\n"
            " 1            0.9000        0.1800        \r\n");
}

}  // namespace
}  // namespace maravel
