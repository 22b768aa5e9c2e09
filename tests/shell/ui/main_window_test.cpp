#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/ui/help_viewer.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"

namespace maravel {
namespace {

struct Expected {
  const char* name;
  const char* caption;
};

// The menu bar as a user sees it, heading by heading; "-" is a separator.
const std::vector<std::pair<Expected, std::vector<Expected>>> kExpectedMenu = {
    {{"freqs_mnu", "Allele and Genotype Frequencies"},
     {{"quantitwo_mnu", "Quantifying: 2 Alleles"},
      {"mnu_chi", "Chi-square calculation: 2 Alleles"}}},
    {{"mnu_assortative", "Panmixia and Assortative matings"},
     {{"mnu_autosomic", "Autosomal"},
      {"mnu_xlinked", "X-linked"},
      {"mnu_parabola", "De Finetti's Parabola"},
      {"sep1", "-"},
      {"mnu_positive", "Positive w/ dominance"},
      {"mnu_positiveWO", "Positive w/o dominance"},
      {"mnu_negative", "Negative (Dissassortative matings)"},
      {"mnu_assortative_forbidden", "Forbidden"},
      {"mnu_assortative_sterile", "Sterile"}}},
    {{"linkage_mnu", "Linkage Disequilibrium"},
     {{"twoloci_mnu", "Linkage: 2 loci, 4 alleles"}, {"mnu_magD", "Magnitude of D"}}},
    {{"mnu_drift", "Drift"},
     {{"mnu_drift2", "Drift"},
      {"mnu_drift_soft", "Drift + \" Soft\" Selection"},
      {"mnu_driftmut", "Drift + Mutation"},
      {"mnu_driftmutsel", "Drift + Mutation + \"Soft\" Selection"},
      {"sep2", "-"},
      {"mnu_markov", "Markov Process"},
      {"mnu_coalescence", "Coalescence"}}},
    {{"mnu_selection", "Selection"},
     {{"mnu_general_sel", "General Model"}, {"mnu_frequency_sel", "Frequency dep. Selection"}}},
    {{"mnu_mutation", "Mutation"},
     {{"mnu_cmut", "Irreversible Mutation"},
      {"mnu_twomut", "Two way mutation"},
      {"mnu_smut", "Neutral Mutation"}}},
    {{"mnu_flow", "Gene Flow and Subdivision"},
     {{"mnu_contisland", "Continent Island model of gene flow"},
      {"mnu_twoisland", "Island-island model of gene flow"},
      {"mnu_f", "F statistics"},
      {"mnu_wahlund", "Wahlund effect"},
      {"mnu_geneflow", "Gene Flow"}}},
    {{"mnu_inbreed", "Inbreeding"}, {}},
    {{"mnu_size", "Effective Population Size"}, {{"mnu_htime", "H decline over time"}}},
    {{"mnu_mol", "Molecular Popoulation Genetics"}, {}},
    {{"mnu_muller", "Muller's Ratchet"}, {}},
    {{"mnu_options", "Options"}, {{"mnu_vtool", "Show Toolbar"}}},
};

TEST(MainWindowTest, MenuBarHasEveryItemInOrderWithItsCaption) {
  AppHarness app;
  EXPECT_EQ(app.window.objectName(), "mdi_main");
  EXPECT_EQ(app.window.windowTitle(), "Maravel");
  const QList<QAction*> headings = app.window.menuBar()->actions();
  ASSERT_EQ(headings.size(), static_cast<qsizetype>(kExpectedMenu.size()));
  for (std::size_t i = 0; i < kExpectedMenu.size(); ++i) {
    const auto& [heading, items] = kExpectedMenu[i];
    SCOPED_TRACE(heading.name);
    QAction* action = headings[static_cast<qsizetype>(i)];
    EXPECT_EQ(action->text(), QString::fromLatin1(heading.caption));
    QMenu* menu = action->menu();
    if (items.empty()) {
      EXPECT_EQ(menu, nullptr);
      EXPECT_EQ(action->objectName(), QString::fromLatin1(heading.name));
      continue;
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(heading.name));
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) {
      QAction* entry = entries[static_cast<qsizetype>(k)];
      EXPECT_EQ(entry->objectName(), QString::fromLatin1(items[k].name));
      if (QString::fromLatin1(items[k].caption) == "-") {
        EXPECT_TRUE(entry->isSeparator()) << items[k].name;
      } else {
        EXPECT_EQ(entry->text(), QString::fromLatin1(items[k].caption));
      }
    }
  }
}

TEST(MainWindowTest, OptionsHeadingIsDisabledAndInbreedingOpensItsWindow) {
  AppHarness app;
  auto* options = app.Find<QMenu>("mnu_options");
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->menuAction()->isEnabled());
  EXPECT_TRUE(app.Action("mnu_vtool")->isChecked());
  const int before = static_cast<int>(app.window.area().subWindowList().size());
  app.Trigger("mnu_inbreed");
  EXPECT_EQ(app.window.area().subWindowList().size(), before + 1);
  EXPECT_NE(app.Find<QWidget>("frm_inbreeding"), nullptr);
  EXPECT_TRUE(app.io.messages.empty());
}

TEST(MainWindowTest, SplashShowsOurPictureAndClosesOnAKey) {
  AppHarness app;
  auto* splash = app.Find<QWidget>("frm_initial");
  ASSERT_NE(splash, nullptr);
  auto* picture = app.Find<QLabel>("Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().size(), QSize(373, 330));
  EXPECT_EQ(QCoreApplication::applicationName(), "Ostrel");
  QPointer<QWidget> alive(splash);
  QTest::keyClick(splash, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

TEST(MainWindowTest, SplashClosesOnlyOnKeysItReceives) {
  AppHarness app;
  QPointer<QWidget> splash(app.Find<QWidget>("frm_initial"));
  ASSERT_FALSE(splash.isNull());
  // A tool window takes the focus; its keys leave the splash alone.
  auto* other = new QWidget();
  other->setObjectName("frm_other");
  other->setFocusPolicy(Qt::StrongFocus);
  app.window.launcher().Open("frm_other", [other] { return other; });
  QTest::keyClick(other, Qt::Key_A);
  QApplication::processEvents();
  ASSERT_FALSE(splash.isNull());
  EXPECT_TRUE(splash->isVisible());
  // Clicking the splash gives it the focus again; then a key closes it.
  QTest::mouseClick(splash, Qt::LeftButton);
  QTest::keyClick(splash, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(splash.isNull() || !splash->isVisible());
}

TEST(MainWindowTest, AToolWindowIsASingleInstanceAndOpensFreshAfterClosing) {
  AppHarness app;
  int created = 0;
  auto factory = [&created] {
    ++created;
    auto* w = new QWidget();
    w->setObjectName("frm_probe");
    w->setWindowTitle("Probe");
    return w;
  };
  QWidget* first = app.window.launcher().Open("frm_probe", factory);
  first->setProperty("typed", 42);
  QWidget* again = app.window.launcher().Open("frm_probe", factory);
  EXPECT_EQ(first, again);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(again->property("typed").toInt(), 42);
  EXPECT_EQ(app.window.area().activeSubWindow()->widget(), first);

  QPointer<QWidget> closed(first);
  first->parentWidget()->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  QWidget* fresh = app.window.launcher().Open("frm_probe", factory);
  EXPECT_EQ(created, 2);
  EXPECT_FALSE(fresh->property("typed").isValid());
}

TEST(MainWindowTest, F1OnAControlOpensItsHelpPage) {
  AppHarness app;
  auto* tool = new QWidget();
  tool->setObjectName("frm_probe");
  auto* box = new QWidget(tool);
  box->setFocusPolicy(Qt::StrongFocus);
  SetHelpTopic(box, 25);
  app.window.launcher().Open("frm_probe", [tool] { return tool; });
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F1);
  auto* help = app.window.findChild<HelpViewer*>("frm_help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->topic(), 25);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->pageText().contains("no help page"));
  EXPECT_TRUE(help->pageText().contains("population", Qt::CaseInsensitive));
}

TEST(MainWindowTest, AMissingHelpPageShowsANoteInstead) {
  AppHarness app;
  app.window.ShowHelp(9999);
  auto* help = app.window.findChild<HelpViewer*>("frm_help");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->pageText().contains("no help page"));
}

}  // namespace
}  // namespace maravel
