#include "drift/ui/muller_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <tuple>

#include "drift/muller_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "support/app_harness.h"
#include "support/csv_check.h"
#include "support/reference_plot.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

class MullerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.state.random().SetFixedSeed(23);
    app.Trigger("mnu_muller");
    window = app.Find<QWidget>("frm_muller");
    presenter = PresenterOf<MullerPresenter>(window);
    ASSERT_NE(presenter, nullptr);
    ASSERT_NE(window, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  QComboBox* Pick() { return app.Find<QComboBox>("cmb_pick"); }
  void Ok() {
    Button("cmd_ok")->click();
    ASSERT_TRUE(WaitForRun(window));
  }
  // A run of a lethal crowd with room for its generations, not for placing
  // nine mutations in ten chromosomes every generation: its work stops it.
  void RunStoppedByItsWork() {
    presenter->SetWorkBudget(RatchetGenerationWork(2000, 1).Units() * 120);
    Box("txt_haploid")->setText("2000");
    Box("txt_loci")->setText("1");
    Box("txt_s")->setText("1");
    Box("txt_m")->setText("0.9");
    Box("txt_generation")->setText("100");
    Ok();
  }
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

  // Rows the bar of a class holding every chromosome would fill.
  double BarHeightForAll() {
    return app.Find<PlotWidget>("pct_muller")->LogicalImage().height() / 1.1;
  }

  AppHarness app;
  QWidget* window = nullptr;
  MullerPresenter* presenter = nullptr;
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
  EXPECT_EQ(presenter->LastRun().generations, 200);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->maximum(), 200);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->value(), 200);
  EXPECT_TRUE(app.Find<QLabel>("lbl_pick")->isVisible());
  ASSERT_TRUE(Pick()->isVisible());
  ASSERT_EQ(Pick()->count(), 11);
  EXPECT_EQ(Pick()->itemText(0), "0");
  EXPECT_EQ(Pick()->itemText(10), "200");
  // The list names the generation drawn.
  EXPECT_EQ(Pick()->currentIndex(), 10);
  // Twenty chromosomes of ten loci: the bars of generation 200 reach up to
  // the share of the fullest class.
  EXPECT_GT(BarRows(), 10);

  // Generation 0 is the starting population: 19 of 20 chromosomes still
  // carry no mutation.
  Choose("0");
  EXPECT_GT(BarRows(), 0.9 * BarHeightForAll());
  Choose("100");
  EXPECT_GT(BarRows(), 10);

  Ok();
  EXPECT_EQ(Pick()->count(), 22);
  EXPECT_EQ(Pick()->currentIndex(), 21);
}

// "Copy data": the chromosomes of each load class at the generation drawn,
// which follows the pick list.
TEST_F(MullerWindowTest, CopyDataGivesTheLoadClassesOfTheGenerationDrawn) {
  PlotWidget* chart = app.Find<PlotWidget>("pct_muller");
  EXPECT_EQ(chart->Data(), "");
  Ok();
  const RatchetResult& result = presenter->LastRun();
  for (const int generation : {200, 0, 100}) {
    SCOPED_TRACE(generation);
    if (generation != 200) Choose(QString::number(generation));
    const CsvRecords rows = ParsePlotData(chart->Data());
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"gen.", "mutations", "chromosomes"}));
    int total = 0;
    for (int k = 0; k < 11; ++k) {
      const std::vector<std::string>& row = rows[static_cast<std::size_t>(k) + 1];
      EXPECT_EQ(row[0], std::to_string(generation));
      EXPECT_EQ(row[1], std::to_string(k));
      EXPECT_EQ(row[2], std::to_string(result.LoadHistogram(generation, k)));
      total += std::stoi(row[2]);
    }
    EXPECT_LE(total, 20);
    if (generation == 0) {
      EXPECT_EQ(rows[1][2], "19");
    }
  }
}

TEST_F(MullerWindowTest, OneGenerationShowsItsBarsAndThePickListEndsAtG) {
  Box("txt_generation")->setText("1");
  Ok();
  EXPECT_GT(BarRows(), 0.9 * BarHeightForAll());
  Box("txt_generation")->setText("45");
  Ok();
  QStringList items;
  for (int i = 0; i < Pick()->count(); ++i) items << Pick()->itemText(i);
  EXPECT_EQ(items, QStringList({"0", "1", "0", "20", "40", "45"}));
  EXPECT_EQ(Pick()->currentIndex(), 5);
  Choose("45");
  EXPECT_GT(BarRows(), 10);
}

TEST_F(MullerWindowTest, TheChartNamesItsGenerationClassesAndCounts) {
  Ok();
  // Black text above the bars, under them and left of them.
  const QImage image = app.Find<PlotWidget>("pct_muller")->LogicalImage();
  const auto dark_in = [&](int x0, int y0, int x1, int y1) {
    int dark = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() + c.green() + c.blue() < 200) ++dark;
      }
    }
    return dark;
  };
  // The user scale puts the bars' top at 1/22 of the height, their base at
  // 21/22 and their left edge at 1/13 of the width.
  const int w = image.width(), h = image.height();
  EXPECT_GT(dark_in(w / 13, 0, w, h / 22), 20);
  EXPECT_GT(dark_in(w / 13, h * 21 / 22 + 1, w, h), 20);
  EXPECT_GT(dark_in(0, 0, w / 13 - 1, h), 20);
}

TEST_F(MullerWindowTest, ItemsOfALongerEarlierRunAreTold) {
  Ok();
  Box("txt_generation")->setText("100");
  Ok();
  ASSERT_EQ(Pick()->count(), 17);
  Choose("40");
  const QImage shown = app.Find<PlotWidget>("pct_muller")->LogicalImage();
  Pick()->setCurrentIndex(10);
  emit Pick()->activated(10);  // "200" of the first run
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "The last run has only 100 generations.");
  // The chart keeps generation 40, and the list names it again.
  EXPECT_EQ(app.Find<PlotWidget>("pct_muller")->LogicalImage(), shown);
  EXPECT_EQ(Pick()->currentIndex(), 2);
}

TEST_F(MullerWindowTest, AChartOfChromosomesAllBeyondTenMutationsSaysSo) {
  // Dark pixels across the middle of the chart, where only the saying goes
  // (the bars' colour is lighter).
  const auto dark_middle = [&] {
    const QImage image = app.Find<PlotWidget>("pct_muller")->LogicalImage();
    int dark = 0;
    for (int y = image.height() * 3 / 10; y < image.height() * 7 / 10; ++y) {
      for (int x = image.width() / 13; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() + c.green() + c.blue() < 200) ++dark;
      }
    }
    return dark;
  };
  Ok();
  EXPECT_EQ(dark_middle(), 0);
  // Five mutations a chromosome each generation on 30 loci.
  Box("txt_loci")->setText("30");
  Box("txt_m")->setText("5");
  Box("txt_generation")->setText("20");
  Ok();
  EXPECT_GT(dark_middle(), 100);
  // Generation 0 still has chromosomes with 10 mutations or fewer.
  Choose("0");
  EXPECT_EQ(dark_middle(), 0);
}

TEST_F(MullerWindowTest, RefusedInputsKeepTheLastRun) {
  Ok();
  const RatchetResult before = presenter->LastRun();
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
  EXPECT_EQ(presenter->LastRun().histogram, before.histogram);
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

  // A lethal crowd too long to run is refused before it starts, naming the
  // generations to lower.
  Box("txt_haploid")->setText("32767");
  Box("txt_loci")->setText("1");
  Box("txt_s")->setText("1");
  Box("txt_m")->setText("0.9");
  Box("txt_generation")->setText("1525");
  Ok();
  ASSERT_EQ(app.io.messages.size(), 4u);
  EXPECT_EQ(app.io.messages[3].text.toStdString(),
            RatchetTooLongMessage(RatchetGenerationsWithin(32767, 1, 0.9)));
  EXPECT_EQ(Box("txt_generation")->text(), "1525");
  EXPECT_TRUE(Box("txt_generation")->hasFocus());
  EXPECT_EQ(presenter->LastRun().histogram, before.histogram);
}

TEST_F(MullerWindowTest, ARunStoppedByItsWorkChangesNothing) {
  Ok();
  const RatchetResult before = presenter->LastRun();
  const QImage bars = app.Find<PlotWidget>("pct_muller")->LogicalImage();
  RunStoppedByItsWork();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(
      app.io.messages[0].text.startsWith("This run would take too long and was stopped after "));
  EXPECT_TRUE(app.io.messages[0].text.endsWith(
      QStringLiteral(" of 100 generations. Please lower the number of generations below ") +
      app.io.messages[0].text.section(' ', 10, 10) + "."));
  EXPECT_EQ(presenter->LastRun().generations, 200);
  EXPECT_EQ(presenter->LastRun().histogram, before.histogram);
  EXPECT_EQ(app.Find<PlotWidget>("pct_muller")->LogicalImage(), bars);
  EXPECT_EQ(Pick()->count(), 11);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->maximum(), 200);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->value(), 200);
}

// As the first run of the window too: the bar shows what it showed before.
TEST_F(MullerWindowTest, AFirstRunStoppedByItsWorkLeavesTheProgressBarAsItWas) {
  auto* bar = app.Find<QProgressBar>("pgb_muller");
  const std::tuple<int, int, int, QString> before = {bar->minimum(), bar->maximum(), bar->value(),
                                                     bar->text()};
  RunStoppedByItsWork();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(std::tuple(bar->minimum(), bar->maximum(), bar->value(), bar->text()), before);
}

// Through the window a run gives the ratchet's numbers and bars run at once
// with the same seed; a stopped run leaves the last one, its bars, its pick
// list and its progress.
TEST_F(MullerWindowTest, ARunGivesTheRatchetRunAtOnceAndAStopKeepsTheLastOne) {
  app.state.random().SetFixedSeed(31);
  Ok();
  Random random;
  random.SetFixedSeed(31);
  RatchetParameters parameters;
  parameters.haploids = 20;
  parameters.loci = 10;
  parameters.s = 0.01;
  parameters.m = 0.06;
  parameters.generations = 200;
  const RatchetResult expected = RunRatchet(parameters, random);
  EXPECT_EQ(presenter->LastRun().histogram, expected.histogram);
  EXPECT_EQ(presenter->LastRun().placed, expected.placed);
  auto bars = ReferencePlot(*app.Find<PlotWidget>("pct_muller"));
  SetRatchetScale(*bars);
  DrawLoadBars(expected, 200, *bars);
  EXPECT_TRUE(app.Find<PlotWidget>("pct_muller")->LogicalImage() == bars->LogicalImage());

  const QImage shown = app.Find<PlotWidget>("pct_muller")->LogicalImage();
  Box("txt_haploid")->setText("2000");
  Box("txt_loci")->setText("2000");
  Box("txt_generation")->setText("500");
  Button("cmd_ok")->click();
  ASSERT_TRUE(RunInProgress(window));
  EXPECT_FALSE(Box("txt_haploid")->isEnabled());
  QTest::qWait(20);
  Button("cmd_stop")->click();
  EXPECT_EQ(app.io.MessageTexts(), QStringList{"Run stopped."});
  EXPECT_EQ(presenter->LastRun().histogram, expected.histogram);
  EXPECT_EQ(Pick()->count(), 11);
  EXPECT_TRUE(app.Find<PlotWidget>("pct_muller")->LogicalImage() == shown);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->maximum(), 200);
  EXPECT_EQ(app.Find<QProgressBar>("pgb_muller")->value(), 200);
}

// The teaching page says what the model does, and its figures are the
// model's: the family-size law, the mutation rate after rounding, generation
// 0 after the first mutations.
TEST(MullerHelpPageTest, SaysWhatTheModelDoes) {
  QFile page(QStringLiteral(":/resources/help/frm_muller.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  // Lines are wrapped anywhere: compare with single spaces.
  const QString text = QString::fromUtf8(page.readAll()).simplified();
  EXPECT_TRUE(text.contains(
      QStringLiteral("Generation 0 is the population after its first round of mutation.")));
  EXPECT_TRUE(text.contains(QStringLiteral(
      "leaves max(<i>X</i> &#8722; 1, 0) copies, <i>X</i> drawn from a Poisson distribution with "
      "mean 1")));
  // The shares of the family sizes quoted are those of the draws.
  const FamilySizeLaw law = RatchetFamilySizeLaw();
  const auto percent = [&](int k) {
    return QString::number(std::lround(
        100.0 * static_cast<double>(law.steps[static_cast<std::size_t>(k)]) / (1 << 24)));
  };
  EXPECT_TRUE(text.contains(QStringLiteral("(0 in %1% of the draws, 1 in %2%, 2 in %3%")
                                .arg(percent(0), percent(1), percent(2))));
  EXPECT_TRUE(text.contains(QStringLiteral("<i>U</i> = round(<i>mN</i>)/<i>N</i>")));
  // The defaults: one mutation a generation among 20, U = 0.05, s = 0.01.
  const double n0 = 20 * std::exp(-(std::nearbyint(0.06 * 20) / 20) / 0.01);
  EXPECT_TRUE(text.contains(QStringLiteral("<i>n</i><sub>0</sub> = 20 e<sup>&#8722;5</sup> "
                                           "&#8776; %1")
                                .arg(n0, 0, 'f', 2)));
  // What the earlier page said wrongly.
  EXPECT_FALSE(text.contains(QStringLiteral("all free of mutations")));
  EXPECT_FALSE(text.contains(QStringLiteral("Poisson with mean 1, at most 10")));
}

}  // namespace
}  // namespace maravel
