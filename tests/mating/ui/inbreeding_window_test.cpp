/*
 * Runs the Inbreeding window in the full application through AppHarness. The window is opened from
 * its menu entry and its widgets are found by object name. The tests type into P and F, then check
 * the six labels, the warning messages, pixel colours on the triangle, the saved report and CSV,
 * and the plot's copied data. One application per fixture means each test starts from a freshly
 * opened window.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "mating/inbreeding.h"
#include "mating/ui/plot_pixels.h"
#include "plot/ui/plot_widget.h"
#include "report/data_table.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// Each fixture builds its own application and opens the window; Find may give null, which the
// first test asserts against.
struct Inbreeding {
  AppHarness app;
  QLineEdit* p;
  QLineEdit* f;
  QGroupBox* frame;
  PlotWidget* triangle;

  Inbreeding() {
    app.Trigger("mnu_inbreed");
    p = app.Find<QLineEdit>("txt_p");
    f = app.Find<QLineEdit>("txt_f");
    frame = app.Find<QGroupBox>("Frame1");
    triangle = app.Find<PlotWidget>("pct_triangle");
  }
  void Click(const char* name) { QTest::mouseClick(app.Find<QPushButton>(name), Qt::LeftButton); }
  void Ok(const char* allele, const char* coefficient) {
    p->setText(QString::fromLatin1(allele));
    f->setText(QString::fromLatin1(coefficient));
    Click("cmd_ok");
  }
  // Labels 1 to 3 are the inbred P(AA), P(Aa) and P(aa); labels 4 to 6 are the Hardy-Weinberg
  // ones.
  QStringList Labels() {
    QStringList out;
    for (int i = 1; i <= 6; ++i) {
      out << app.Find<QLabel>(QStringLiteral("lbl_value%1").arg(i).toLatin1().constData())->text();
    }
    return out;
  }
};

TEST(InbreedingWindowTest, TheMenuEntryOpensTheWindow) {
  Inbreeding w;
  QWidget* form = w.app.Find<QWidget>("frm_inbreeding");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Inbreeding");
  ASSERT_TRUE(w.p && w.f && w.frame && w.triangle);
  EXPECT_EQ(w.app.Find<QPushButton>("cmd_ok")->text(), "Ok");
  EXPECT_FALSE(w.frame->isVisible());
  EXPECT_EQ(HelpTopic(w.app.Find<QPushButton>("cmd_ok")), 5);
  // The grey parabola passes through (0.5, 0.5), the Hardy-Weinberg point for p = 0.5.
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(100, 100, 100), 1));
}

TEST(InbreedingWindowTest, OkShowsBothCompositionsAndMarksThem) {
  Inbreeding w;
  w.p->setFocus();
  QTest::keyClicks(w.p, "0.5");
  QTest::keyClick(w.p, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.f);
  QTest::keyClicks(w.f, "0.5");
  QTest::keyClick(w.f, Qt::Key_Return);
  EXPECT_TRUE(w.app.io.messages.empty());
  EXPECT_TRUE(w.frame->isVisible());
  // p = 0.5 and F = 0.5: P(AA) = p² + Fpq = 0.25 + 0.125 = 0.375, P(Aa) = 2pq(1 - F) = 0.25 and
  // P(aa) = 0.375. With F = 0 they become 0.25, 0.5 and 0.25.
  EXPECT_EQ(w.Labels(), (QStringList{"0.3750", "0.2500", "0.3750", "0.2500", "0.5000", "0.2500"}));
  // Inbred (red) at H = 0.25, Hardy-Weinberg (blue) on the parabola.
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.75, QColor(255, 0, 0)));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(0, 0, 255)));
}

TEST(InbreedingWindowTest, RefusedInputsEmptyTheirBoxes) {
  Inbreeding w;
  // Both values are out of range, so both warnings appear; focus ends on txt_f, the last box
  // refused.
  w.Ok("1.5", "-1");
  ASSERT_EQ(w.app.io.messages.size(), 2u);
  EXPECT_EQ(w.app.io.messages[0].text, "Invalid allele frequency p. Please restart.");
  EXPECT_EQ(w.app.io.messages[1].text, "Invalid inbreeding coefficient F. Please restart.");
  EXPECT_EQ(w.app.io.messages[1].kind, MessageKind::Warning);
  EXPECT_TRUE(w.p->text().isEmpty());
  EXPECT_TRUE(w.f->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), w.f);
  EXPECT_FALSE(w.frame->isVisible());

  // Empty boxes read as 0: all aa.
  w.app.io.messages.clear();
  w.Click("cmd_ok");
  EXPECT_TRUE(w.app.io.messages.empty());
  EXPECT_EQ(w.p->text(), "0");
  // p = 0 makes the inbred P(aa) equal to 1 whatever F is.
  EXPECT_EQ(w.Labels()[2], "1.0000");
}

TEST(InbreedingWindowTest, ReportOfTheLastCompositionAndClearScreen) {
  Inbreeding w;
  const QString path = w.app.TempPath("inbreeding.txt");
  // Saving before any accepted Ok gives only a message and no dialog.
  w.Click("cmd_save");
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_EQ(w.app.io.messages[0].text, "No data to save");

  w.Ok("0.3", "0.5");
  w.Ok("2", "0");  // refused: the report keeps the last accepted pair
  w.app.io.save_answers.push_back(path);
  w.Click("cmd_save");
  // The report uses CRLF line endings. For p = 0.3, F = 0.5: 0.09 + 0.5·0.21 = 0.195, 0.42·0.5 =
  // 0.21 and 0.49 + 0.105 = 0.595.
  EXPECT_EQ(AppHarness::ReadFile(path),
            "Inbreeding\r\n"
            "Allele frequency p :  0.3 \r\n"
            "Inbreeding coefficient F :  0.5 \r\n"
            "\r\n"
            "Genotype      Inbreeding    Panmixia\r\n"
            "P(AA)         0.1950        0.0900\r\n"
            "P(Aa)         0.2100        0.4200\r\n"
            "P(aa)         0.5950        0.4900\r\n");

  // To a CSV name, and "Copy data" of the triangle: the report's table.
  const InbreedingGenotypes g = InbreedingFrequencies(0.3, 0.5);
  // F = 0 gives the panmixia column.
  const InbreedingGenotypes hw = InbreedingFrequencies(0.3, 0);
  const CsvRecords table{{"Genotype", "Inbreeding", "Panmixia"},
                         {"P(AA)", CellText(g.dominant), CellText(hw.dominant)},
                         {"P(Aa)", CellText(g.heterozygous), CellText(hw.heterozygous)},
                         {"P(aa)", CellText(g.recessive), CellText(hw.recessive)}};
  // CellText keeps full precision, so 0.195 comes back to within 1e-15.
  EXPECT_NEAR(Number(table[1][1]), 0.195, 1e-15);
  // A name ending in .csv yields the table as CSV rather than the text report.
  w.app.io.save_answers = {w.app.TempPath("inbreeding.csv")};
  w.Click("cmd_save");
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(w.app.TempPath("inbreeding.csv"))), table);
  EXPECT_EQ(ParsePlotData(w.triangle->Data()), table);

  w.Click("cmd_clear");
  EXPECT_FALSE(w.frame->isVisible());
  // After clearing, the red mark at y = 1 - 0.21 = 0.79 is gone, while the triangle's base stays
  // drawn.
  EXPECT_FALSE(ColourNear(*w.triangle, 0.3, 0.79, QColor(255, 0, 0), 3));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.25, 1, QColor(0, 0, 0), 1));
}

}  // namespace
}  // namespace maravel
