/*
 * Drives the two-allele quantification window through the harness, which opens it from its menu
 * item. Typing P(AA) and P(Aa) key by key fills P(aa), p and q at once, while Ok checks the boxes
 * and marks the population as a black dot on the frequency chart. The tests compare the chart's
 * logical image before and after to show that refusals draw nothing. They find pixels through
 * Pixel and ColourNear in chart coordinates, and read "Copy data" back through the chart's Data.
 * Messages land in the harness's recorded list.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frequencies/quantification.h"
#include "mating/ui/plot_pixels.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

struct Quanti2 {
  AppHarness app;
  QLineEdit* d;
  QLineEdit* h;
  QLineEdit* r;
  QLineEdit* p;
  QLineEdit* q;
  QPushButton* ok;
  PlotWidget* chart;

  // Controls are found by object name, and a missing one stays null, which the first test asserts
  // against.
  Quanti2() {
    app.Trigger("quantitwo_mnu");
    d = app.Find<QLineEdit>("txt_d");
    h = app.Find<QLineEdit>("txt_h");
    r = app.Find<QLineEdit>("txt_r");
    p = app.Find<QLineEdit>("txt_p");
    q = app.Find<QLineEdit>("txt_q");
    ok = app.Find<QPushButton>("cmd_ok");
    chart = app.Find<PlotWidget>("pct_freqs");
  }
  // Clearing first and then typing with key clicks fires the boxes' edit handlers as a user would,
  // so the computed boxes update after each key.
  void Type(const char* dominant, const char* heterozygous) {
    d->clear();
    h->clear();
    QTest::keyClicks(d, QString::fromLatin1(dominant));
    QTest::keyClicks(h, QString::fromLatin1(heterozygous));
  }
};

TEST(Quanti2WindowTest, OpensWithItsControlsAndHelpTopics) {
  Quanti2 w;
  QWidget* form = w.app.Find<QWidget>("frm_quanti2");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Quantification: 2 Alleles");
  ASSERT_TRUE(w.d && w.h && w.r && w.p && w.q && w.ok && w.chart);
  EXPECT_TRUE(w.r->isReadOnly());
  EXPECT_TRUE(w.p->isReadOnly());
  EXPECT_TRUE(w.q->isReadOnly());
  EXPECT_FALSE(w.d->isReadOnly());
  EXPECT_EQ(w.ok->toolTip(), "Click here to plot the point");
  EXPECT_EQ(w.r->toolTip(), "Frequency of aa calculated automatically");
  const std::pair<QWidget*, int> topics[] = {{w.ok, 5}, {w.d, 1},  {w.h, 10},
                                             {w.r, 12}, {w.p, 13}, {w.q, 14}};
  for (const auto& [control, id] : topics) EXPECT_EQ(HelpTopic(control), id);
  // The curves are drawn when the window opens: the top of 2pq is green.
  EXPECT_TRUE(ColourNear(*w.chart, 0.5, 0.5, QColor(0, 255, 0), 1));
  EXPECT_FALSE(ColourNear(*w.chart, 0.5, 0.5, QColor(0, 0, 0), 1));
}

TEST(Quanti2WindowTest, TypingFillsTheComputedBoxes) {
  struct Case {
    const char *d, *h, *r, *p, *q;
  };
  const Case cases[] = {{"0.25", "0.5", "0.25", "0.5", "0.5"},
                        {"0.49", "0.42", "0.09", "0.7", "0.3"},
                        {"0.1", "", "0.9", "0.1", "0.9"}};
  Quanti2 w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    w.Type(c.d, c.h);
    EXPECT_EQ(w.r->text(), c.r);
    EXPECT_EQ(w.p->text(), c.p);
    EXPECT_EQ(w.q->text(), c.q);
  }
  EXPECT_TRUE(w.app.io.messages.empty());
}

TEST(Quanti2WindowTest, NumbersBeyondADoubleLeaveTheComputedBoxesEmptyAndMarkNothing) {
  struct Case {
    const char *d, *h, *message;
    bool d_refused;
  };
  // Every window refuses a number too large to be finite before its own checks.
  const Case cases[] = {
      {"1e400", "", "The number in \"P(AA)\" is too large. Please restart.", true},
      {"-1e309", "0.2", "The number in \"P(AA)\" is too large. Please restart.", true},
      {"0.1", "-1e309", "The number in \"P(Aa)\" is too large. Please restart.", false}};
  Quanti2 w;
  // The image taken before any case lets the end of the test check that none of the refused Oks
  // drew.
  const QImage before = w.chart->LogicalImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Typing a valid pair first fills the computed boxes, so their emptiness below comes from the
    // infinite input.
    w.Type("0.25", "0.5");
    w.Type(c.d, c.h);
    EXPECT_EQ(w.r->text(), "");
    EXPECT_EQ(w.p->text(), "");
    EXPECT_EQ(w.q->text(), "");
    const std::size_t told = w.app.io.messages.size();
    QTest::mouseClick(w.ok, Qt::LeftButton);
    ASSERT_EQ(w.app.io.messages.size(), told + 1);
    EXPECT_EQ(w.app.io.messages.back().text, c.message);
    // Only the box named in the message is emptied. A refused P(AA) leaves P(Aa) as typed, and a
    // refused P(Aa) leaves P(AA).
    EXPECT_EQ(w.d->text().isEmpty(), c.d_refused);
    EXPECT_EQ(w.h->text().isEmpty(), !c.d_refused || QString::fromLatin1(c.h).isEmpty());
  }
  EXPECT_EQ(w.chart->LogicalImage(), before);
}

TEST(Quanti2WindowTest, OkMarksThePointsAndTheyAccumulate) {
  Quanti2 w;
  w.Type("0.25", "0.5");
  QTest::mouseClick(w.ok, Qt::LeftButton);
  w.Type("0.49", "0.42");
  QTest::mouseClick(w.ok, Qt::LeftButton);
  EXPECT_TRUE(w.app.io.messages.empty());
  // Both on the green curve, now marked in black, each where the top scale
  // (1 at the left, 0 at the right) reads its p.
  EXPECT_EQ(w.chart->LogicalImage().pixelColor(Pixel(*w.chart, 0.5, 0.5)), QColor(0, 0, 0));
  // p = 0.7 and H = 0.42 put the second dot at (1 - 0.7, 1 - 0.42).
  EXPECT_EQ(w.chart->LogicalImage().pixelColor(Pixel(*w.chart, 0.3, 0.58)), QColor(0, 0, 0));
}

// "Copy data": the population marked last, as the boxes hold it.
TEST(Quanti2WindowTest, CopyDataGivesThePopulationMarkedLast) {
  Quanti2 w;
  EXPECT_EQ(w.chart->Data(), "");
  w.Type("0.25", "0.5");
  QTest::mouseClick(w.ok, Qt::LeftButton);
  w.Type("0.49", "0.42");
  QTest::mouseClick(w.ok, Qt::LeftButton);
  w.Type("2", "0");  // refused: nothing new is marked
  QTest::mouseClick(w.ok, Qt::LeftButton);
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  // Data holds the last accepted population as the boxes showed it: a header row, then one row of
  // values.
  EXPECT_EQ(ParsePlotData(w.chart->Data()), (CsvRecords{{"P(AA)", "P(Aa)", "P(aa)", "p", "q"},
                                                        {"0.49", "0.42", "0.09", "0.7", "0.3"}}));
}

TEST(Quanti2WindowTest, TheDotOfACommonAlleleStandsNearTheLeftOfTheTopScale) {
  Quanti2 w;
  w.Type("0.81", "0.18");
  EXPECT_EQ(w.p->text(), "0.9");
  QTest::mouseClick(w.ok, Qt::LeftButton);
  const QImage image = w.chart->LogicalImage();
  // p = 0.9 at height 0.18; its mirror image at 0.9 on the bottom scale stays unmarked.
  EXPECT_EQ(image.pixelColor(Pixel(*w.chart, 0.1, 0.82)), QColor(0, 0, 0));
  // The curve point at x = 0.9 stays green within one pixel, with no black within two.
  EXPECT_TRUE(ColourNear(*w.chart, 0.9, 0.82, QColor(0, 255, 0), 1));
  EXPECT_FALSE(ColourNear(*w.chart, 0.9, 0.82, QColor(0, 0, 0), 2));
}

TEST(Quanti2WindowTest, FrequenciesAboveOneAreRefusedAndTheInputsEmptied) {
  // The three pairs break the sum rule, the P(AA) rule and the P(Aa) rule in turn, and messages[i]
  // matches typed[i].
  const std::pair<const char*, const char*> typed[] = {{"0.6", "0.5"}, {"1.5", "0"}, {"0", "2"}};
  const char* messages[] = {"P(AA) + P(Aa) cannot be greater than 1. Please restart",
                            "P(AA) cannot be greater than 1. Please restart",
                            "P(Aa) cannot be greater than 1. Please restart"};
  Quanti2 w;
  const QImage before = w.chart->LogicalImage();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(messages[i]);
    w.Type(typed[i].first, typed[i].second);
    QTest::mouseClick(w.ok, Qt::LeftButton);
    ASSERT_EQ(w.app.io.messages.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(w.app.io.messages.back().text, messages[i]);
    EXPECT_EQ(w.app.io.messages.back().kind, MessageKind::Plain);
    EXPECT_EQ(w.app.io.messages.back().title, "Ostrel");
    // After each of these refusals both inputs are emptied, unlike the refusals of infinite
    // numbers.
    EXPECT_TRUE(w.d->text().isEmpty());
    EXPECT_TRUE(w.h->text().isEmpty());
  }
  EXPECT_EQ(w.chart->LogicalImage(), before);
}

TEST(Quanti2WindowTest, OkWithEmptyBoxesMarksPAtTheBase) {
  Quanti2 w;
  const QImage before = w.chart->LogicalImage();
  QTest::mouseClick(w.ok, Qt::LeftButton);
  EXPECT_TRUE(w.app.io.messages.empty());
  // The point (1, 1), p = 0 on the top scale: a dot three pixels wide on the
  // lower right corner.
  const QImage after = w.chart->LogicalImage();
  // With empty boxes, p and H read as 0, so the dot goes to (1 - 0, 1 - 0).
  const QPoint corner = Pixel(*w.chart, 1, 1);
  int changed = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      // Every pixel that changed must lie within three pixels of the corner on each axis, and at
      // least one must change.
      if (after.pixel(x, y) == before.pixel(x, y)) continue;
      ++changed;
      EXPECT_LE(std::abs(x - corner.x()), 3);
      EXPECT_LE(std::abs(y - corner.y()), 3);
    }
  }
  EXPECT_GT(changed, 0);
}

// "0,5" where decimals are written with a point would read as 0: the computed
// boxes stay empty while it stands, and "Ok" says how to type it.
TEST(Quanti2WindowTest, ADecimalCommaShowsNothingAndOkSaysHowToTypeIt) {
  Quanti2 w;
  const QImage before = w.chart->LogicalImage();
  // The comma in "0,5" keeps the computed boxes empty, even though "0.2" is valid.
  w.Type("0,5", "0.2");
  EXPECT_EQ(w.r->text(), "");
  EXPECT_EQ(w.p->text(), "");
  EXPECT_EQ(w.q->text(), "");
  QTest::mouseClick(w.ok, Qt::LeftButton);
  ASSERT_EQ(w.app.io.messages.size(), 1u);
  EXPECT_EQ(w.app.io.messages[0].text,
            "Please type decimals with a point in \"P(AA)\" (0.5, not 0,5).");
  // This refusal leaves "0,5" in its box, unlike the refusals of values above 1.
  EXPECT_EQ(w.d->text(), "0,5");
  EXPECT_EQ(w.chart->LogicalImage(), before);
  w.Type("0.5", "0.2");
  // Once typed with a point, r = 1 - 0.5 - 0.2 = 0.3 and p = 0.5 + 0.2/2 = 0.6.
  EXPECT_EQ(w.r->text(), "0.3");
  EXPECT_EQ(w.p->text(), "0.6");
}

}  // namespace
}  // namespace maravel
