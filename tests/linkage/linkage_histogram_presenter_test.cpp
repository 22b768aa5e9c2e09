// The two-locus histogram without any face: each Draw adds its bars over
// what the chart shows and gives "Copy data" the shares it drew.

#include "linkage/linkage_histogram_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using Histogram = PresenterHarness<LinkageHistogramPresenter>;

TEST(LinkageHistogramPresenterTest, DrawAddsTheBarsAndTheirSharesOverTheChart) {
  Histogram w;
  auto& chart = static_cast<RecordingSurface&>(w.form.Plot("pct_histo"));
  EXPECT_EQ(chart.ScaleLeft(), -0.05);
  // White whatever the surface started with.
  ASSERT_EQ(chart.OpsOf(PlotOpKind::kBackColor).size(), 1u);
  EXPECT_EQ(chart.OpsOf(PlotOpKind::kBackColor)[0].color, (Rgb{255, 255, 255}));
  EXPECT_TRUE(w.files.plot_data.empty());

  w.presenter.Draw({40, 10, 10, 40}, {25, 25, 25, 25});
  // One filled bar per gamete and one in the key; the AB bar reaches 0.4.
  const std::vector<PlotOp> filled = chart.OpsOf(PlotOpKind::kFillBox);
  ASSERT_EQ(filled.size(), 5u);
  EXPECT_EQ(filled[0].args, (std::vector<double>{0, 1, 0.1, 0.6}));

  w.presenter.Draw({1, 0, 0, 1}, {1, 1, 1, 1});
  EXPECT_EQ(chart.OpsOf(PlotOpKind::kFillBox).size(), 10u);
  EXPECT_TRUE(chart.OpsOf(PlotOpKind::kClear).empty());
  const DataTable table = w.files.plot_data.at("pct_histo")();
  ASSERT_EQ(table.RowCount(), 4);
  EXPECT_EQ(CellText(table.Row(0)[1]), "0.5");
  EXPECT_EQ(CellText(table.Row(1)[2]), "0.25");

  w.Click("cmd_savepic");
  EXPECT_EQ(w.files.pictures, std::vector<std::string>{"pct_histo"});
}

}  // namespace
}  // namespace maravel
