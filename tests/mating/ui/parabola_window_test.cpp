#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "mating/ui/plot_pixels.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

struct Parabola {
  AppHarness app;
  PlotWidget* triangle;
  PlotWidget* anim;
  PlotWidget* key;

  Parabola() {
    app.Trigger("mnu_parabola");
    triangle = app.Find<PlotWidget>("pct_triangle");
    anim = app.Find<PlotWidget>("pct_anim");
    key = app.Find<PlotWidget>("pct_aux1");
  }
  void Click(const char* name) { QTest::mouseClick(app.Find<QPushButton>(name), Qt::LeftButton); }
  void Press(double x, double y) { emit anim->MouseDown(Qt::LeftButton, x, y); }
};

TEST(ParabolaWindowTest, OpensWithTheStaticDrawingsAndTheInteractiveSurfaceHidden) {
  Parabola w;
  QWidget* form = w.app.Find<QWidget>("frm_parabola");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "De Finetti's Parabola");
  ASSERT_TRUE(w.triangle && w.anim && w.key);
  EXPECT_EQ(w.app.Find<QLabel>("Label1")->text(),
            "Click interact and then anywhere inside the triangle");
  EXPECT_FALSE(w.anim->isVisible());
  EXPECT_EQ(w.anim->geometry(), w.triangle->geometry());
  auto* save = w.app.Find<QPushButton>("cmd_savepic");
  EXPECT_EQ(save->text(), "Save picture");
  EXPECT_EQ(save->toolTip(), "Save the current picture in bitmap format file");
  EXPECT_EQ(HelpTopic(save), 6);
  EXPECT_TRUE(ColourNear(*w.triangle, 0.25, 1, QColor(0, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.triangle, 0.5, 0.5, QColor(100, 100, 100), 1));
  // The key's coloured distances from its example point.
  EXPECT_TRUE(ColourNear(*w.key, 0.5, 0.8, QColor(255, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.key, 0.3, 0.65, QColor(0, 255, 0), 1));
  EXPECT_TRUE(ColourNear(*w.key, 0.7, 0.65, QColor(0, 0, 255), 1));
}

// "Copy data": the Hardy-Weinberg compositions of the static triangle, and
// the composition of the last press inside the interactive one. The key is a
// figure with no data.
TEST(ParabolaWindowTest, CopyDataGivesTheParabolaAndTheLastPress) {
  Parabola w;
  const CsvRecords parabola = ParsePlotData(w.triangle->Data());
  ASSERT_EQ(parabola.size(), 1002u);
  EXPECT_EQ(parabola[0], (std::vector<std::string>{"p", "P(AA)", "P(Aa)", "P(aa)"}));
  EXPECT_EQ(parabola[1], (std::vector<std::string>{"0", "0", "0", "1"}));
  EXPECT_EQ(parabola[501], (std::vector<std::string>{"0.5", "0.25", "0.5", "0.25"}));
  EXPECT_EQ(parabola[1001], (std::vector<std::string>{"1", "1", "0", "0"}));
  EXPECT_EQ(w.key->Data(), "");
  EXPECT_EQ(w.anim->Data(), "");
  w.Click("cmd_show");
  w.Press(0.5, 0.5);
  EXPECT_EQ(ParsePlotData(w.anim->Data()),
            (CsvRecords{{"p", "P(AA)", "P(Aa)", "P(aa)"}, {"0.5", "0.25", "0.5", "0.25"}}));
  // Outside the triangle nothing is drawn, so there is nothing to copy.
  w.Press(0.1, 0.2);
  EXPECT_EQ(w.anim->Data(), "");
}

TEST(ParabolaWindowTest, SavePictureBeforeInteractWritesNothing) {
  Parabola w;
  const QString path = w.app.TempPath("before.bmp");
  w.app.io.save_answers.push_back(path);
  w.Click("cmd_savepic");
  EXPECT_EQ(w.app.io.save_requests.size(), 1u);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(w.app.io.messages.empty());
}

TEST(ParabolaWindowTest, InteractThenPressesDrawTheConstruction) {
  Parabola w;
  w.Click("cmd_show");
  EXPECT_TRUE(w.anim->isVisible());
  EXPECT_TRUE(ColourNear(*w.anim, 0.25, 1, QColor(0, 0, 0), 1));

  // A real press at about (0.5, 0.5): the vertical to the base and the horizontal
  // distances to the sides.
  QTest::mousePress(w.anim, Qt::LeftButton, {}, Pixel(*w.anim, 0.5, 0.5));
  EXPECT_TRUE(ColourNear(*w.anim, 0.5, 0.75, QColor(0, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.anim, 0.4, 0.5, QColor(0, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.anim, 0.6, 0.5, QColor(0, 0, 0), 1));
  // The measuring line for p under the base.
  EXPECT_TRUE(ColourNear(*w.anim, 0.4, 1.02, QColor(0, 0, 0), 1));

  // The next press replaces it; a press on the base draws no vertical.
  w.Press(0.5, 1);
  EXPECT_FALSE(ColourNear(*w.anim, 0.5, 0.75, QColor(0, 0, 0), 2));
  EXPECT_TRUE(ColourNear(*w.anim, 0.5, 1.02, QColor(0, 0, 0), 1));

  w.Press(0.5, 0);  // the apex: all heterozygotes
  EXPECT_TRUE(ColourNear(*w.anim, 0.5, 0.5, QColor(0, 0, 0), 1));

  // Outside the triangle only the triangle and parabola stay.
  w.Press(0.1, 0.2);
  EXPECT_FALSE(ColourNear(*w.anim, 0.5, 0.25, QColor(0, 0, 0), 2));
  EXPECT_FALSE(ColourNear(*w.anim, 0.4, 1.02, QColor(0, 0, 0), 2));
  EXPECT_TRUE(ColourNear(*w.anim, 0.25, 1, QColor(0, 0, 0), 1));
  EXPECT_TRUE(ColourNear(*w.anim, 0.5, 0.5, QColor(100, 100, 100), 1));

  const QString path = w.app.TempPath("parabola.bmp");
  w.app.io.save_answers.push_back(path);
  w.Press(0.5, 0.5);
  w.Click("cmd_savepic");
  const QImage saved = QImage::fromData(AppHarness::ReadFile(path));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), w.anim->size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            w.anim->LogicalImage().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace maravel
