/*
 * Drives the two-allele chi-square window through a harness that opens it from its menu item,
 * types genotype counts into txt_1 to txt_3 and clicks its buttons. The harness records messages,
 * save dialogs and written files. The tests read the boxes' texts back to check each run's
 * observed and expected frequencies, expected counts and chi-square terms. They also check what a
 * refused sample leaves behind and what "Save" writes as a text report or a CSV table.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

struct Chi {
  AppHarness app;

  // Opening through the menu trigger builds the window, so each Chi starts from a fresh form.
  Chi() { app.Trigger("mnu_chi"); }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QString Text(const char* name) { return Box(name)->text(); }
  // Text is set straight into the boxes, without keystrokes, and Ok is clicked once per sample.
  void Run(const char* aa, const char* ab, const char* bb) {
    Box("txt_1")->setText(QString::fromLatin1(aa));
    Box("txt_2")->setText(QString::fromLatin1(ab));
    Box("txt_3")->setText(QString::fromLatin1(bb));
    QTest::mouseClick(app.Find<QPushButton>("cmd_ok"), Qt::LeftButton);
  }
  void Click(const char* name) { QTest::mouseClick(app.Find<QPushButton>(name), Qt::LeftButton); }
};

// The order matches the fourteen expected texts below: the total, three observed frequencies,
// three expected frequencies, three expected counts, three chi-square terms, and the total
// chi-square.
const char* const kResultBoxes[] = {
    "txt_totalExp", "txt_obs1",  "txt_obs2",  "txt_obs3", "txt_Exp1", "txt_Exp2", "txt_Exp3",
    "txt_ExpN1",    "txt_ExpN2", "txt_ExpN3", "txt_chi1", "txt_chi2", "txt_chi3", "txt_totalchi"};

TEST(ChiWindowTest, OpensWithItsCaptionBoxesAndHelpTopics) {
  Chi w;
  QWidget* form = w.app.Find<QWidget>("frm_chi");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Chi-Square: 2 Alleles");
  for (const char* name : kResultBoxes) {
    SCOPED_TRACE(name);
    ASSERT_NE(w.Box(name), nullptr);
    EXPECT_TRUE(w.Box(name)->isReadOnly());
    EXPECT_TRUE(w.Box(name)->alignment() & Qt::AlignRight);
  }
  EXPECT_EQ(HelpTopic(w.Box("txt_1")), 2);
  EXPECT_EQ(HelpTopic(w.Box("txt_3")), 4);
  EXPECT_EQ(HelpTopic(w.app.Find<QPushButton>("cmd_saveValue")), 7);
  EXPECT_EQ(HelpTopic(w.app.Find<QPushButton>("cmd_clear")), 9);
  EXPECT_EQ(w.app.Find<QPushButton>("cmd_ok")->toolTip(), "Click here to start");
}

TEST(ChiWindowTest, ResultsOfTypicalSamples) {
  struct Case {
    const char* counts[3];
    const char* boxes[14];
  };
  // For 30, 40, 30: N = 100, p = (2*30 + 40)/200 = 0.5, and the expected counts are 25, 50, 25.
  // The terms (30-25)^2/25 = 1, (40-50)^2/50 = 2 and 1 sum to 4. For 10, 20, 70: p = 0.2, the
  // expected counts are 4, 32, 64, and the terms are 36/4 = 9, 144/32 = 4.5 and 36/64 = 0.5625,
  // with total 14.0625. The terms and the total are formatted differently, as "4." against "4".
  const Case cases[] = {
      {{"25", "50", "25"},
       {"100", "0.2500", "0.5000", "0.2500", "0.2500", "0.5000", "0.2500", "25.0000", "50.0000",
        "25.0000", "0.", "0.", "0.", "0"}},
      {{"30", "40", "30"},
       {"100", "0.3000", "0.4000", "0.3000", "0.2500", "0.5000", "0.2500", "25.0000", "50.0000",
        "25.0000", "1.", "2.", "1.", "4"}},
      {{"10", "20", "70"},
       {"100", "0.1000", "0.2000", "0.7000", "0.0400", "0.3200", "0.6400", "4.0000", "32.0000",
        "64.0000", "9.", "4.5", "0.5625", "14.0625"}},
  };
  // One window serves every case, so each run must overwrite every result box of the run before.
  Chi w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts[2]);
    w.Run(c.counts[0], c.counts[1], c.counts[2]);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(w.Text(kResultBoxes[i]), c.boxes[i]) << kResultBoxes[i];
  }
  EXPECT_TRUE(w.app.io.messages.empty());
}

TEST(ChiWindowTest, NothingToSaveBeforeOkThenTheReport) {
  Chi w;
  const QString path = w.app.TempPath("chi.txt");
  // The harness answers the next save dialog with this path; before any Ok the answer goes unused.
  w.app.io.save_answers.push_back(path);
  w.Click("cmd_saveValue");
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_EQ(w.app.io.messages[0].text, "Nothing to save");
  EXPECT_EQ(w.app.io.messages[0].kind, MessageKind::Plain);
  EXPECT_TRUE(w.app.io.save_requests.empty());

  w.Run("30", "40", "30");
  w.Click("cmd_saveValue");
  ASSERT_EQ(w.app.io.save_requests.size(), 1u);
  EXPECT_EQ(w.app.io.save_requests[0].filter,
            "Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
  // The report uses CRLF line ends and ends with one degree of freedom and the critical value
  // 3.84.
  const QByteArray report = AppHarness::ReadFile(path);
  EXPECT_TRUE(report.startsWith("Chi-square test - 2 alleles\r\n"));
  EXPECT_TRUE(report.contains("N(AA) =  30 \r\n"));
  EXPECT_TRUE(report.contains("Expected values (relative frequencies): \r\nP(AA) = 0.2500\r\n"));
  EXPECT_TRUE(report.contains("Aa = 2.000000\r\n"));
  EXPECT_TRUE(
      report.endsWith("Chi-square total =           4 \r\n"
                      "d.f. = 1, Critical value 3.84\r\n\r\n\r\n"));
}

// To a CSV name: a row per genotype with the values the boxes show, then the
// total, for a spreadsheet to read.
TEST(ChiWindowTest, SaveToACsvNameWritesTheSummaryTable) {
  Chi w;
  w.Run("30", "40", "30");
  w.app.io.save_answers.push_back(w.app.TempPath("chi.csv"));
  w.Click("cmd_saveValue");
  EXPECT_TRUE(w.app.io.messages.empty());
  // The CSV holds the same numbers as plain numbers, without the boxes' fixed decimals.
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(w.app.TempPath("chi.csv"))),
            (CsvRecords{
                {"Genotype", "N observed", "P observed", "N expected", "P expected", "Chi-square"},
                {"AA", "30", "0.3", "25", "0.25", "1"},
                {"Aa", "40", "0.4", "50", "0.5", "2"},
                {"aa", "30", "0.3", "25", "0.25", "1"},
                {"Total", "100", "", "", "", "4"}}));
}

TEST(ChiWindowTest, ClearEmptiesEveryBoxAndKeepsTheFlag) {
  Chi w;
  w.Run("10", "20", "70");
  w.Click("cmd_clear");
  // Clear empties the inputs and the results alike.
  for (const char* name : {"txt_1", "txt_2", "txt_3"}) EXPECT_TRUE(w.Text(name).isEmpty());
  for (const char* name : kResultBoxes) EXPECT_TRUE(w.Text(name).isEmpty()) << name;
  // Saving after "Clear" still writes a report, of the emptied boxes.
  const QString path = w.app.TempPath("cleared.txt");
  w.app.io.save_answers.push_back(path);
  w.Click("cmd_saveValue");
  EXPECT_TRUE(w.app.io.messages.empty());
  // The emptied boxes are written as 0 in the report.
  EXPECT_TRUE(AppHarness::ReadFile(path).contains("N(AA) =  0 \r\n"));
}

TEST(ChiWindowTest, SamplesThatWouldDivideByZeroAreRefusedAndEarlierResultsStay) {
  Chi w;
  // Empty counts add to 0, which would make every frequency a division by zero.
  w.Run("", "", "");
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_TRUE(w.app.io.messages[0].text.startsWith("The total number of individuals is 0"));
  EXPECT_TRUE(w.Text("txt_totalExp").isEmpty());
  // A refused sample does not count as a run.
  w.Click("cmd_saveValue");
  EXPECT_EQ(w.app.io.messages.back().text, "Nothing to save");

  // For 50, 0, 0, p = 1 gives expected Aa and aa counts of 0. The messages now hold the first
  // refusal, "Nothing to save" and this refusal.
  w.Run("10", "20", "70");
  w.Run("50", "0", "0");
  ASSERT_EQ(w.app.io.messages.size(), 3u);
  EXPECT_TRUE(w.app.io.messages[2].text.startsWith("An expected number of individuals is 0"));
  // A refused sample leaves the 10, 20, 70 results in place.
  w.Run("40000", "0", "0");
  EXPECT_TRUE(w.app.io.messages.back().text.startsWith("Numbers of individuals"));
  EXPECT_EQ(w.Text("txt_totalchi"), "14.0625");
  EXPECT_EQ(w.Text("txt_ExpN2"), "32.0000");
}

}  // namespace
}  // namespace maravel
