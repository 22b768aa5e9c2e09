/*
 * Drives the coalescence window as a user would, through the app harness. Each test opens the
 * window from its menu entry in SetUp, edits the boxes and clicks buttons. It then reads labels,
 * plot images, saved files and the harness's message log. The fixture's helpers look widgets up by
 * object name on every call, so each read sees the window as it stands after the last action.
 * Results are checked against the presenter's history and last genealogy, against the report and
 * CSV helpers, and against hand-worked numbers for the expected times. A separate test reads the
 * window's help page from the resources and follows its links.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "drifttheory/coalesce_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

class CoalesceWindowTest : public ::testing::Test {
 protected:
  // A fatal ASSERT here ends SetUp, and gtest then skips the test body, so no test runs with a
  // null window or presenter.
  void SetUp() override {
    app.state.random().SetFixedSeed(29);
    app.Trigger("mnu_coalescence");
    window = app.Find<QWidget>("frm_coalesce");
    ASSERT_NE(window, nullptr);
    presenter = PresenterOf<CoalescePresenter>(window);
    ASSERT_NE(presenter, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  // A missing label yields the text "(no name)" rather than a null dereference, so a wrong object
  // name fails the comparison with that name in the output.
  std::string Label(const char* name) {
    const QLabel* label = app.Find<QLabel>(name);
    return label ? label->text().toStdString() : std::string("(no ") + name + ")";
  }
  PlotWidget* Plot(const char* name) { return app.Find<PlotWidget>(name); }
  void Ok() { Button("cmd_ok")->click(); }
  // selectAll then keyClicks replaces the whole text through key events, so the box gets the
  // presses a user's typing would send, unlike the setText calls used elsewhere.
  void Type(const char* box, const QString& text) {
    Box(box)->selectAll();
    QTest::keyClicks(Box(box), text);
  }
  // True only if every pixel is pure white. It is used on a plot's logical image to tell a plot
  // that was never drawn on, or was cleared, from one that was.
  static bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
      }
    }
    return true;
  }

  AppHarness app;
  QWidget* window = nullptr;
  CoalescePresenter* presenter = nullptr;
};

TEST_F(CoalesceWindowTest, OpensWithItsBoxesButtonsAndEmptyResults) {
  EXPECT_EQ(window->windowTitle(), "Coalescence");
  EXPECT_EQ(Box("txt_lineages")->text(), "10");
  EXPECT_EQ(Box("txt_ne")->text(), "100");
  EXPECT_EQ(Box("txt_increments")->text(), "");
  EXPECT_EQ(Box("txt_gen")->text(), "3000");
  EXPECT_FALSE(Box("txt_gen")->isReadOnly());
  EXPECT_EQ(Box("txt_gen")->toolTip(), "Number of generations to run");
  EXPECT_EQ(Label("Label1"), "Number of lineages sampled from population");
  EXPECT_EQ(Label("Label2"), "Time increments ");
  EXPECT_EQ(Label("Label3"), "Generations to run");
  EXPECT_EQ(Label("Label4"), "Effective population size (Ne)");
  EXPECT_EQ(Label("Label6"), "Runs with this n and Ne");
  EXPECT_EQ(Label("Label8"), "Expected time, Kingman's 4Ne(1 - 1/n)");
  EXPECT_EQ(Label("Label10"), "Expected time, exact for this model");
  EXPECT_EQ(Button("cmd_ok")->toolTip(), "Click here to start");
  EXPECT_EQ(Button("cmd_clear")->text(), "Clear Screen");
  EXPECT_EQ(Button("cmd_save")->text(), "Save File");
  EXPECT_EQ(Button("cmd_picture")->text(), "Save picture");
  EXPECT_EQ(HelpTopic(Button("cmd_ok")), 5);
  EXPECT_EQ(HelpTopic(Button("cmd_picture")), 6);
  EXPECT_EQ(HelpTopic(Button("cmd_save")), 7);
  EXPECT_EQ(HelpTopic(Button("cmd_clear")), 8);
  EXPECT_EQ(HelpTopic(Box("txt_gen")), 17);
  EXPECT_EQ(Label("lbl_runs"), "0");
  // Every result label starts empty, while the run counter already reads "0". The same list is
  // checked again after Clear Screen in a later test.
  for (const char* empty :
       {"lbl_tmrca", "lbl_remaining", "lbl_tally", "lbl_mean", "lbl_expected", "lbl_exact"}) {
    EXPECT_EQ(Label(empty), "") << empty;
  }
  EXPECT_TRUE(Blank(Plot("pct_tree")->LogicalImage()));
  EXPECT_TRUE(Blank(Plot("pct_hist")->LogicalImage()));
}

// The box takes typing, the keys and the wheel as well as the arrows, in
// steps of 10 (100 a page) within 1 .. 32767.
TEST_F(CoalesceWindowTest, GenerationsAreTypedOrSteppedByArrowsKeysAndWheel) {
  QLineEdit* gen = Box("txt_gen");
  auto* up = app.Find<QToolButton>("UpDown1_up");
  auto* down = app.Find<QToolButton>("UpDown1_down");
  Type("txt_gen", QStringLiteral("250"));
  EXPECT_EQ(gen->text(), "250");
  // Worked through: 250 is typed, Up adds one step to give 260, PageDown takes a page of 100 to
  // give 160, and one wheel notch adds a step to give 170.
  QTest::keyClick(gen, Qt::Key_Up);
  EXPECT_EQ(gen->text(), "260");
  QTest::keyClick(gen, Qt::Key_PageDown);
  EXPECT_EQ(gen->text(), "160");
  // An angleDelta of (0, 120) is one standard wheel notch upward, counted in eighths of a degree.
  // The positions only place the event inside the box.
  QWheelEvent notch(QPointF(5, 5), gen->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(gen, &notch);
  EXPECT_EQ(gen->text(), "170");
  // 32760 + 10 already passes 32767, so the first click stops at the maximum and the second leaves
  // it there.
  Type("txt_gen", QStringLiteral("32760"));
  up->click();
  up->click();
  EXPECT_EQ(gen->text(), "32767");
  // Likewise 5 − 10 falls below the minimum, so one Down click gives 1.
  Type("txt_gen", QStringLiteral("5"));
  down->click();
  EXPECT_EQ(gen->text(), "1");
}

// The default run (n = 10 among Ne = 100) reaches its ancestor within the
// default G but with a chance below one in a million: the chain on the
// number of lineages, run for G generations from n.
TEST_F(CoalesceWindowTest, TheDefaultRunReachesItsAncestorWithinTheDefaultG) {
  // The defaults are read from the boxes, so the check follows whatever n, Ne and G the window
  // opens with (10, 100 and 3000 in the first test).
  const int n = Box("txt_lineages")->text().toInt();
  const int ne = Box("txt_ne")->text().toInt();
  const int g = Box("txt_gen")->text().toInt();
  std::vector<std::vector<double>> step;
  // step[k] is what ParentCountLaw gives for k lineages with 2·Ne as its second argument. Below,
  // step[k][j] is used as the chance that k lineages have j parents one generation back. Row 0 is
  // filled but never read.
  for (int k = 0; k <= n; ++k) step.push_back(ParentCountLaw(k, 2 * ne));
  // lineages[k] is the chance that k lineages remain. All of it starts on k = n, which is index 10
  // for the defaults.
  std::vector<double> lineages(static_cast<std::size_t>(n) + 1, 0);
  lineages.back() = 1;
  for (int t = 0; t < g; ++t) {
    std::vector<double> next(lineages.size(), 0);
    // k starts at 1 and j runs from 1 to k, so mass only moves to counts at or below k, and index
    // 0 stays 0.
    for (std::size_t k = 1; k < lineages.size(); ++k) {
      for (std::size_t j = 1; j <= k; ++j) next[j] += lineages[k] * step[k][j];
    }
    lineages = std::move(next);
  }
  // After G steps, lineages[1] is the chance of a single ancestor, so this is the chance that two
  // or more lineages are still left at G.
  const double short_of_it = 1 - lineages[1];
  EXPECT_LT(short_of_it, 1e-6);
  // Not a G far beyond need: a tenth of it would often fall short.
  EXPECT_GT(g, 2000);
}

TEST_F(CoalesceWindowTest, EveryRunReachesItsAncestorAndGOnlyBoundsTheTree) {
  // Ne = 10000: the ancestor lies tens of thousands of generations back.
  Box("txt_ne")->setText(QStringLiteral("10000"));
  Type("txt_gen", QStringLiteral("100"));
  // The capture is the lineage count left at G = 100. It must be at least 2, since the tree is cut
  // before its ancestor.
  const QRegularExpression left(QStringLiteral("^(\\d+) lineages remain after 100 generations$"));
  double sum = 0;
  // These are five runs of one tally. Each must still report a TMRCA beyond G, so G only bounds
  // the drawn tree and never the time to the ancestor.
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    Ok();
    // These inputs are all in range, so no message may appear.
    ASSERT_TRUE(app.io.messages.empty());
    bool number = false;
    const int tmrca = QString::fromStdString(Label("lbl_tmrca")).toInt(&number);
    ASSERT_TRUE(number) << Label("lbl_tmrca");
    EXPECT_GT(tmrca, 100);
    sum += tmrca;
    const QRegularExpressionMatch match =
        left.match(QString::fromStdString(Label("lbl_remaining")));
    ASSERT_TRUE(match.hasMatch()) << Label("lbl_remaining");
    EXPECT_GE(match.captured(1).toInt(), 2);
    EXPECT_EQ(Label("lbl_runs"), std::to_string(r));
    // The mean is the running sum over r runs, printed with one decimal. For example, TMRCAs of
    // 30000 and 40001 give "35000.5" at r = 2.
    EXPECT_EQ(Label("lbl_mean"), QString::number(sum / r, 'f', 1).toStdString());
  }
  // G beyond the ancestor: the whole tree, nothing left over.
  Type("txt_gen", QStringLiteral("32767"));
  // Back at Ne = 100 the ancestor falls well inside G = 32767, as the chain test above shows for G
  // = 3000. So the remaining-lineages label is left empty and both plots are drawn.
  Box("txt_ne")->setText(QStringLiteral("100"));
  Ok();
  EXPECT_EQ(Label("lbl_remaining"), "");
  EXPECT_GT(std::stoi(Label("lbl_tmrca")), 0);
  EXPECT_FALSE(Blank(Plot("pct_tree")->LogicalImage()));
  EXPECT_FALSE(Blank(Plot("pct_hist")->LogicalImage()));
}

TEST_F(CoalesceWindowTest, ShowsTheExactAndKingmansExpectations) {
  struct Case {
    const char* n;
    const char* ne;
    const char* exact;
    const char* kingman;
  };
  // Kingman's value is 4Ne(1 − 1/n) to one decimal: 4·1·(1 − 1/50) = 3.92 gives "3.9", 400·0.9
  // gives "360.0" and 40000·0.5 gives "20000.0". For n = 2 the exact value agrees with Kingman's
  // at 2·Ne = 20000. For n = 10, Ne = 100 the exact value is 359.5, just under Kingman's.
  for (const Case& c : {Case{"50", "1", "3.0", "3.9"}, Case{"10", "100", "359.5", "360.0"},
                        Case{"2", "10000", "20000.0", "20000.0"}}) {
    SCOPED_TRACE(c.n);
    Box("txt_lineages")->setText(QString::fromLatin1(c.n));
    Box("txt_ne")->setText(QString::fromLatin1(c.ne));
    Ok();
    EXPECT_EQ(Label("lbl_exact"), c.exact);
    EXPECT_EQ(Label("lbl_expected"), c.kingman);
  }
}

TEST_F(CoalesceWindowTest, ANewNOrNeStartsANewTallyAndSaysSo) {
  // Two runs with the defaults share one tally and leave the tally note empty.
  Ok();
  Ok();
  EXPECT_EQ(Label("lbl_runs"), "2");
  EXPECT_EQ(Label("lbl_tally"), "");
  struct Step {
    const char* box;
    const char* text;
    const char* runs;
    const char* tally;
  };
  // Each step sets one box, clicks OK, then checks the run count and the note. Entering the same n
  // again ("20" twice) keeps the tally. Only a value that differs from the last run's restarts the
  // count at 1.
  const Step steps[] = {
      {"txt_lineages", "20", "1", "New tally: n or Ne changed"},
      {"txt_lineages", "20", "2", ""},
      // G and the ticks only change the drawing.
      {"txt_gen", "50", "3", ""},
      {"txt_increments", "10", "4", ""},
      {"txt_ne", "50", "1", "New tally: n or Ne changed"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << step.box << " " << step.text);
    Box(step.box)->setText(QString::fromLatin1(step.text));
    Ok();
    EXPECT_EQ(Label("lbl_runs"), step.runs);
    EXPECT_EQ(Label("lbl_tally"), step.tally);
  }
  // The first run of a tally: its own time is the mean.
  EXPECT_EQ(Label("lbl_mean"), Label("lbl_tmrca") + ".0");

  // Clear Screen empties every result label, resets the count and blanks both plots.
  Button("cmd_clear")->click();
  for (const char* empty :
       {"lbl_tmrca", "lbl_remaining", "lbl_tally", "lbl_mean", "lbl_expected", "lbl_exact"}) {
    EXPECT_EQ(Label(empty), "") << empty;
  }
  EXPECT_EQ(Label("lbl_runs"), "0");
  EXPECT_TRUE(Blank(Plot("pct_tree")->LogicalImage()));
  EXPECT_TRUE(Blank(Plot("pct_hist")->LogicalImage()));
  // After Clear Screen a run starts afresh, not "changed".
  Ok();
  EXPECT_EQ(Label("lbl_runs"), "1");
  EXPECT_EQ(Label("lbl_tally"), "");
}

TEST_F(CoalesceWindowTest, OutOfRangeInputsAreRefusedAndChangeNothing) {
  // One valid run comes first, so a run count of 1 and the tree image give a state that every
  // refused click must leave alone.
  Ok();
  const QImage tree = Plot("pct_tree")->LogicalImage();
  const char* lineages =
      "The number of lineages must be a whole number from 2 to 50. Please restart.";
  const char* ne =
      "The effective population size must be a whole number from 1 to 10000. Please restart.";
  const char* generations =
      "The number of generations to run must be from 1 to 32767. Please restart.";
  struct Case {
    const char* box;
    const char* text;
    const char* message;
  };
  // The "too large" messages name the box by its label's text; the others are the box's own range
  // message. A fraction, an empty box and "abc" are refused like out-of-range numbers.
  const Case cases[] = {
      {"txt_lineages", "1", lineages},
      {"txt_lineages", "51", lineages},
      {"txt_lineages", "2.5", lineages},
      {"txt_lineages", "", lineages},
      {"txt_ne", "0", ne},
      {"txt_ne", "10001", ne},
      {"txt_ne", "abc", ne},
      // Numbers too large to be finite are refused by every window alike,
      // before the window's own checks.
      {"txt_increments", "1e309",
       "The number in \"Time increments\" is too large. Please restart."},
      {"txt_increments", "-1e309",
       "The number in \"Time increments\" is too large. Please restart."},
      {"txt_gen", "0", generations},
      {"txt_gen", "-10", generations},
      {"txt_gen", "32768", generations},
      {"txt_gen", "1e309", "The number in \"Generations to run\" is too large. Please restart."},
      {"txt_gen", "abc", generations},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.box << " " << c.text);
    app.io.messages.clear();
    // All four boxes are reset to valid values before the one under test is broken, so its message
    // is the only one that can appear.
    Box("txt_lineages")->setText(QStringLiteral("10"));
    Box("txt_ne")->setText(QStringLiteral("100"));
    Box("txt_increments")->setText(QString());
    Box("txt_gen")->setText(QStringLiteral("3000"));
    Box(c.box)->setText(QString::fromLatin1(c.text));
    Ok();
    // There is a single warning per click. The run count stays at 1 and the tree image is
    // unchanged, so a refused click runs nothing.
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_EQ(app.io.messages[0].text, c.message);
    EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(Box(c.box)->text(), "");
    EXPECT_TRUE(Box(c.box)->hasFocus());
    EXPECT_EQ(Label("lbl_runs"), "1");
    EXPECT_EQ(Plot("pct_tree")->LogicalImage(), tree);
  }
}

TEST_F(CoalesceWindowTest, SavesEveryRunAsAReport) {
  // Before any run, the Save button only reports that there is no data.
  Button("cmd_save")->click();
  EXPECT_EQ(app.io.MessageTexts(), QStringList({"No data to save"}));
  app.io.messages.clear();

  // There are three runs: the defaults, then G = 250 in the same tally, then n = 5, which opens a
  // second tally. The rows below read them back as run/n/G.
  Ok();
  Type("txt_gen", QStringLiteral("250"));
  Ok();
  Box("txt_lineages")->setText(QStringLiteral("5"));
  Ok();
  const QString report = app.TempPath("coalescence.txt");
  // The harness answers the save prompt with this path.
  app.io.save_answers = {report};
  Button("cmd_save")->click();
  const QByteArray bytes = AppHarness::ReadFile(report);
  // The file must equal, byte for byte, what CoalescenceReport builds from the presenter's whole
  // history, not just the last tally.
  EXPECT_EQ(bytes, QByteArray::fromStdString(CoalescenceReport(presenter->History(), '.')));
  // Both tallies, each run with the G it was drawn with.
  EXPECT_EQ(bytes.count("\r\nRuns :  2 \r\n"), 1);
  EXPECT_EQ(bytes.count("\r\nRuns :  1 \r\n"), 1);
  // Captures the run number, n and G from each table row, with Ne fixed at 100. Run numbers run on
  // across tallies, so the n = 5 run is number 3.
  const QRegularExpression rows(QStringLiteral("\r\n (\\d) +(\\d+) +100 +(\\d+) "));
  QStringList seen;
  for (auto it = rows.globalMatch(QString::fromLatin1(bytes)); it.hasNext();) {
    const QRegularExpressionMatch row = it.next();
    seen << row.captured(1) + QLatin1Char('/') + row.captured(2) + QLatin1Char('/') +
                row.captured(3);
  }
  EXPECT_EQ(seen, QStringList({"1/10/3000", "2/10/250", "3/5/250"}));
}

// To a CSV name: a row per merger of every run, keyed by the run.
TEST_F(CoalesceWindowTest, SavesEveryMergerOfEveryRunAsCsv) {
  // Two runs at n = 3 and one at n = 2 make two tallies. The CSV numbers the runs 1 to 3 straight
  // through them.
  Box("txt_lineages")->setText(QStringLiteral("3"));
  Ok();
  Ok();
  Box("txt_lineages")->setText(QStringLiteral("2"));
  Ok();
  app.io.save_answers = {app.TempPath("coalescence.csv")};
  Button("cmd_save")->click();
  const CsvRecords records = ParseCsv(AppHarness::ReadFile(app.TempPath("coalescence.csv")));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (std::vector<std::string>{"run", "n", "Ne", "G", "TMRCA", "merger",
                                                  "merger gen.", "lineages joined"}));
  // Runs are gathered in tally order, which is the order the CSV rows must follow.
  std::vector<const CoalescenceRecord*> runs;
  for (const CoalescenceTally& tally : presenter->History().tallies) {
    for (const CoalescenceRecord& run : tally.runs) runs.push_back(&run);
  }
  ASSERT_EQ(runs.size(), 3u);
  std::size_t row = 1;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // There is one row per merger, with m numbered from 1 within its run. "lineages joined" is the
    // merger's child count.
    for (std::size_t m = 0; m < runs[r]->mergers.size(); ++m, ++row) {
      ASSERT_LT(row, records.size());
      const CoalescentMerger& merger = runs[r]->mergers[m];
      EXPECT_EQ(records[row],
                (std::vector<std::string>{std::to_string(r + 1), r < 2 ? "3" : "2", "100", "3000",
                                          std::to_string(runs[r]->tmrca), std::to_string(m + 1),
                                          std::to_string(merger.generation),
                                          std::to_string(merger.children.size())}));
    }
  }
  // No rows exist beyond the header and the mergers.
  EXPECT_EQ(row, records.size());
}

// "Copy data": the tree's mergers up to G, and the bins of the histogram.
TEST_F(CoalesceWindowTest, CopyDataGivesTheTreeAndTheHistogram) {
  // Before any run, neither plot has data to copy.
  EXPECT_EQ(Plot("pct_tree")->Data(), "");
  EXPECT_EQ(Plot("pct_hist")->Data(), "");
  // With n = 4 and two runs, the histogram's counts must add to 2.
  Box("txt_lineages")->setText(QStringLiteral("4"));
  Ok();
  Ok();
  const Genealogy& genealogy = presenter->LastGenealogy();
  const CsvRecords tree = ParsePlotData(Plot("pct_tree")->Data());
  // The tree data is a header row plus one row per merger of the last genealogy.
  ASSERT_EQ(tree.size(), genealogy.mergers.size() + 1);
  EXPECT_EQ(tree[0], (std::vector<std::string>{"node", "gen.", "joins"}));
  // The MRCA is the last node, and every tip and merger below it is joined once.
  EXPECT_EQ(tree.back()[0], std::to_string(4 + genealogy.mergers.size()));
  EXPECT_EQ(tree.back()[1], std::to_string(genealogy.tmrca));
  int joined = 0;
  for (std::size_t r = 1; r < tree.size(); ++r) {
    joined += static_cast<int>(QString::fromStdString(tree[r][2]).split(QLatin1Char(' ')).size());
  }
  // Join lists are space separated. With 4 tips and 3 pairwise mergers, the last node is numbered
  // 7 and the lists hold 4 + 3 − 1 = 6 names.
  EXPECT_EQ(joined, 4 + static_cast<int>(genealogy.mergers.size()) - 1);
  const CsvRecords bins = ParsePlotData(Plot("pct_hist")->Data());
  // The histogram data is a header and 20 bins, the first starting at 0.
  ASSERT_EQ(bins.size(), 21u);
  EXPECT_EQ(bins[0], (std::vector<std::string>{"TMRCA from", "TMRCA to", "runs"}));
  EXPECT_EQ(bins[1][0], "0");
  int runs = 0;
  for (std::size_t b = 1; b < bins.size(); ++b) runs += std::stoi(bins[b][2]);
  EXPECT_EQ(runs, 2);
  // A tree cut at G shows only the mergers up to it.
  Box("txt_ne")->setText(QStringLiteral("10000"));
  Type("txt_gen", QStringLiteral("100"));
  Ok();
  // Every row but the header lies at or before G = 100.
  for (const std::vector<std::string>& row : ParsePlotData(Plot("pct_tree")->Data())) {
    if (row[1] != "gen.") {
      EXPECT_LE(std::stoi(row[1]), 100);
    }
  }
  // With Ne = 10000 the ancestor lies far past G, so the copied tree has fewer rows than the whole
  // genealogy would give.
  EXPECT_LT(ParsePlotData(Plot("pct_tree")->Data()).size(),
            presenter->LastGenealogy().mergers.size() + 1);
}

// One picture of the tree over the histogram, the histogram centred on the
// plots' own white: nothing of the window shows.
TEST_F(CoalesceWindowTest, SavesBothPlotsAsOnePictureWithNothingEmpty) {
  Ok();
  const QString picture = app.TempPath("coalescence.png");
  app.io.save_answers = {picture};
  Button("cmd_picture")->click();
  EXPECT_TRUE(app.io.messages.empty());
  // Both sides go to RGB32, so the comparison is by colour, not by stored format.
  const QImage saved = QImage(picture).convertToFormat(QImage::Format_RGB32);
  PlotWidget* tree = Plot("pct_tree");
  PlotWidget* hist = Plot("pct_hist");
  // The picture is as wide as the wider plot and as tall as both plots stacked.
  ASSERT_EQ(saved.size(),
            QSize(std::max(tree->width(), hist->width()), tree->height() + hist->height()));
  // Each plot is centred across the picture's width, the tree at the top and the histogram right
  // below it. Integer halving puts an odd leftover pixel on the right.
  const QRect tree_at(QPoint((saved.width() - tree->width()) / 2, 0), tree->size());
  const QRect hist_at(QPoint((saved.width() - hist->width()) / 2, tree->height()), hist->size());
  EXPECT_EQ(saved.copy(tree_at), tree->LogicalImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(saved.copy(hist_at), hist->LogicalImage().convertToFormat(QImage::Format_RGB32));
  // Everything outside the two plot rectangles must be white, so the margins beside the narrower
  // plot carry nothing of the window.
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) {
      if (tree_at.contains(x, y) || hist_at.contains(x, y)) continue;
      ASSERT_EQ(saved.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
  }
}

// The window's teaching page is named after the window and links only to
// pages that exist.
TEST(CoalesceHelpPageTest, NamedAfterTheWindowWithWorkingLinks) {
  // The ":/" prefix reads from the Qt resource system, so the page must be among the application's
  // resources.
  QFile page(QStringLiteral(":/resources/help/frm_coalesce.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("<title>Coalescence - Maravel help</title>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"index.html\">Contents</a>")));
  int links = 0;
  const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
  // Each href is checked. Stylesheets and "maravel:" window links are skipped, and every other
  // target must exist beside the page in the resources.
  for (auto it = href.globalMatch(html); it.hasNext();) {
    const QString target = it.next().captured(1);
    // Window links are followed by the lesson links' test.
    if (target.endsWith(QStringLiteral(".css")) || target.startsWith(QStringLiteral("maravel:"))) {
      continue;
    }
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/resources/help/") + target))
        << target.toStdString();
    ++links;
  }
  // At least six such page links must be found and checked.
  EXPECT_GE(links, 6);
}

}  // namespace
}  // namespace maravel
