/*
 * Drives the two-locus linkage window through the running application. The harness opens the
 * window from its menu entry, types into the four gamete boxes and clicks buttons by object name.
 * It then reads the result boxes, the messages shown to the user, and the files written to paths
 * queued in io.save_answers. The histogram button becomes usable only after a successful
 * calculation, and saving reads back whatever texts the result boxes hold.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "linkage/ui/linkage_histogram_window.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// Each LinkageApp starts a fresh application with the linkage window already opened through the
// "twoloci_mnu" action.
struct LinkageApp : AppHarness {
  LinkageApp() { Trigger("twoloci_mnu"); }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
  QString Text(const char* name) { return Box(name)->text(); }
  void Click(const char* name) { Find<QPushButton>(name)->click(); }
  // Clears each box before typing, so a later Enter replaces the earlier values instead of
  // appending to them. The boxes are txt_link1 to txt_link4, in AB, Ab, aB, ab order.
  void Enter(const std::array<const char*, 4>& values) {
    for (int k = 0; k < 4; ++k) {
      QLineEdit* box = Box(QStringLiteral("txt_link%1").arg(k + 1).toLatin1());
      box->clear();
      QTest::keyClicks(box, values[static_cast<std::size_t>(k)]);
    }
  }
};

TEST(LinkageWindowTest, CountsGiveDAndChiSquare) {
  LinkageApp app;
  auto* window = app.Find<QWidget>("frm_linkage1");
  ASSERT_NE(window, nullptr);
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), "Linkage: 2 loci, 4 Alleles");
  EXPECT_FALSE(app.Find<QPushButton>("cmd_histo")->isEnabled());
  // The third gamete box carries help topic 21.
  EXPECT_EQ(HelpTopic(app.Box("txt_link3")), 21);

  app.Enter({"40", "10", "10", "40"});
  app.Click("cmd_ok");
  // A successful run shows no message.
  EXPECT_TRUE(app.io.messages.empty());
  EXPECT_EQ(app.Text("txt_D"), "0.15000");
  EXPECT_EQ(app.Text("txt_linkR4"), "0.25000");
  EXPECT_EQ(app.Text("txt_linkA1"), "25.000");
  EXPECT_EQ(app.Text("txt_linkA2"), "25.00000");
  EXPECT_EQ(app.Text("txtDiff1"), "15.00000");
  EXPECT_EQ(app.Text("txtDiff2"), "-15.00000");
  EXPECT_EQ(app.Text("txt_chi"), "36.00000");
  EXPECT_TRUE(app.Find<QPushButton>("cmd_histo")->isEnabled());
}

TEST(LinkageWindowTest, EqualCountsAndTypedFrequencies) {
  LinkageApp app;
  app.Enter({"25", "25", "25", "25"});
  app.Click("cmd_ok");
  EXPECT_EQ(app.Text("txt_D"), "0.00000");
  EXPECT_EQ(app.Text("txt_chi"), "0.00000");
  EXPECT_EQ(app.Text("txtDiff4"), "0.00000");
  app.Enter({"0.4", "0.1", "0.1", "0.4"});
  app.Click("cmd_ok");
  EXPECT_EQ(app.Text("txt_linkA1"), "0.250");
  EXPECT_EQ(app.Text("txt_linkA3"), "0.25000");
  EXPECT_EQ(app.Text("txt_chi"), "0.36000");
}

// A refused input leaves the previous run's results in place, so chi-square still reads 36.
TEST(LinkageWindowTest, MonomorphicInputIsRefusedAndResultsStay) {
  LinkageApp app;
  app.Enter({"40", "10", "10", "40"});
  app.Click("cmd_ok");
  app.Enter({"30", "20", "0", "0"});
  app.Click("cmd_ok");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, kLinkageMonomorphic);
  EXPECT_EQ(app.Text("txt_chi"), "36.00000");
}

TEST(LinkageWindowTest, HistogramOpensItsWindowAndDrawsTheBars) {
  LinkageApp app;
  app.Enter({"40", "10", "10", "40"});
  app.Click("cmd_ok");
  app.Click("cmd_histo");
  auto* chart = app.Find<QWidget>("frm_linkhisto");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->windowTitle(), "Linkage");
  EXPECT_EQ(chart->minimumSize(), chart->maximumSize());
  auto* plot = app.Find<PlotWidget>("pct_histo");
  // The plot is fixed at 417 by 449 pixels. The pixel check below maps plot coordinates onto it,
  // with the x range starting at -0.05 and spanning 1.144 units, and the y range starting at -0.1
  // and spanning 1.258 units.
  EXPECT_EQ(plot->size(), QSize(417, 449));
  // The AB bar is filled black from the base line up to 0.4.
  const QImage image = plot->LogicalImage();
  // Plot x = 0.05 lies midway through the AB observed bar; 0.1 / 1.144 * 417 gives pixel column
  // 36.
  const double x = (0.05 - (-0.05)) / 1.144 * 417;
  // Plot y = 0.8 lies between the base line at 1 and the bar's end at 0.6; 0.9 / 1.258 * 449 gives
  // pixel row 321.
  const double y = (1 - 0.2 - (-0.1)) / 1.258 * 449;
  EXPECT_EQ(image.pixelColor(static_cast<int>(x), static_cast<int>(y)), Qt::black);

  // "Copy data": each gamete's share of the observed and of the expected numbers.
  EXPECT_EQ(ParsePlotData(plot->Data()), (CsvRecords{{"gamete", "observed", "expected"},
                                                     {"AB", "0.4", "0.25"},
                                                     {"Ab", "0.1", "0.25"},
                                                     {"aB", "0.1", "0.25"},
                                                     {"ab", "0.4", "0.25"}}));

  // Queuing a path answers the next save dialog, so the picture is written to that file.
  const QString path = app.TempPath("h.bmp");
  app.io.save_answers.push_back(path);
  app.Find<QPushButton>("cmd_savepic")->click();
  EXPECT_EQ(QImage(path).size(), QSize(417, 449));
}

// Before any calculation, saving shows a plain "No data to save" message and requests no file
// name.
TEST(LinkageWindowTest, SaveFileReadsTheDisplayedTexts) {
  LinkageApp app;
  app.Click("cmd_save_file");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "No data to save");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
  EXPECT_TRUE(app.io.save_requests.empty());

  app.Enter({"40", "10", "10", "40"});
  app.Click("cmd_ok");
  const QString path = app.TempPath("l.txt");
  app.io.save_answers.push_back(path);
  app.Click("cmd_save_file");
  const QByteArray report = AppHarness::ReadFile(path);
  EXPECT_TRUE(
      report.startsWith("Linkage Disequilibrium - 2 loci, 4 alleles\r\n"
                        "Observed values (absolute frequencies): \r\n"
                        "N(AB) =  40 \r\n"));
  // Expected relative frequencies are printed in shortest form, so 0.25000 becomes 0.25.
  EXPECT_TRUE(report.contains("Expected values (relative frequencies): \r\nEP(AB) =  0.25 \r\n"));
  EXPECT_TRUE(
      report.endsWith("Chi-square :  36 \r\n"
                      "d.f. = 1, Critical value 3.84\r\n"
                      "\r\n"
                      "Linkage Disequilibrium (D) :  0.15 \r\n"
                      "\r\n"
                      "\r\n"));

  // To a CSV name: the same values, one a row, each named with its gamete.
  app.io.save_answers.push_back(app.TempPath("l.csv"));
  app.Click("cmd_save_file");
  // The chi-square and D rows leave the gamete column empty.
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(app.TempPath("l.csv"))),
            (CsvRecords{{"value", "gamete", "number"},
                        {"Observed (absolute)", "AB", "40"},
                        {"Observed (absolute)", "Ab", "10"},
                        {"Observed (absolute)", "aB", "10"},
                        {"Observed (absolute)", "ab", "40"},
                        {"Expected (absolute)", "AB", "25"},
                        {"Expected (absolute)", "Ab", "25"},
                        {"Expected (absolute)", "aB", "25"},
                        {"Expected (absolute)", "ab", "25"},
                        {"Expected (relative)", "AB", "0.25"},
                        {"Expected (relative)", "Ab", "0.25"},
                        {"Expected (relative)", "aB", "0.25"},
                        {"Expected (relative)", "ab", "0.25"},
                        {"Chi-square", "", "36"},
                        {"Linkage Disequilibrium (D)", "", "0.15"}}));
}

}  // namespace
}  // namespace maravel
