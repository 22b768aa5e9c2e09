#include "drifttheory/ui/coalesce_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "plot/ui/plot_widget.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"

namespace maravel {
namespace {

class CoalesceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.state.random().SetFixedSeed(29);
    app.Trigger("mnu_coalescence");
    window = app.Find<CoalesceWindow>("frm_coalesce");
    ASSERT_NE(window, nullptr);
  }
  QLineEdit* Box(const char* name) { return app.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return app.Find<QPushButton>(name); }
  QString Label(const char* name) { return app.Find<QLabel>(name)->text(); }
  PlotWidget* Plot(const char* name) { return app.Find<PlotWidget>(name); }
  void Ok() { Button("cmd_ok")->click(); }
  static bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
      }
    }
    return true;
  }

  AppHarness app;
  CoalesceWindow* window = nullptr;
};

TEST_F(CoalesceWindowTest, OpensWithItsBoxesButtonsAndEmptyResults) {
  EXPECT_EQ(window->windowTitle(), "Coalescence");
  EXPECT_EQ(Box("txt_lineages")->text(), "10");
  EXPECT_EQ(Box("txt_ne")->text(), "100");
  EXPECT_EQ(Box("txt_increments")->text(), "");
  EXPECT_EQ(Box("txt_gen")->text(), "100");
  EXPECT_TRUE(Box("txt_gen")->isReadOnly());
  EXPECT_EQ(Box("txt_gen")->toolTip(), "Number of generations to run");
  EXPECT_EQ(Label("Label1"), "Number of lineages sampled from population");
  EXPECT_EQ(Label("Label2"), "Time increments ");
  EXPECT_EQ(Label("Label3"), "Generations to run");
  EXPECT_EQ(Label("Label4"), "Effective population size (Ne)");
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
  EXPECT_EQ(Label("lbl_tmrca"), "");
  EXPECT_EQ(Label("lbl_mean"), "");
  EXPECT_EQ(Label("lbl_expected"), "");
  EXPECT_TRUE(Blank(Plot("pct_tree")->LogicalImage()));
  EXPECT_TRUE(Blank(Plot("pct_hist")->LogicalImage()));
  // The spinner is the way to change the generations.
  for (int i = 0; i < 1100; ++i) app.Find<QToolButton>("UpDown1_up")->click();
  EXPECT_EQ(Box("txt_gen")->text(), "10000");
}

TEST_F(CoalesceWindowTest, RunsDrawTheirGenealogyAndTallyTheTimes) {
  // Ne = 100 and ten copies: the ancestor is about 360 generations back, so
  // G = 100 mostly ends first.
  Ok();
  EXPECT_TRUE(app.io.messages.empty());
  ASSERT_EQ(window->Tally().runs.size(), 1u);
  const Genealogy& first = window->LastGenealogy();
  EXPECT_EQ(first.sample_size, 10);
  EXPECT_EQ(first.effective_size, 100);
  EXPECT_EQ(first.generation_limit, 100);
  EXPECT_EQ(Label("lbl_tmrca").toStdString(), TmrcaText(first));
  EXPECT_EQ(Label("lbl_remaining").toStdString(), RemainingText(first));
  EXPECT_EQ(Label("lbl_runs"), "1");
  EXPECT_EQ(Label("lbl_expected"), "360.0");
  EXPECT_FALSE(Blank(Plot("pct_tree")->LogicalImage()));
  EXPECT_FALSE(Blank(Plot("pct_hist")->LogicalImage()));

  // A small population reaches its ancestor within G.
  Box("txt_ne")->setText("5");
  Box("txt_lineages")->setText("5");
  Box("txt_increments")->setText("5");
  for (int r = 0; r < 9; ++r) Ok();
  EXPECT_TRUE(app.io.messages.empty());
  ASSERT_EQ(window->Tally().runs.size(), 10u);
  EXPECT_EQ(Label("lbl_runs"), "10");
  EXPECT_EQ(Label("lbl_expected"), "16.0");
  ASSERT_TRUE(window->LastGenealogy().tmrca.has_value());
  EXPECT_EQ(Label("lbl_tmrca").toStdString(), std::to_string(*window->LastGenealogy().tmrca));
  EXPECT_EQ(Label("lbl_remaining"), "");
  EXPECT_EQ(Label("lbl_mean").toStdString(), MeanTmrcaText(window->Tally()));
  EXPECT_FALSE(Label("lbl_mean").isEmpty());

  // Clear Screen: both plots and the tally.
  Button("cmd_clear")->click();
  EXPECT_TRUE(window->Tally().runs.empty());
  EXPECT_EQ(Label("lbl_runs"), "0");
  EXPECT_EQ(Label("lbl_mean"), "");
  EXPECT_EQ(Label("lbl_tmrca"), "");
  EXPECT_TRUE(Blank(Plot("pct_tree")->LogicalImage()));
  EXPECT_TRUE(Blank(Plot("pct_hist")->LogicalImage()));
  Ok();
  EXPECT_EQ(Label("lbl_runs"), "1");
}

TEST_F(CoalesceWindowTest, OutOfRangeInputsAreRefusedAndChangeNothing) {
  Ok();
  const QImage tree = Plot("pct_tree")->LogicalImage();
  struct Case {
    const char* box;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"txt_lineages", "1", kCoalescenceLineagesMessage},
      {"txt_lineages", "51", kCoalescenceLineagesMessage},
      {"txt_lineages", "2.5", kCoalescenceLineagesMessage},
      {"txt_lineages", "", kCoalescenceLineagesMessage},
      {"txt_ne", "0", kCoalescenceNeMessage},
      {"txt_ne", "10001", kCoalescenceNeMessage},
      {"txt_ne", "abc", kCoalescenceNeMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.box << " " << c.text);
    app.io.messages.clear();
    Box("txt_lineages")->setText("10");
    Box("txt_ne")->setText("100");
    Box("txt_increments")->setText("");
    Box(c.box)->setText(QString::fromLatin1(c.text));
    Ok();
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_EQ(app.io.messages[0].text, c.message);
    EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(Box(c.box)->text(), "");
    EXPECT_TRUE(Box(c.box)->hasFocus());
    EXPECT_EQ(window->Tally().runs.size(), 1u);
    EXPECT_EQ(Plot("pct_tree")->LogicalImage(), tree);
  }
}

TEST_F(CoalesceWindowTest, SavesTheTallyAsAReportAndBothPlotsAsOnePicture) {
  Button("cmd_save")->click();
  EXPECT_EQ(app.io.MessageTexts(), QStringList({"No data to save"}));
  app.io.messages.clear();

  Ok();
  Ok();
  const QString report = app.TempPath("coalescence.txt");
  app.io.save_answers = {report};
  Button("cmd_save")->click();
  const QByteArray bytes = AppHarness::ReadFile(report);
  EXPECT_EQ(bytes, QByteArray::fromStdString(CoalescenceReport(window->Tally(), '.')));
  EXPECT_TRUE(bytes.startsWith("Coalescence\r\nNumber of lineages sampled :  10 \r\n"));
  EXPECT_TRUE(bytes.contains("\r\nRuns :  2 \r\n"));

  const QString picture = app.TempPath("coalescence.bmp");
  app.io.save_answers = {picture};
  Button("cmd_picture")->click();
  EXPECT_TRUE(app.io.messages.empty());
  const QImage saved = QImage(picture).convertToFormat(QImage::Format_RGB32);
  PlotWidget* tree = Plot("pct_tree");
  PlotWidget* hist = Plot("pct_hist");
  const QRect both = tree->geometry().united(hist->geometry());
  ASSERT_EQ(saved.size(), both.size());
  const QPoint at = tree->geometry().topLeft() - both.topLeft();
  EXPECT_EQ(saved.copy(QRect(at, tree->size())),
            tree->LogicalImage().convertToFormat(QImage::Format_RGB32));
  const QPoint hist_at = hist->geometry().topLeft() - both.topLeft();
  EXPECT_EQ(saved.copy(QRect(hist_at, hist->size())),
            hist->LogicalImage().convertToFormat(QImage::Format_RGB32));
}

// The window's teaching page is named after the window and links only to
// pages that exist.
TEST(CoalesceHelpPageTest, NamedAfterTheWindowWithWorkingLinks) {
  QFile page(QStringLiteral(":/resources/help/frm_coalesce.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("<title>Coalescence - Maravel help</title>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"index.html\">Contents</a>")));
  int links = 0;
  const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
  for (auto it = href.globalMatch(html); it.hasNext();) {
    const QString target = it.next().captured(1);
    if (target.endsWith(QStringLiteral(".css"))) continue;
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/resources/help/") + target))
        << target.toStdString();
    ++links;
  }
  EXPECT_GE(links, 6);
}

}  // namespace
}  // namespace maravel
