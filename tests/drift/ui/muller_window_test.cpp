#include "drift/ui/muller_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "plot/ui/plot_widget.h"
#include "support/app_harness.h"

namespace maravel {
namespace {

class MullerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.state.random().SetFixedSeed(23);
    app.Trigger("mnu_muller");
    window = app.Find<MullerWindow>("frm_muller");
    ASSERT_NE(window, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  QComboBox* Pick() { return app.Find<QComboBox>("cmb_pick"); }
  void Ok() { Button("cmd_ok")->click(); }
  void Choose(const QString& item) {
    const int index = Pick()->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    Pick()->setCurrentIndex(index);
    emit Pick()->activated(index);
  }
  // Rows of the plot holding bar colour.
  int BarRows() {
    const QImage image = app.Find<PlotWidget>("pct_muller")->LogicalImage();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == QColor(100, 50, 100)) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  }

  AppHarness app;
  MullerWindow* window = nullptr;
};

TEST_F(MullerWindowTest, OpensWithTheDefaultsAndNoPickList) {
  EXPECT_EQ(window->windowTitle(), "Muller's Ratchet");
  EXPECT_EQ(Box("txt_haploid")->text(), "20");
  EXPECT_EQ(Box("txt_loci")->text(), "10");
  EXPECT_EQ(Box("txt_s")->text(), "0.01");
  EXPECT_EQ(Box("txt_m")->text(), "0.06");
  EXPECT_EQ(Box("txt_generation")->text(), "200");
  EXPECT_EQ(app.Find<QLabel>("Label4")->text(), "Selection coefficient ");
  EXPECT_EQ(Button("cmd_ok")->toolTip(), "Click here to start");
  EXPECT_TRUE(app.Find<QLabel>("lbl_pick")->isHidden());
  EXPECT_TRUE(Pick()->isHidden());
  EXPECT_EQ(Pick()->placeholderText(), "Pick a generation");
  EXPECT_EQ(app.Find<PlotWidget>("pct_muller")->font().pointSizeF(), 8.25);
  // "Clear fields" does nothing.
  Button("cmd_clear")->click();
  EXPECT_EQ(Box("txt_haploid")->text(), "20");
  // The spinner steps the generations by 10 within 0 .. 550.
  app.Find<QToolButton>("UpDown1_up")->click();
  EXPECT_EQ(Box("txt_generation")->text(), "210");
  Box("txt_generation")->setText("545");
  app.Find<QToolButton>("UpDown1_up")->click();
  EXPECT_EQ(Box("txt_generation")->text(), "550");
  Box("txt_generation")->setText("5");
  app.Find<QToolButton>("UpDown1_down")->click();
  EXPECT_EQ(Box("txt_generation")->text(), "0");
}

TEST_F(MullerWindowTest, RunFillsThePickListWhichRedrawsAGeneration) {
  Ok();
  EXPECT_TRUE(app.io.messages.empty());
  EXPECT_EQ(window->lastRun().generations, 200);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->maximum(), 200);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->value(), 200);
  EXPECT_TRUE(app.Find<QLabel>("lbl_pick")->isVisible());
  ASSERT_TRUE(Pick()->isVisible());
  ASSERT_EQ(Pick()->count(), 11);
  EXPECT_EQ(Pick()->itemText(0), "0");
  EXPECT_EQ(Pick()->itemText(10), "200");
  EXPECT_EQ(Pick()->currentIndex(), -1);
  // Twenty chromosomes of ten loci: the bars of generation 199 reach up to
  // the share of the fullest class.
  EXPECT_GT(BarRows(), 10);

  // Generation 0 has no counts: only flat bars on the base line.
  Choose("0");
  EXPECT_GE(BarRows(), 1);
  EXPECT_LE(BarRows(), 2);
  Choose("100");
  EXPECT_GT(BarRows(), 10);

  Ok();
  EXPECT_EQ(Pick()->count(), 22);
}

TEST_F(MullerWindowTest, ItemsOfALongerEarlierRunAreTold) {
  Ok();
  Box("txt_generation")->setText("100");
  Ok();
  ASSERT_EQ(Pick()->count(), 17);
  Pick()->setCurrentIndex(10);
  emit Pick()->activated(10);  // "200" of the first run
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "The last run has only 100 generations.");
  EXPECT_EQ(BarRows(), 0);
}

TEST_F(MullerWindowTest, RefusedInputsKeepTheLastRun) {
  Ok();
  const RatchetResult before = window->lastRun();
  Box("txt_haploid")->setText("0");
  Box("txt_s")->setText("1.5");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 2u);
  EXPECT_EQ(app.io.messages[0].text, kRatchetSizeMessage);
  EXPECT_EQ(app.io.messages[1].text, kRatchetSelectionMessage);
  EXPECT_EQ(app.io.messages[1].kind, MessageKind::Warning);
  EXPECT_EQ(Box("txt_haploid")->text(), "");
  EXPECT_EQ(Box("txt_s")->text(), "");
  EXPECT_TRUE(Box("txt_s")->hasFocus());
  EXPECT_EQ(window->lastRun().histogram, before.histogram);
  EXPECT_EQ(Pick()->count(), 11);

  // Too many chromosome-loci: both boxes keep their text.
  Box("txt_haploid")->setText("30000");
  Box("txt_s")->setText("0.01");
  Box("txt_loci")->setText("30000");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 3u);
  EXPECT_EQ(app.io.messages[2].text, kRatchetCellsMessage);
  EXPECT_EQ(Box("txt_haploid")->text(), "30000");
  EXPECT_TRUE(Box("txt_haploid")->hasFocus());
  EXPECT_GT(BarRows(), 0);
}

}  // namespace
}  // namespace maravel
