/*
 * Walks the Markov chain window through its three steps in the order it enables them. OK builds a
 * chain from the population size, the second OK sets a starting state picked from the combo box,
 * and Start runs generations. Helpers wrap each step, and Run waits for the window's run to
 * finish. Tests read the matrix and vector grids, the chart's logical image and the presenter's
 * probabilities. They compare saved files, copied data and short runs with the model functions run
 * directly. Cancel, Restart, refused inputs and a stop are checked for the step and state they
 * leave the window in.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "drifttheory/markov.h"
#include "drifttheory/markov_presenter.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/form_window.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"
#include "support/reference_plot.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

class MarkovWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Trigger("mnu_markov");
    window = app.Find<QWidget>("frm_markov");
    ASSERT_NE(window, nullptr);
    presenter = PresenterOf<MarkovPresenter>(window);
    ASSERT_NE(presenter, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  QComboBox* List() { return app.Find<QComboBox>("cmb_freq"); }
  QTableWidget* Grid(const char* name) { return app.Find<QTableWidget>(name); }
  // A missing item reads as an empty string, so emptied grids can be compared with "".
  static QString Cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item == nullptr ? QString() : item->text();
  }
  // Row 0 is the header, and column 1 holds each state's probability.
  QStringList VectorColumn() {
    QStringList out;
    for (int r = 1; r < Grid("grd_vector")->rowCount(); ++r) out << Cell(Grid("grd_vector"), r, 1);
    return out;
  }
  QStringList Items() {
    QStringList out;
    for (int i = 0; i < List()->count(); ++i) out << List()->itemText(i);
    return out;
  }
  void BuildChain(const QString& n) {
    Box("txt_n")->setText(n);
    Button("cmd_ok")->click();
  }
  void StartFrom(int state) {
    List()->setCurrentIndex(state);
    Button("cmd_ok2")->click();
  }
  void Run(const QString& generations) {
    Box("txt_gen")->setText(generations);
    Button("cmd_start")->click();
    ASSERT_TRUE(WaitForRun(window));
  }
  QImage Chart() { return app.Find<PlotWidget>("pct_markov")->LogicalImage(); }

  AppHarness app;
  QWidget* window = nullptr;
  MarkovPresenter* presenter = nullptr;
};

TEST_F(MarkovWindowTest, OpensAtTheFirstStep) {
  EXPECT_EQ(window->windowTitle(), "Markov process");
  EXPECT_EQ(app.Find<QGroupBox>("frm_size")->title(), "Population size");
  EXPECT_EQ(Box("txt_n")->text(), "");
  EXPECT_EQ(Box("txt_n")->toolTip(), "Enter the population size");
  EXPECT_TRUE(Button("cmd_ok")->isEnabled());
  EXPECT_TRUE(List()->isHidden());
  EXPECT_TRUE(Button("cmd_ok2")->isHidden());
  EXPECT_TRUE(Button("cmd_cancel")->isHidden());
  EXPECT_EQ(Box("txt_gen")->text(), "1");
  EXPECT_FALSE(Box("txt_gen")->isEnabled());
  EXPECT_EQ(Box("txt_gen")->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_FALSE(Button("cmd_start")->isEnabled());
  EXPECT_FALSE(Button("cmd_cancel2")->isEnabled());
  EXPECT_EQ(Button("cmd_cancel2")->text(), "Cancel / Restart");
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "0");
  EXPECT_EQ(Button("cmd_save_file")->toolTip(), "Save calculated value in a ASCII file");
  const std::pair<const char*, int> topics[] = {
      {"cmd_ok", 5}, {"cmd_save_picture", 6}, {"cmd_save_file", 7}, {"txt_gen", 17}, {"txt_n", 33}};
  for (const auto& [name, id] : topics) {
    EXPECT_EQ(HelpTopic(app.Find<QWidget>(name)), id) << name;
  }
  // Only the buttons move the steps on; Enter in the box does not.
  Box("txt_n")->setText("2");
  QTest::keyClick(Box("txt_n"), Qt::Key_Return);
  EXPECT_EQ(List()->count(), 0);
  EXPECT_TRUE(Button("cmd_ok")->isEnabled());
}

TEST_F(MarkovWindowTest, OneIndividualThroughAllThreeSteps) {
  BuildChain("1");
  // One individual gives 2·1 + 1 = 3 states, listed as allele frequencies 0, 1/2 and 1.
  EXPECT_EQ(app.Find<QLabel>("lbl_size")->text(), QString::fromStdString(MarkovStatesText(3)));
  EXPECT_TRUE(List()->isVisible());
  EXPECT_EQ(Items(), QStringList({"0.0000", "0.5000", "1.0000"}));
  EXPECT_TRUE(List()->hasFocus());
  EXPECT_TRUE(Box("txt_n")->isReadOnly());
  EXPECT_FALSE(Button("cmd_ok")->isEnabled());
  EXPECT_TRUE(Button("cmd_cancel")->isVisible());
  EXPECT_TRUE(Button("cmd_ok2")->isEnabled());

  QTableWidget* matrix = Grid("grd_matrix");
  QTableWidget* vector = Grid("grd_vector");
  ASSERT_EQ(matrix->rowCount(), 4);
  ASSERT_EQ(matrix->columnCount(), 4);
  ASSERT_EQ(vector->rowCount(), 4);
  EXPECT_EQ(Cell(matrix, 0, 0), "State");
  EXPECT_EQ(Cell(vector, 0, 0), "State");
  // Row 1 is a binomial draw of 2 copies at p = 1/2: 1/4, 1/2, 1/4. States 0 and 2 are absorbing,
  // with 1 on the diagonal.
  const char* expected[4][4] = {{"State", "0", "1", "2"},
                                {"0", "1.0000", "0.0000", "0.0000"},
                                {"1", "0.2500", "0.5000", "0.2500"},
                                {"2", "0.0000", "0.0000", "1.0000"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Cell(matrix, r, c), expected[r][c]) << r << "," << c;
    EXPECT_EQ(Cell(vector, r, 0), expected[r][0]);
  }

  StartFrom(1);
  // The start vector puts all mass on state 1 and shows bare "0" and "1", unlike the four-decimal
  // cells after a run.
  EXPECT_EQ(VectorColumn(), QStringList({"0", "1", "0"}));
  EXPECT_TRUE(Button("cmd_start")->isEnabled());
  EXPECT_TRUE(Box("txt_gen")->hasFocus());
  EXPECT_FALSE(Button("cmd_ok2")->isEnabled());
  EXPECT_FALSE(Button("cmd_cancel")->isEnabled());
  EXPECT_TRUE(Button("cmd_cancel2")->isEnabled());
  // The middle bar stands to the top of the chart.
  QImage chart = Chart();
  // The pixel at the chart's centre is black while the middle state holds all the mass.
  EXPECT_EQ(chart.pixelColor(chart.width() / 2, chart.height() / 2), QColor(Qt::black));

  Run("1");
  // Worked: one generation from (0, 1, 0) gives row 1 itself, (0.25, 0.5, 0.25).
  EXPECT_EQ(VectorColumn(), QStringList({"0.2500", "0.5000", "0.2500"}));
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "1");
  Run("1");
  // In the second generation each end gets 0.25 + 0.5·0.25 = 0.375 and the middle 0.5·0.5 = 0.25.
  EXPECT_EQ(VectorColumn(), QStringList({"0.3750", "0.2500", "0.3750"}));
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "2");
  Run("5");
  EXPECT_EQ(presenter->TotalGenerationsRun(), 7);
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "7");
  // The middle state halves each generation, so after 2 + 5 = 7 generations it holds 0.5^7 =
  // 1/128.
  EXPECT_DOUBLE_EQ(presenter->StateProbabilities()[1], 1.0 / 128);
  // Now the middle bar is short: the chart was redrawn, not drawn over.
  chart = Chart();
  EXPECT_NE(chart.pixelColor(chart.width() / 2, chart.height() / 2), QColor(Qt::black));
  EXPECT_TRUE(app.io.messages.empty());
}

TEST_F(MarkovWindowTest, SizesAboveSeventyOrBelowOneAreRefused) {
  // Values starting with '7' ("71" and "70.5") get the too-large message, and "0" and "-2" the
  // too-small one. None moves the window past the first step.
  for (const char* n : {"71", "70.5", "0", "-2"}) {
    SCOPED_TRACE(n);
    app.io.messages.clear();
    BuildChain(n);
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
    EXPECT_EQ(app.io.messages[0].title, "Ostrel");
    EXPECT_EQ(app.io.messages[0].text,
              QString::fromLatin1(n[0] == '7' ? kMarkovTooLargeMessage : kMarkovTooSmallMessage));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(Button("cmd_ok")->isEnabled());
    EXPECT_FALSE(Box("txt_n")->isReadOnly());
    EXPECT_TRUE(List()->isHidden());
  }
  app.io.messages.clear();
  BuildChain("70");
  EXPECT_TRUE(app.io.messages.empty());
  // n = 70 is the largest size accepted: it gives 141 states, and grids of 142 rows and columns
  // counting the header.
  EXPECT_EQ(List()->count(), 141);
  EXPECT_EQ(Grid("grd_matrix")->rowCount(), 142);
  EXPECT_EQ(Grid("grd_matrix")->columnCount(), 142);
  // Far from its mode a row shows zeros at four decimals.
  EXPECT_EQ(Cell(Grid("grd_matrix"), 71, 1), "0.0000");
  EXPECT_EQ(Cell(Grid("grd_matrix"), 141, 141), "1.0000");
}

TEST_F(MarkovWindowTest, AbsorbingStartNeverMoves) {
  BuildChain("3");
  // n = 3 gives 7 states. Index 6 is the last, absorbing one, so twenty generations leave all the
  // mass there.
  StartFrom(6);
  Run("20");
  EXPECT_EQ(VectorColumn(),
            QStringList({"0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "1.0000"}));
}

TEST_F(MarkovWindowTest, CancelGoesBackToTheSizeAndRestartEmptiesIt) {
  BuildChain("2");
  // Cancel after building returns to step one and empties the grid and the combo, but keeps the
  // typed size.
  Button("cmd_cancel")->click();
  EXPECT_EQ(List()->count(), 0);
  EXPECT_FALSE(Button("cmd_ok2")->isEnabled());
  EXPECT_TRUE(Button("cmd_ok")->isEnabled());
  EXPECT_FALSE(Box("txt_n")->isReadOnly());
  EXPECT_FALSE(Button("cmd_cancel")->isEnabled());
  EXPECT_EQ(Cell(Grid("grd_matrix"), 0, 0), "");
  EXPECT_EQ(Cell(Grid("grd_matrix"), 2, 2), "");
  EXPECT_EQ(Box("txt_n")->text(), "2");

  BuildChain("2");
  StartFrom(2);
  Run("3");
  const QImage chart = Chart();
  // Cancel / Restart after runs empties the size and the vector and resets the count to 0, but
  // leaves the chart as drawn.
  Button("cmd_cancel2")->click();
  EXPECT_TRUE(Button("cmd_ok")->isEnabled());
  EXPECT_EQ(Box("txt_n")->text(), "");
  EXPECT_FALSE(Box("txt_n")->isReadOnly());
  EXPECT_TRUE(Box("txt_n")->hasFocus());
  EXPECT_FALSE(Box("txt_gen")->isEnabled());
  EXPECT_FALSE(Button("cmd_start")->isEnabled());
  EXPECT_FALSE(Button("cmd_cancel2")->isEnabled());
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "0");
  EXPECT_EQ(Cell(Grid("grd_vector"), 1, 1), "");
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(Chart(), chart);

  // A new chain starts its count from zero.
  BuildChain("1");
  StartFrom(1);
  Run("2");
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "2");
}

TEST_F(MarkovWindowTest, NegativeOrOversizedGenerationsAreRefused) {
  BuildChain("1");
  StartFrom(1);
  // Both values are refused before any generation runs, so the count and the vector stay at the
  // start.
  for (const char* g : {"-1", "40000"}) {
    app.io.messages.clear();
    Run(g);
    ASSERT_EQ(app.io.MessageTexts(), QStringList({kMarkovGenerationsMessage})) << g;
    EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "0");
    EXPECT_EQ(VectorColumn(), QStringList({"0", "1", "0"}));
  }
}

TEST_F(MarkovWindowTest, SaveFileWritesTheChainAndSavePictureTheChart) {
  Button("cmd_save_file")->click();
  EXPECT_EQ(app.io.MessageTexts(), QStringList({"No data to save"}));
  // With no data, no save prompt is shown at all.
  EXPECT_TRUE(app.io.save_requests.empty());

  BuildChain("1");
  StartFrom(1);
  Run("1");
  const QString report = app.TempPath("markov.txt");
  app.io.save_answers = {report};
  Button("cmd_save_file")->click();
  // The report is built from the size, the presenter's matrix, the distribution after one
  // generation and the count of 1.
  EXPECT_EQ(AppHarness::ReadFile(report), QByteArray::fromStdString(MarkovReport(
                                              1, presenter->Matrix(), {0.25, 0.5, 0.25}, 1, '.')));

  const QString picture = app.TempPath("markov.bmp");
  app.io.save_answers = {picture};
  Button("cmd_save_picture")->click();
  // There are two prompts so far, for the report and the picture, and the second is offered the
  // picture file filter.
  ASSERT_EQ(app.io.save_requests.size(), 2u);
  EXPECT_EQ(app.io.save_requests[1].filter, kPictureFilter);
  const QImage saved(picture);
  EXPECT_EQ(saved.size(), app.Find<PlotWidget>("pct_markov")->size());
}

// To a CSV name: a row per state with its probability and its row of the
// matrix. "Copy data": the distribution the chart shows.
TEST_F(MarkovWindowTest, SaveFileAndCopyDataGiveTheChainAsItStands) {
  PlotWidget* chart = app.Find<PlotWidget>("pct_markov");
  BuildChain("1");
  EXPECT_EQ(chart->Data(), "");
  StartFrom(1);
  // Copy data right after picking a start already holds that start distribution, unformatted.
  EXPECT_EQ(ParsePlotData(chart->Data()),
            (CsvRecords{{"State", "P"}, {"0", "0"}, {"1", "1"}, {"2", "0"}}));
  Run("3");
  const std::vector<double>& p = presenter->StateProbabilities();
  app.io.save_answers = {app.TempPath("markov.csv")};
  Button("cmd_save_file")->click();
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(app.TempPath("markov.csv"))),
            (CsvRecords{{"State", "P", "to 0", "to 1", "to 2"},
                        {"0", CellText(p[0]), "1", "0", "0"},
                        {"1", CellText(p[1]), "0.25", "0.5", "0.25"},
                        {"2", CellText(p[2]), "0", "0", "1"}}));
  // After three generations state 1 holds 0.5^3 = 0.125, and the CSV cell parses back to exactly
  // that value.
  EXPECT_EQ(Number(CellText(p[1])), 0.125);
  const CsvRecords shown = ParsePlotData(chart->Data());
  ASSERT_EQ(shown.size(), 4u);
  for (std::size_t t = 0; t < 3; ++t) EXPECT_EQ(Number(shown[t + 1][1]), p[t]);
}

// A short run is drawn a generation a frame and ends where the chain does
// at once, to the last bit; the chart is the chart of that distribution.
TEST_F(MarkovWindowTest, AShortRunEndsWhereTheChainDoesAtOnce) {
  BuildChain("6");
  StartFrom(4);
  const std::vector<double> start = presenter->StateProbabilities();
  Run("25");
  // This uses EXPECT_EQ, not a tolerance: the replayed run must give the very doubles that
  // AdvanceGenerations gives in one call.
  const std::vector<double> expected = AdvanceGenerations(presenter->Matrix(), start, 25);
  EXPECT_EQ(presenter->StateProbabilities(), expected);
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "25");
  // A reference chart redrawn from that distribution must match the window's chart pixel for
  // pixel.
  auto chart = ReferencePlot(*app.Find<PlotWidget>("pct_markov"));
  SetMarkovChartScale(*chart);
  RedrawMarkovChart(*chart, expected);
  EXPECT_TRUE(Chart() == chart->LogicalImage());
}

// The largest chain over the most generations: the grid and the chart follow
// the generations as they go, and a stop puts back the start.
TEST_F(MarkovWindowTest, ALongRunShowsItsProgressAndAStopPutsBackTheStart) {
  BuildChain("70");
  // Index 70 is the middle of the 141 states, shown on vector row 71.
  StartFrom(70);
  const QStringList start = VectorColumn();
  const QImage chart = Chart();
  const std::vector<double> probabilities = presenter->StateProbabilities();
  Box("txt_gen")->setText("32767");
  Button("cmd_start")->click();
  ASSERT_TRUE(RunInProgress(window));
  // Restart is off while a run is going.
  EXPECT_FALSE(Button("cmd_cancel2")->isEnabled());
  // Spread out from the middle state, while the run still goes on.
  while (Cell(Grid("grd_vector"), 71, 1) == "1" && RunInProgress(window)) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  ASSERT_TRUE(RunInProgress(window));
  EXPECT_NE(Chart(), chart);
  Button("cmd_stop")->click();
  EXPECT_EQ(app.io.MessageTexts(), QStringList{"Run stopped."});
  // The stop restores the start vector, the chart, the probabilities and a count of 0, and it
  // turns Start and Restart back on.
  EXPECT_EQ(VectorColumn(), start);
  EXPECT_TRUE(Chart() == chart);
  EXPECT_EQ(presenter->StateProbabilities(), probabilities);
  EXPECT_EQ(presenter->TotalGenerationsRun(), 0);
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "0");
  EXPECT_TRUE(Button("cmd_start")->isEnabled());
  EXPECT_TRUE(Button("cmd_cancel2")->isEnabled());
}

// A short run is computed at once and then replayed frame by frame: a stop
// during the replay keeps nothing of it either, and the next Start goes on
// from the distribution the stopped one started from.
TEST_F(MarkovWindowTest, AStopDuringTheReplayCommitsNothing) {
  BuildChain("6");
  StartFrom(4);
  const std::vector<double> start = presenter->StateProbabilities();
  const QStringList column = VectorColumn();
  const QImage chart = Chart();
  Box("txt_gen")->setText("25");
  Button("cmd_start")->click();
  // Waits for the first replayed frame to change the chart.
  while (Chart() == chart && RunInProgress(window)) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  ASSERT_TRUE(RunInProgress(window));
  Button("cmd_stop")->click();
  EXPECT_EQ(presenter->StateProbabilities(), start);
  EXPECT_EQ(VectorColumn(), column);
  EXPECT_TRUE(Chart() == chart);
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "0");

  Run("1");
  // The next run starts from the distribution the stopped one began with.
  EXPECT_EQ(presenter->StateProbabilities(), AdvanceGenerations(presenter->Matrix(), start, 1));
  EXPECT_EQ(app.Find<QLabel>("lbl_rungen")->text(), "1");
}

}  // namespace
}  // namespace maravel
