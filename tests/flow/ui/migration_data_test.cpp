#include <QLocale>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flow/flow_state.h"
#include "flow/ui/migration_app.h"
#include "plot/ui/plot_widget.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// The three migration windows: "Save File" to a CSV name writes the last run's
// two series at full precision, a point whatever the locale, and "Copy data"
// of the plot gives the same series in the locale's numbers.
TEST(MigrationWindowsTest, SaveFileToCsvAndCopyDataGiveTheSeries) {
  struct Series {
    const std::vector<double>& first;
    const std::vector<double>& second;
  };
  const struct {
    const char* menu;
    const char* generations_box;
    const char* plot;
    std::vector<std::string> columns;
    std::function<Series(FlowState&)> series;
    std::vector<std::string> generation_one;
  } cases[] = {
      {"mnu_contisland",
       "txt_gen",
       "pct_contisland",
       {"gen.", "p Cont.", "p Island"},
       [](FlowState& s) {
         return Series{s.continentIsland.ContinentFrequency, s.continentIsland.IslandFrequency};
       },
       {"1", "0.9", "0.18"}},
      // Every digit of a run that starts from inputs held in single precision.
      {"mnu_twoisland",
       "txt_gen",
       "pct_twoisland",
       {"gen.", "p island 1.", "p island 2"},
       [](FlowState& s) {
         return Series{s.twoIsland.Island1Frequency, s.twoIsland.Island2Frequency};
       },
       {"1", "0.8799999764934182", "0.12000000115484"}},
      {"mnu_geneflow",
       "txt_gen_flow",
       "pct_flow",
       {"gen.", "p(Pop 1)", "p(Pop2)"},
       [](FlowState& s) {
         return Series{s.geneFlow.Population1Frequency, s.geneFlow.Population2Frequency};
       },
       {"1", "0.962", "0.0785"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    MigrationApp app(c.menu);
    PlotWidget* plot = app.Find<PlotWidget>(c.plot);
    EXPECT_EQ(plot->Data(), "");
    app.Box(c.generations_box)->setText(QStringLiteral("20"));
    app.Click("cmd_ok");
    const Series series = c.series(app.state.Flow());
    CsvRecords expected{c.columns};
    for (std::size_t g = 0; g <= 20; ++g) {
      expected.push_back(
          {std::to_string(g), CellText(series.first[g]), CellText(series.second[g])});
    }
    EXPECT_EQ(expected[2], c.generation_one);

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app.io.save_answers = {app.TempPath(QStringLiteral("run.csv"))};
    app.Click("cmd_save_file");
    const std::string copied = plot->Data();
    QLocale::setDefault(before);
    EXPECT_EQ(ParseCsv(AppHarness::ReadFile(app.TempPath(QStringLiteral("run.csv")))), expected);
    for (std::vector<std::string>& row : expected) {
      for (std::string& field : row) std::replace(field.begin(), field.end(), '.', ',');
    }
    expected[0] = c.columns;
    EXPECT_EQ(ParsePlotData(copied), expected);
  }
}

}  // namespace
}  // namespace maravel
