#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <set>

#include "shell/ui/help_viewer.h"
#include "shell/ui/tool_registry.h"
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
    {{"mnu_options", "Options"},
     {{"mnu_seed", "Random numbers\u2026"}, {"mnu_vtool", "Show Toolbar"}}},
    {{"mnu_help", "Help"},
     {{"mnu_help_contents", "Contents"},
      {"mnu_help_lesson", "Open lesson\u2026"},
      {"mnu_help_about", "About Maravel"}}},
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
    EXPECT_EQ(action->text(), QString::fromUtf8(heading.caption));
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
        EXPECT_EQ(entry->text(), QString::fromUtf8(items[k].caption));
      }
    }
  }
}

TEST(MainWindowTest, OptionsHoldOnlyTheSeedAndInbreedingOpensItsWindow) {
  AppHarness app;
  auto* options = app.Find<QMenu>("mnu_options");
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->menuAction()->isEnabled());
  EXPECT_TRUE(app.Action("mnu_seed")->isEnabled());
  // The toolbar does not exist: its item cannot be reached.
  EXPECT_FALSE(app.Action("mnu_vtool")->isVisible());
  EXPECT_EQ(app.window.menuBar()->actions().back()->menu(), app.Find<QMenu>("mnu_help"));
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

// The tool windows with a teaching page of their own, as their menu items open them.
const std::set<QString> kToolPages = {"frm_quanti2",
                                      "frm_chi",
                                      "frm_panmixia",
                                      "frm_xlinked",
                                      "frm_parabola",
                                      "frm_inbreeding",
                                      "frm_assortP",
                                      "frm_assortN",
                                      "frm_assortD",
                                      "frm_assort",
                                      "frm_linkage1",
                                      "frm_magD",
                                      "frm_drift",
                                      "frm_markov",
                                      "frm_coalesce",
                                      "frm_htime",
                                      "frm_selection_general",
                                      "frm_mutation",
                                      "frm_twomut",
                                      "frm_freqmut",
                                      "frm_muller",
                                      "frm_contisland",
                                      "frm_twoisland",
                                      "frm_fstat",
                                      "frm_wahlund",
                                      "frm_flow",
                                      "frm_mol"};

QString PageOf(const char* form) {
  return QStringLiteral(":/resources/help/%1.html").arg(QString::fromLatin1(form));
}

TEST(MainWindowTest, F1OnAToolWindowsBackgroundOpensItsPageInOneViewer) {
  AppHarness app;
  std::set<QString> opened;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    app.Trigger(name.toLatin1().constData());
    QMdiSubWindow* sub = app.window.area().activeSubWindow();
    ASSERT_NE(sub, nullptr);
    QWidget* form = sub->widget();
    const QString page = PageOf(form->objectName().toLatin1().constData());
    opened.insert(form->objectName());
    // The window's own background, and its frame when that has the focus.
    for (QWidget* target : {form, static_cast<QWidget*>(sub)}) {
      QTest::keyClick(target, Qt::Key_F1);
      auto* help = app.window.findChild<HelpViewer*>("frm_help");
      ASSERT_NE(help, nullptr);
      EXPECT_EQ(help->page(), page);
      EXPECT_TRUE(help->isVisible());
      help->close();
    }
  }
  EXPECT_EQ(opened, kToolPages);
  EXPECT_EQ(app.window.findChildren<HelpViewer*>().size(), 1);
}

TEST(MainWindowTest, F1PrefersTheControlsTopicAndTheViewerClosesWithEsc) {
  AppHarness app;
  app.Trigger("mnu_chi");
  auto* form = app.Find<QWidget>("frm_chi");
  auto* ok = app.Find<QWidget>("cmd_ok");
  ASSERT_NE(ok, nullptr);
  ASSERT_EQ(HelpTopic(ok), 5);
  QTest::keyClick(ok, Qt::Key_F1);
  auto* help = app.window.findChild<HelpViewer*>("frm_help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->topic(), 5);
  EXPECT_EQ(help->page(), HelpPagePath(5));
  // A control without a topic stands on the window's background.
  QWidget* plain = nullptr;
  for (QWidget* w : form->findChildren<QLabel*>()) {
    if (HelpTopic(w) == 0) plain = w;
  }
  ASSERT_NE(plain, nullptr);
  QTest::keyClick(plain, Qt::Key_F1);
  EXPECT_EQ(help->page(), PageOf("frm_chi"));
  EXPECT_EQ(help->topic(), 0);
  QTest::keyClick(help->findChild<QWidget*>("rtx_help"), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
  // Contents opens the index in the same viewer.
  app.Trigger("mnu_help_contents");
  EXPECT_EQ(app.window.findChildren<HelpViewer*>().size(), 1);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->page(), HelpPagePath(0));
  EXPECT_TRUE(help->pageText().contains("Maravel help"));
}

TEST(MainWindowTest, F1OnTheSplashClosesItAsAnyKeyDoes) {
  AppHarness app;
  QPointer<QWidget> splash(app.Find<QWidget>("frm_initial"));
  ASSERT_FALSE(splash.isNull());
  QTest::keyClick(splash, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_TRUE(splash.isNull() || !splash->isVisible());
  EXPECT_EQ(app.window.findChild<HelpViewer*>("frm_help"), nullptr);
}

TEST(HelpPagesTest, CompanionViewsShareTheirToolsPage) {
  const std::pair<const char*, const char*> cases[] = {
      {"frm_cart_selection", "frm_selection_general"},
      {"frm_deltaq", "frm_selection_general"},
      {"frm_mutequi", "frm_mutation"},
      {"frm_assortEqui", "frm_assort"},
      {"frm_assort_cartesian", "frm_assort"},
      {"frm_linkhisto", "frm_linkage1"},
      {"frm_mol2", "frm_mol"},
      {"frm_mol4", "frm_mol"},
      {"frm_drift", "frm_drift"},
      {"frm_assort", "frm_assort"},
  };
  for (const auto& [form, page] : cases) {
    SCOPED_TRACE(form);
    EXPECT_EQ(ToolHelpPagePath(QString::fromLatin1(form)), PageOf(page));
  }
}

TEST(MainWindowTest, EnterOnAFocusedButtonPressesItInEveryToolWindow) {
  AppHarness app;
  int pressed = 0;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    app.Trigger(name.toLatin1().constData());
    QPointer<QWidget> form(app.window.area().activeSubWindow()->widget());
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* b : form->findChildren<QPushButton*>()) buttons << b;
    for (const QPointer<QPushButton>& b : buttons) {
      if (form.isNull()) break;
      if (b.isNull() || !b->isEnabled() || !b->isVisibleTo(form)) continue;
      if (b->text() == QLatin1String("Close")) continue;
      SCOPED_TRACE(b->objectName().toStdString());
      int clicks = 0;
      const auto counter = QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
      b->setFocus();
      QTest::keyClick(b, pressed % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter,
                      pressed % 2 == 0 ? Qt::NoModifier : Qt::KeypadModifier);
      QApplication::processEvents();
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      EXPECT_EQ(clicks, 1);
      QObject::disconnect(counter);
      ++pressed;
    }
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) sub->close();
    QApplication::processEvents();
  }
  EXPECT_GT(pressed, 60);
}

TEST(MainWindowTest, EnterLeavesDisabledButtonsAndCheckBoxesAlone) {
  AppHarness app;
  auto* tool = new QWidget();
  tool->setObjectName("frm_probe");
  auto* off = new QPushButton("Off", tool);
  off->setEnabled(false);
  auto* check = new QCheckBox("Link points", tool);
  check->move(0, 40);
  app.window.launcher().Open("frm_probe", [tool] { return tool; });
  int clicks = 0;
  QObject::connect(off, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  QTest::keyClick(off, Qt::Key_Return);
  check->setFocus();
  QTest::keyClick(check, Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(check->isChecked());
}

TEST(MainWindowTest, ToolWindowsOpenInViewAndTheAreaScrollsToWhatReachesBeyond) {
  AppHarness app;
  app.window.resize(1000, 700);
  QApplication::processEvents();
  QMdiArea& area = app.window.area();
  const QRect view = area.viewport()->rect();
  // Opened one after another and left open, the windows crowd the area.
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    app.Trigger(name.toLatin1().constData());
    const QRect place = area.activeSubWindow()->geometry();
    if (place.width() <= view.width()) {
      EXPECT_GE(place.left(), view.left());
      EXPECT_LE(place.right(), view.right());
    } else {
      EXPECT_EQ(place.left(), view.left());
    }
    if (place.height() <= view.height()) {
      EXPECT_GE(place.top(), view.top());
      EXPECT_LE(place.bottom(), view.bottom());
    } else {
      EXPECT_EQ(place.top(), view.top());
    }
  }
  // In a small area the drift window reaches beyond both edges.
  for (QMdiSubWindow* sub : area.subWindowList()) sub->close();
  app.window.resize(600, 400);
  app.Trigger("mnu_drift2");
  QApplication::processEvents();
  EXPECT_EQ(area.activeSubWindow()->pos(), QPoint(0, 0));
  EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area.verticalScrollBar()->isVisible());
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
