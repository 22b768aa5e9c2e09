/*
 * Runs the autosomal Panmixia window in the full application through AppHarness, opened from its
 * menu entry. The tests check the initial widgets, help topics and drawing, then Enter moving to
 * P(Aa) and then running Ok. They also cover the ten labels, copy data, refusals and their
 * messages, Clear, reactivation and the pointer read-out. Saving the triangle as a bitmap is
 * checked last. Pixel checks use logical triangle coordinates through ColourNear and Pixel.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "mating/ui/plot_pixels.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// Widgets are looked up by object name once, right after the menu entry opens the window.
struct Panmixia {
  AppHarness app;
  QLineEdit* d;
  QLineEdit* h;
  QGroupBox* values;
  PlotWidget* triangle;

  Panmixia() {
    app.Trigger("mnu_autosomic");
    d = app.Find<QLineEdit>("txt_d");
    h = app.Find<QLineEdit>("txt_h");
    values = app.Find<QGroupBox>("fra_values");
    triangle = app.Find<PlotWidget>("pct_triangle");
  }
  void Ok(const char* dominant, const char* heterozygous) {
    d->setText(QString::fromLatin1(dominant));
    h->setText(QString::fromLatin1(heterozygous));
    QTest::mouseClick(app.Find<QPushButton>("cmd_ok"), Qt::LeftButton);
  }
  QStringList Labels() {
    QStringList out;
    for (int i = 1; i <= 10; ++i) {
      out << app.Find<QLabel>(QStringLiteral("lbl_value%1").arg(i).toLatin1().constData())->text();
    }
    return out;
  }
};

TEST(PanmixiaWindowTest, OpensWithTheTriangleAndTheFocusInPAA) {
  Panmixia w;
  QWidget* form = w.app.Find<QWidget>("frm_panmixia");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Panmixia - Autosomal");
  ASSERT_TRUE(w.d && w.h && w.values && w.triangle);
  EXPECT_FALSE(w.values->isVisible());
  auto* save = w.app.Find<QPushButton>("cmd_save");
  // Save stays disabled until there is something to save.
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(save->toolTip(), "Saves the calculated values in an ASCII file");
  EXPECT_EQ(w.d->toolTip(), "Enter the frequency of AA individuals");
  EXPECT_EQ(HelpTopic(w.d), 1);
  EXPECT_EQ(HelpTopic(w.h), 10);
  EXPECT_EQ(HelpTopic(w.app.Find<QPushButton>("cmd_clear")), 8);
  EXPECT_EQ(HelpTopic(w.app.Find<QPushButton>("cmd_save_picture")), 6);
  EXPECT_EQ(HelpTopic(save), 7);
  EXPECT_EQ(QApplication::focusWidget(), w.d);
  // The black base passes through (0.25, 1) and the grey parabola through (0.5, 0.5).
  EXPECT_TRUE(ColourNear(*w.triangle, 0.25, 1, QColor(0, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(100, 100, 100), 1));
}

TEST(PanmixiaWindowTest, EnterMovesToPAaAndThenRunsOk) {
  Panmixia w;
  w.d->setFocus();
  QTest::keyClicks(w.d, "0.5");
  QTest::keyClick(w.d, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.h);
  QTest::keyClicks(w.h, "0");
  // Keypad Enter runs Ok just as Return moves focus, so both keys are handled.
  QTest::keyClick(w.h, Qt::Key_Enter);
  EXPECT_TRUE(w.values->isVisible());
  EXPECT_EQ(w.Labels(), (QStringList{"0.5000", "0.0000", "0.5000", "0.5000", "0.5000", "0.2500",
                                     "0.5000", "0.2500", "0.5000", "0.5000"}));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(0, 0, 255)));
  // h = 0 puts red on the base (y = 1); p = 0.5 puts blue at y = 1 - 0.5 = 0.5.
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 1, QColor(255, 0, 0)));
  // The joining line runs down from the blue point to the red one on the base.
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.75, QColor(0, 0, 0), 1));
}

TEST(PanmixiaWindowTest, CompositionsAndTheirLabels) {
  struct Case {
    const char *d, *h;
    QStringList labels;
  };
  const Case cases[] = {
      {"0.25",
       "0.5",
       {"0.2500", "0.5000", "0.2500", "0.5000", "0.5000", "0.2500", "0.5000", "0.2500", "0.5000",
        "0.5000"}},
      {"1",
       "0",
       {"1.0000", "0.0000", "0.0000", "1.0000", "0.0000", "1.0000", "0.0000", "0.0000", "1.0000",
        "0.0000"}},
      {"",
       "",
       {"0.0000", "0.0000", "1.0000", "0.0000", "1.0000", "0.0000", "0.0000", "1.0000", "0.0000",
        "1.0000"}},
  };
  // One window serves all cases, so marks accumulate and the empty case follows a filled one.
  Panmixia w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    w.Ok(c.d, c.h);
    EXPECT_EQ(w.Labels(), c.labels);
  }
  // The empty case writes 0 back into both boxes.
  EXPECT_EQ(w.d->text(), "0");
  EXPECT_EQ(w.h->text(), "0");
  EXPECT_TRUE(w.app.io.messages.empty());
  // The marks accumulate: the blue Hardy-Weinberg point of (0.25, 0.5) stays.
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(0, 0, 255)));
}

// "Copy data": the last composition marked and its panmictic one, at full
// precision; a refused one changes nothing.
TEST(PanmixiaWindowTest, CopyDataGivesTheLastCompositionMarked) {
  Panmixia w;
  // No data before any Ok.
  EXPECT_EQ(w.triangle->Data(), "");
  w.Ok("0.1", "0.3");
  // 0.9 + 0.3 = 1.2 is refused with one message, so the copied data stays that of (0.1, 0.3).
  w.Ok("0.9", "0.3");
  const CsvRecords expected{
      {"Frequencies", "P(AA)", "P(Aa)", "P(aa)", "p", "q"},
      {"Initial", "0.1", "0.3", CellText(1 - 0.1 - 0.3), CellText(0.1 + 0.15), CellText(1 - 0.25)},
      {"Panmixia", CellText(0.25 * 0.25), CellText(0.75 * 0.5), CellText(0.75 * 0.75), "0.25",
       "0.75"}};
  EXPECT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_EQ(ParsePlotData(w.triangle->Data()), expected);
}

TEST(PanmixiaWindowTest, RefusedCompositionsEmptyTheirBoxesAndKeepTheResults) {
  const QString aa = "Invalid frequency of homozygotes AA. Please restart.";
  const QString ab = "Invalid frequency of heterozygotes Aa. Please restart.";
  const QString over = "P(AA) + P(Aa) are over 1. Please restart.";
  struct Case {
    const char *d, *h;
    QStringList messages;
    bool d_emptied, h_emptied;
    const char* focus;
  };
  const Case cases[] = {
      {"0.6", "0.6", {over}, true, true, "txt_d"},
      {"-0.5", "0", {aa}, true, false, "txt_d"},
      {"0.2", "-0.1", {ab}, false, true, "txt_h"},
      // Every failing test shows its message; the last one decides the boxes.
      {"1.5", "0", {aa, over}, true, true, "txt_d"},
      {"-0.5", "-0.5", {aa, ab}, false, true, "txt_h"},
  };
  Panmixia w;
  w.Ok("0.25", "0.5");
  // The image after one accepted pair; no refused pair may change it.
  const QImage before = w.triangle->LogicalImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages.back().toStdString());
    w.app.io.messages.clear();
    w.Ok(c.d, c.h);
    EXPECT_EQ(w.app.io.MessageTexts(), c.messages);
    EXPECT_EQ(w.app.io.messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(w.d->text().isEmpty(), c.d_emptied);
    EXPECT_EQ(w.h->text().isEmpty(), c.h_emptied);
    // The last failing check sets focus: txt_h for an Aa refusal, txt_d otherwise.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
    EXPECT_EQ(w.app.Find<QLabel>("lbl_value1")->text(), "0.2500");
    EXPECT_EQ(w.triangle->LogicalImage(), before);
  }
}

TEST(PanmixiaWindowTest, ClearScreenHidesTheResultsAndRedrawsTheTriangle) {
  Panmixia w;
  w.Ok("0.5", "0");
  QTest::mouseClick(w.app.Find<QPushButton>("cmd_clear"), Qt::LeftButton);
  EXPECT_FALSE(w.values->isVisible());
  // After Clear the blue point and the joining line are gone, but the grey parabola and black base
  // are back.
  EXPECT_FALSE(ColourNear(*w.triangle, 0.5, 0.5, QColor(0, 0, 255), 3));
  EXPECT_FALSE(ColourNear(*w.triangle, 0.5, 0.75, QColor(0, 0, 0), 3));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(100, 100, 100), 1));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.25, 1, QColor(0, 0, 0), 1));
  EXPECT_EQ(QApplication::focusWidget(), w.d);
}

TEST(PanmixiaWindowTest, ActivationRedrawsTheTriangleAndFocusesPAA) {
  Panmixia w;
  // The surface is wiped and focus moved to h. Leaving for another window and returning must
  // redraw the triangle and focus d.
  w.triangle->ClearSurface();
  w.h->setFocus();
  w.app.Trigger("mnu_chi");
  w.app.Trigger("mnu_autosomic");
  EXPECT_EQ(QApplication::focusWidget(), w.d);
  EXPECT_TRUE(ColourNear(*w.triangle, 0.25, 1, QColor(0, 0, 0), 1));
}

TEST(PanmixiaWindowTest, PointerReadOutAndPicture) {
  Panmixia w;
  QTest::mouseMove(w.triangle, Pixel(*w.triangle, 0.25, 0.5));
  const QStringList parts = w.triangle->toolTip().split(QLatin1Char(' '));
  ASSERT_EQ(parts.size(), 2);
  // Pixel rounding allows 0.01 on x; the second number is 1 - x, so the two still sum to 1.
  EXPECT_NEAR(parts[0].toDouble(), 0.25, 0.01);
  EXPECT_NEAR(parts[0].toDouble() + parts[1].toDouble(), 1, 1e-6);

  const QString path = w.app.TempPath("triangle.bmp");
  w.app.io.save_answers.push_back(path);
  QTest::mouseClick(w.app.Find<QPushButton>("cmd_save_picture"), Qt::LeftButton);
  ASSERT_EQ(w.app.io.save_requests.size(), 1u);
  // The save dialog gets the picture filter and a title naming the window.
  EXPECT_EQ(w.app.io.save_requests[0].filter, kPictureFilter);
  EXPECT_EQ(w.app.io.save_requests[0].title, "Save (Panmixia)");
  // A bitmap file starts with "BM".
  EXPECT_TRUE(AppHarness::ReadFile(path).startsWith("BM"));
}

}  // namespace
}  // namespace maravel
