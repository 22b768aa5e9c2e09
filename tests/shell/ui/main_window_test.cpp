/*
 * Tests of the main window's shell behaviour, driven through an AppHarness that builds the window
 * with its menus, splash and tool launcher. They check the menu bar's layout, captions and access
 * keys, how the bar fits narrow windows, how the splash closes, single-instance tool windows, how
 * F1 reaches help, Enter on buttons, Ctrl+W and Ctrl+F4, first focus and Tab coverage, and where
 * windows are placed in the MDI area. Many tests walk ToolCommands(), trigger each command by its
 * menu name and take the active subwindow's widget as the tool just opened. Every test except the
 * help-page table builds its own harness. Key and mouse input goes through QTest and is followed
 * by processEvents. Where a widget must really be gone, DeferredDelete events are flushed and a
 * QPointer is checked for null.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <map>
#include <set>

#include "plot/ui/plot_widget.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/tool_registry.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/press_everything.h"

namespace maravel {
namespace {

// One expected menu entry: its objectName and its visible caption. A caption of "-" marks a
// separator. In kExpectedMenu, a heading with an empty item list must be a bare action with no
// menu.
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

// Walks kExpectedMenu against the real bar in step. For a heading with items, the objectName is
// expected on its QMenu; for a bare heading, on the action itself.
TEST(MainWindowTest, MenuBarHasEveryItemInOrderWithItsCaption) {
  AppHarness app;
  EXPECT_EQ(app.window.objectName(), "mdi_main");
  EXPECT_EQ(app.window.windowTitle(), "Maravel");
  const QList<QAction*> headings = app.window.menuBar()->actions();
  // ASSERT rather than EXPECT, so the indexed loop below cannot read past the end of headings when
  // the bar has fewer entries than the table.
  ASSERT_EQ(headings.size(), static_cast<qsizetype>(kExpectedMenu.size()));
  for (std::size_t i = 0; i < kExpectedMenu.size(); ++i) {
    const auto& [heading, items] = kExpectedMenu[i];
    SCOPED_TRACE(heading.name);
    QAction* action = headings[static_cast<qsizetype>(i)];
    // Captions are compared through MenuCaption, so the test checks the text a user sees. fromUtf8
    // keeps the ellipsis characters in the table intact.
    EXPECT_EQ(MenuCaption(*action), QString::fromUtf8(heading.caption));
    QMenu* menu = action->menu();
    if (items.empty()) {
      EXPECT_EQ(menu, nullptr);
      EXPECT_EQ(action->objectName(), QString::fromLatin1(heading.name));
      continue;
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(heading.name));
    const QList<QAction*> entries = menu->actions();
    // As with the headings, the count must match before entries is indexed.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) {
      QAction* entry = entries[static_cast<qsizetype>(k)];
      EXPECT_EQ(entry->objectName(), QString::fromLatin1(items[k].name));
      // "-" is only the table's marker. The entry itself is checked with isSeparator, not by its
      // text.
      if (QString::fromLatin1(items[k].caption) == "-") {
        EXPECT_TRUE(entry->isSeparator()) << items[k].name;
      } else {
        EXPECT_EQ(MenuCaption(*entry), QString::fromUtf8(items[k].caption));
      }
    }
  }
}

// Run again with QT_SCALE_FACTOR=2: every heading shows on the bar of a main
// window as wide as a small laptop's screen, with no overflow button.
TEST(MenuBarTest, EveryHeadingShowsOnTheBarOfAWindow1366Wide) {
  // Sizes go 1366, then 1920, then back to 1366. This checks that shrinking after growing shrinks
  // the bar's font again, not only the first fit.
  AppHarness app;
  QMenuBar* bar = app.window.menuBar();
  // Joins the captions of headings the bar does not fully show. An empty string means every
  // heading is on the bar.
  const auto shown = [bar] {
    QStringList missing;
    for (QAction* heading : bar->actions()) {
      const QRect place = bar->actionGeometry(heading);
      // A heading counts as missing when it is hidden, has no geometry, or is not wholly inside
      // the bar's rectangle. In those cases it would be moved to the extension menu.
      if (!heading->isVisible() || place.isEmpty() || !bar->rect().contains(place)) {
        missing << MenuCaption(*heading);
      }
    }
    return missing.join(QStringLiteral(", ")).toStdString();
  };
  const QFont usual = QApplication::font(bar);
  for (const int width : {1366, 1920, 1366}) {
    SCOPED_TRACE(width);
    app.window.resize(width, 768);
    QApplication::processEvents();
    // The bar must span the whole window width. Otherwise a narrow bar could pass the checks below
    // for the wrong reason.
    ASSERT_EQ(bar->width(), width);
    EXPECT_EQ(shown(), "");
    // The overflow chevron may never have been created, so a null pointer counts as not shown.
    auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(overflow == nullptr || !overflow->isVisible());
    // The font gets smaller only as far as the bar needs, and never the menus'.
    const int size = QFontInfo(bar->font()).pixelSize();
    if (width == 1920) {
      EXPECT_EQ(size, QFontInfo(usual).pixelSize());
    } else {
      // size * 4 >= usual * 3 lets the bar's font shrink to no less than three quarters of the
      // usual pixel size. With a usual 16 px, 12 px passes (48 >= 48) and 11 px fails (44 < 48).
      EXPECT_GE(size * 4, QFontInfo(usual).pixelSize() * 3);
    }
    // Menus are children of the bar and would inherit a font set on it. So each menu's pixel size
    // must still equal the application font for its own class.
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
      EXPECT_EQ(QFontInfo(menu->font()).pixelSize(),
                QFontInfo(QApplication::font(menu)).pixelSize());
    }
  }
}

// The access key of an item (the character after a lone "&"), lower-cased.
QChar AccessKey(const QAction* action) {
  const QString text = action->text();
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// Every item of the bar and of each menu under it has a key no other item
// there has.
void ExpectKeyedApart(const QList<QAction*>& actions, const QString& where) {
  std::set<QChar> keys;
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    SCOPED_TRACE((where + " / " + action->text()).toStdString());
    const QChar key = AccessKey(action);
    EXPECT_TRUE(key.isLetterOrNumber());
    EXPECT_TRUE(keys.insert(key).second) << "taken twice";
    if (action->menu() != nullptr) ExpectKeyedApart(action->menu()->actions(), action->text());
  }
}

// Checks the keys once on the finished window, then again after new items and a new menu are
// added. Those additions must be given keys too, distinct from their siblings'.
TEST(MainWindowTest, EveryMenuAndItemHasAnAccessKeyOfItsOwnAddedLaterToo) {
  AppHarness app;
  QMenuBar* bar = app.window.menuBar();
  ExpectKeyedApart(bar->actions(), "bar");
  // Items and menus added once the window stands get theirs as they come.
  QMenu* help = app.Find<QMenu>("mnu_help");
  // These two captions repeat items the Help menu already has. Their keys must still differ from
  // those of the existing entries.
  help->addAction(QStringLiteral("Open lesson\u2026"));
  help->addAction(QStringLiteral("About Maravel"));
  QMenu* extra = bar->addMenu(QStringLiteral("Window"));
  extra->addAction(QStringLiteral("Tile"));
  extra->addAction(QStringLiteral("Tile && cascade"));
  ExpectKeyedApart(bar->actions(), "bar");
  EXPECT_EQ(MenuCaption(*extra->actions().back()), "Tile & cascade");
}

// Alt plus the heading's key must open the Drift menu as the active popup. The item's bare key,
// sent to that popup, must open the Coalescence tool.
TEST(MainWindowTest, AltAndTheKeysOfAHeadingAndItsItemOpenTheTool) {
  AppHarness app;
  // Alt mnemonics reach only the active window, so it is activated in both ways before any key is
  // sent.
  app.window.activateWindow();
  QApplication::setActiveWindow(&app.window);
  QMenu* drift = app.Find<QMenu>("mnu_drift");
  const QChar heading = AccessKey(drift->menuAction());
  const QChar item = AccessKey(app.Action("mnu_coalescence"));
  // keyClick takes a Latin-1 character below. Both keys must be letters for that mapping to hold.
  ASSERT_TRUE(heading.isLetter() && item.isLetter());
  QTest::keyClick(&app.window, heading.toLatin1(), Qt::AltModifier);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), drift);
  QTest::keyClick(drift, item.toLatin1());
  QApplication::processEvents();
  EXPECT_NE(app.Find<QWidget>("frm_coalesce"), nullptr);
}

// Checks four things: the Options menu, that Help is the last heading, that the bare Inbreeding
// heading acts as a command, and that it opens exactly one new subwindow.
TEST(MainWindowTest, OptionsHoldOnlyTheSeedAndInbreedingOpensItsWindow) {
  AppHarness app;
  auto* options = app.Find<QMenu>("mnu_options");
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->menuAction()->isEnabled());
  EXPECT_TRUE(app.Action("mnu_seed")->isEnabled());
  // The toolbar does not exist: its item cannot be reached.
  EXPECT_FALSE(app.Action("mnu_vtool")->isVisible());
  EXPECT_EQ(app.window.menuBar()->actions().back()->menu(), app.Find<QMenu>("mnu_help"));
  // Counted before triggering, so the check below needs exactly one more subwindow, not just the
  // form's presence.
  const int before = static_cast<int>(app.window.area().subWindowList().size());
  app.Trigger("mnu_inbreed");
  EXPECT_EQ(app.window.area().subWindowList().size(), before + 1);
  EXPECT_NE(app.Find<QWidget>("frm_inbreeding"), nullptr);
  EXPECT_TRUE(app.io.messages.empty());
}

// The splash frm_initial exists as soon as the harness is built, with a picture of a fixed pixel
// size. A key may delete the splash or only hide it, so either outcome passes.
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

// The splash closes only on keys that reach it. Keys typed in a tool that holds the focus must
// leave it open.
TEST(MainWindowTest, SplashClosesOnlyOnKeysItReceives) {
  AppHarness app;
  QPointer<QWidget> splash(app.Find<QWidget>("frm_initial"));
  ASSERT_FALSE(splash.isNull());
  // A tool window takes the focus; its keys leave the splash alone.
  auto* other = new QWidget();
  other->setObjectName("frm_other");
  // StrongFocus lets the plain widget take the keyboard focus, so the key below lands on it rather
  // than on the splash.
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

// launcher().Open is keyed by object name. While a window with that name lives, Open returns it
// and makes it the active subwindow without calling the factory again. After the window is closed
// and deleted, the factory runs again, so created goes from 1 to 2 and the "typed" property is
// gone.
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
  // A property stands in for what a user typed. It must survive a second Open and vanish with a
  // fresh window.
  first->setProperty("typed", 42);
  QWidget* again = app.window.launcher().Open("frm_probe", factory);
  EXPECT_EQ(first, again);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(again->property("typed").toInt(), 42);
  EXPECT_EQ(app.window.area().activeSubWindow()->widget(), first);

  QPointer<QWidget> closed(first);
  // The form's parent is its QMdiSubWindow. Closing that frame is what a window's close button
  // does.
  first->parentWidget()->close();
  QApplication::processEvents();
  // processEvents does not deliver deferred deletions posted by deleteLater. They are sent
  // explicitly so the QPointer can go null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  QWidget* fresh = app.window.launcher().Open("frm_probe", factory);
  EXPECT_EQ(created, 2);
  EXPECT_FALSE(fresh->property("typed").isValid());
}

// A control tagged with SetHelpTopic opens the HelpViewer named frm_help at that topic when F1 is
// pressed on it. The page must be a real one: it must not show the note from
// AMissingHelpPageShowsANoteInstead, and it must mention population.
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
  EXPECT_EQ(help->Topic(), 25);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->PageText().contains("no help page"));
  EXPECT_TRUE(help->PageText().contains("population", Qt::CaseInsensitive));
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

// Builds a form's help page path in the Qt resource tree. For example, "frm_chi" gives
// ":/resources/help/frm_chi.html".
QString PageOf(const char* form) {
  return QStringLiteral(":/resources/help/%1.html").arg(QString::fromLatin1(form));
}

// For every command, F1 on the form and then on its subwindow frame must show that form's own
// page. The viewer is closed after each press, and only one HelpViewer may exist at the end, so it
// must be reused, not created again. opened collects the forms the commands really open, and it
// must equal kToolPages exactly.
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
      EXPECT_EQ(help->Page(), page);
      EXPECT_TRUE(help->isVisible());
      help->close();
    }
  }
  EXPECT_EQ(opened, kToolPages);
  EXPECT_EQ(app.window.findChildren<HelpViewer*>().size(), 1);
}

// cmd_ok in frm_chi carries topic 5, so F1 there opens that topic's page rather than the form's. A
// label with topic 0 falls back to the form's page and reports topic 0. Escape in the viewer's
// text area hides the viewer. Contents shows the index, topic 0, in the same viewer.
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
  EXPECT_EQ(help->Topic(), 5);
  EXPECT_EQ(help->Page(), HelpPagePath(5));
  // A control without a topic stands on the window's background.
  QWidget* plain = nullptr;
  // Any label without a topic will do; the last one found is used.
  for (QWidget* w : form->findChildren<QLabel*>()) {
    if (HelpTopic(w) == 0) plain = w;
  }
  ASSERT_NE(plain, nullptr);
  QTest::keyClick(plain, Qt::Key_F1);
  EXPECT_EQ(help->Page(), PageOf("frm_chi"));
  EXPECT_EQ(help->Topic(), 0);
  // The key goes to rtx_help, the viewer's text area, because that is where the focus sits while a
  // page is being read.
  QTest::keyClick(help->findChild<QWidget*>("rtx_help"), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
  // Contents opens the index in the same viewer.
  app.Trigger("mnu_help_contents");
  EXPECT_EQ(app.window.findChildren<HelpViewer*>().size(), 1);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->Page(), HelpPagePath(0));
  EXPECT_TRUE(help->PageText().contains("Maravel help"));
}

// On the splash, F1 is just another key: it must close the splash and must not create the viewer.
TEST(MainWindowTest, F1OnTheSplashClosesItAsAnyKeyDoes) {
  AppHarness app;
  QPointer<QWidget> splash(app.Find<QWidget>("frm_initial"));
  ASSERT_FALSE(splash.isNull());
  QTest::keyClick(splash, Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_TRUE(splash.isNull() || !splash->isVisible());
  EXPECT_EQ(app.window.findChild<HelpViewer*>("frm_help"), nullptr);
}

// ToolHelpPagePath maps a companion form to the page of the tool it belongs to. A form with a page
// of its own maps to itself, as the last two rows check.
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

// Every enabled, visible push button in every tool is focused and pressed with Enter, and must
// emit clicked exactly once. Buttons captioned "Close" are skipped because pressing them ends the
// form. The final count over 60 shows the loop really covered many buttons.
TEST(MainWindowTest, EnterOnAFocusedButtonPressesItInEveryToolWindow) {
  AppHarness app;
  int pressed = 0;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    app.Trigger(name.toLatin1().constData());
    QPointer<QWidget> form(app.window.area().activeSubWindow()->widget());
    // Buttons are held through QPointer because a press may delete buttons or the whole form. The
    // loop stops once the form is gone.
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
      // The parity of pressed alternates the keys: even gives Return, odd gives keypad Enter with
      // KeypadModifier. The first button gets Return, the second Enter, and so on, so both keys
      // are used across the run.
      QTest::keyClick(b, pressed % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter,
                      pressed % 2 == 0 ? Qt::NoModifier : Qt::KeypadModifier);
      QApplication::processEvents();
      // A press may open a popup that would swallow the next key. Closing it keeps later presses
      // aimed at their buttons.
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      EXPECT_EQ(clicks, 1);
      // Disconnects the counter, whose lambda refers to clicks, a local of this iteration.
      QObject::disconnect(counter);
      ++pressed;
    }
    // Closing every subwindow before the next command keeps the next trigger's form the active
    // subwindow.
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) sub->close();
    QApplication::processEvents();
  }
  EXPECT_GT(pressed, 60);
}

// Ctrl+W and Ctrl+F4 close the tool window that holds the focus, whichever of
// its controls has it, and leave the main window and the other tools open:
// both keys, whatever the platform binds to a window's own "Close" (an X11
// desktop binds only Ctrl+W, this test's platform both; here, neither).
TEST(MainWindowTest, CtrlWAndCtrlF4CloseTheToolWindowFromAnyOfItsControls) {
  AppHarness app;
  app.Trigger("mnu_chi");
  QPointer<QWidget> other(app.Find<QWidget>("frm_chi"));
  int closed = 0;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    app.Trigger(name.toLatin1().constData());
    const QString form_name = app.window.area().activeSubWindow()->widget()->objectName();
    // frm_chi is the window that must stay open, so it is never closed here.
    if (form_name == QLatin1String("frm_chi")) continue;
    // What the focus may stand on: a box, a read-only box, a plot, a button,
    // and the window's own background.
    QStringList targets = {form_name};
    QWidget* form = app.window.area().activeSubWindow()->widget();
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
      // Visible boxes are put in front, so an editable box is among the first targets tried.
      if (box->isVisibleTo(form)) targets.prepend(box->objectName());
    }
    for (QWidget* w : form->findChildren<QWidget*>()) {
      const bool read_only =
          qobject_cast<QLineEdit*>(w) && static_cast<QLineEdit*>(w)->isReadOnly();
      if (w->isVisibleTo(form) && !w->objectName().isEmpty() &&
          (read_only || qobject_cast<PlotWidget*>(w) || qobject_cast<QPushButton*>(w))) {
        targets << w->objectName();
      }
    }
    // A read-only line edit matches both loops, so duplicates are dropped.
    targets.removeDuplicates();
    for (const QString& target : targets) {
      SCOPED_TRACE(target.toStdString());
      // Each target needs a fresh window, since the previous key closed it. Triggering again opens
      // a new instance.
      app.Trigger(name.toLatin1().constData());
      QMdiSubWindow* sub = app.window.area().activeSubWindow();
      // The subwindow's own actions, its Close among them, lose their shortcuts. The keys must
      // then close the tool through the window's own handling, whatever the platform binds.
      for (QAction* own : sub->actions()) own->setShortcuts({});
      QWidget* tool = sub->widget();
      QWidget* focus = target == form_name ? tool : tool->findChild<QWidget*>(target);
      ASSERT_NE(focus, nullptr);
      focus->setFocus();
      QPointer<QWidget> alive(tool);
      // The parity of closed alternates Ctrl+W (even) and Ctrl+F4 (odd) across targets.
      QTest::keyClick(focus, closed % 2 == 0 ? Qt::Key_W : Qt::Key_F4, Qt::ControlModifier);
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(alive.isNull());
      EXPECT_FALSE(other.isNull());
      ++closed;
    }
  }
  EXPECT_TRUE(app.window.isVisible());
  EXPECT_GT(closed, 100);
}

// Every tool window opens with the focus on the first box of its tab order;
// the two without a box, on what a keyboard user does there first: open a
// file, or uncover the interactive parabola.
TEST(MainWindowTest, EveryToolWindowOpensWithTheFocusOnItsFirstBox) {
  const std::map<QString, QString> first = {
      {"quantitwo_mnu", "txt_d"},
      {"mnu_chi", "txt_1"},
      {"mnu_autosomic", "txt_d"},
      {"mnu_xlinked", "txt_pf"},
      {"mnu_parabola", "cmd_show"},
      {"mnu_positive", "txt_d"},
      {"mnu_positiveWO", "txt_d"},
      {"mnu_negative", "txt_d"},
      {"mnu_assortative_forbidden", "txt_d"},
      {"mnu_assortative_sterile", "txt_d"},
      {"mnu_inbreed", "txt_p"},
      {"twoloci_mnu", "txt_link1"},
      {"mnu_magD", "txt_r"},
      {"mnu_drift2", "txt_population"},
      {"mnu_drift_soft", "txt_population"},
      {"mnu_driftmut", "txt_population"},
      {"mnu_driftmutsel", "txt_population"},
      {"mnu_markov", "txt_n"},
      {"mnu_coalescence", "txt_lineages"},
      {"mnu_htime", "txt_size"},
      {"mnu_general_sel", "txt_w1"},
      // The frequency-dependent model takes the fitness boxes out of the tab order.
      {"mnu_frequency_sel", "txt_d"},
      {"mnu_cmut", "txt_p"},
      {"mnu_twomut", "txt_p"},
      {"mnu_smut", "txt_ne"},
      {"mnu_muller", "txt_haploid"},
      {"mnu_contisland", "txt_continent"},
      {"mnu_twoisland", "txt_island1"},
      {"mnu_f", "txt_nloci"},
      {"mnu_geneflow", "txt_p1"},
      {"mnu_wahlund", "txt_p1"},
      {"mnu_mol", "cmd_ok_open_file"},
  };
  AppHarness app;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    app.Trigger(name.toLatin1().constData());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName().toStdString(), first.at(name).toStdString());
    EXPECT_TRUE(app.window.area().activeSubWindow()->widget()->isAncestorOf(focus));
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) sub->close();
    QApplication::processEvents();
  }
}

// The controls of `form` a mouse can use, as the keyboard reaches them: a
// spinner's arrows through the box it steps, and the circles of the mating
// matrix that a click marks.
QStringList MouseControls(QWidget* form) {
  QStringList names;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled()) continue;
    const bool arrow = qobject_cast<QToolButton*>(w) && qobject_cast<UpDown*>(w->parentWidget()) &&
                       w->focusPolicy() == Qt::NoFocus;
    const bool control = (qobject_cast<QAbstractButton*>(w) && !arrow) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w);
    const bool mark = form->objectName() == QLatin1String("frm_assort") &&
                      w->objectName().startsWith(QLatin1String("sha_assortcircle(")) &&
                      w->objectName() != QLatin1String("sha_assortcircle(0)");
    if (control || mark) names << w->objectName();
  }
  return names;
}

// Each form must lead Tab round a full cycle that reaches every control MouseControls lists. This
// is checked on the form as opened, and on the first visit to a form also after it has been filled
// and run. The run is pressed twice, and the windows it opens are checked too.
TEST(MainWindowTest, TabReachesEveryControlAMouseCanUse) {
  AppHarness app;
  std::set<QString> seen;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    // open_answers is set to four copies of one aligned FASTA path from the test data before every
    // trigger. Tools that open files while being run then have data to work on.
    app.io.open_answers.assign(4, QStringLiteral(MARAVEL_TEST_DATA "/molecular/aligned.fas"));
    app.Trigger(name.toLatin1().constData());
    QWidget* tool = app.window.area().activeSubWindow()->widget();
    // As opened, and with what a run shows and opens.
    std::vector<QPointer<QWidget>> forms = {tool};
    // insert(...).second is true only the first time a form name appears. The costly run happens
    // once per form, even when several commands open the same form.
    if (seen.insert(tool->objectName()).second) {
      FillRunnableInputs(name, tool);
      PressEverything(tool, true);
      PressEverything(tool, true);
      for (QMdiSubWindow* sub : app.window.area().subWindowList())
        forms.emplace_back(sub->widget());
    }
    for (const QPointer<QWidget>& form : forms) {
      // The splash is no tool, and a key closes it, so it is not tabbed through.
      if (form.isNull() || form->objectName() == QLatin1String("frm_initial")) continue;
      SCOPED_TRACE(form->objectName().toStdString());
      // The form's subwindow is activated first, because the focus cannot move into a window that
      // is not active.
      app.window.area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
      form->setFocus();
      QTest::keyClick(form, Qt::Key_Tab);
      QWidget* start = QApplication::focusWidget();
      ASSERT_NE(start, nullptr);
      std::set<QString> reached;
      // Round the window once: a table takes Tab from cell to cell first.
      bool left = false;
      for (int i = 0; i < 1000; ++i) {
        QWidget* focus = QApplication::focusWidget();
        reached.insert(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        left = left || QApplication::focusWidget() != start;
        if (left && QApplication::focusWidget() == start) break;
      }
      // Tab comes round again: no control keeps it.
      EXPECT_EQ(QApplication::focusWidget(), start);
      QStringList missed;
      for (const QString& control : MouseControls(form)) {
        // The frequency-dependent model takes the fitness boxes out of the tab order.
        const bool out = name == QLatin1String("mnu_frequency_sel") &&
                         control.startsWith(QLatin1String("txt_w"));
        if (reached.count(control) == 0 && !out) missed << control;
      }
      EXPECT_EQ(missed.join(QStringLiteral(", ")).toStdString(), "");
    }
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) sub->close();
    QApplication::processEvents();
  }
}

// A disabled button must ignore Return, and a check box must not toggle on Return. No click is
// counted and the box stays unchecked.
TEST(MainWindowTest, EnterLeavesDisabledButtonsAndCheckBoxesAlone) {
  AppHarness app;
  auto* tool = new QWidget();
  tool->setObjectName("frm_probe");
  auto* off = new QPushButton("Off", tool);
  off->setEnabled(false);
  auto* check = new QCheckBox("Link points", tool);
  // Moving the check box keeps it from lying over the button.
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

// In a 1000x700 window, each tool opened and left open must lie wholly inside the viewport when it
// fits, or start at the viewport's left or top edge when it does not. Then, in a 600x400 window,
// the drift tool sits at the origin and both scroll bars appear, so what lies beyond the edges can
// be reached.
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
    // For example, a window 400 wide in a viewport about 1000 wide must lie between view.left()
    // and view.right(). One wider than the view must start exactly at view.left().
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
  // The windows are closed before the shrink, so the drift tool opens alone and takes the area's
  // first place.
  app.window.resize(600, 400);
  app.Trigger("mnu_drift2");
  QApplication::processEvents();
  EXPECT_EQ(area.activeSubWindow()->pos(), QPoint(0, 0));
  EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area.verticalScrollBar()->isVisible());
}

// ShowHelp with a topic the test expects to have no page must still open the viewer, showing a
// note in place of the page.
TEST(MainWindowTest, AMissingHelpPageShowsANoteInstead) {
  AppHarness app;
  app.window.ShowHelp(9999);
  auto* help = app.window.findChild<HelpViewer*>("frm_help");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->PageText().contains("no help page"));
}

}  // namespace
}  // namespace maravel
