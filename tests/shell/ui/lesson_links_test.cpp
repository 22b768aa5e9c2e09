// Window links: every "Try it" of every teaching page opens its tool with the
// experiment's numbers typed in, through the real program; a link that cannot
// be followed says why and changes nothing; a link never runs anything.

#include "shell/ui/lesson_links.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "shell/lesson_link.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/run_wait.h"

namespace maravel {

namespace {

// One link as the reader sees it: its target, its whole visible text, and the text of the block it
// sits in.
struct Anchor {
  QString href;
  QString text;
  // The paragraph or list item the link stands in.
  QString context;
};

// The links of the page the viewer shows, as the reader sees them, in order.
std::vector<Anchor> Anchors(const HelpViewer& help) {
  // Fragments next to each other that share a target are joined into one anchor, so a link with
  // "Try <b>it</b>" yields the single text "Try it".
  std::vector<Anchor> anchors;
  for (QTextBlock block = help.Browser().document()->begin(); block.isValid();
       block = block.next()) {
    // An anchor's text may come in several fragments (bold, a symbol).
    QString open;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      // Fragments outside any link get an empty href, which ends the current link.
      const QString href = format.isAnchor() ? format.anchorHref() : QString();
      if (!href.isEmpty() && href == open) {
        anchors.back().text += it.fragment().text();
      } else if (!href.isEmpty()) {
        // A new link records the whole block's text, which tests later search for the lesson's
        // instructions and quoted numbers.
        anchors.push_back({href, it.fragment().text(), block.text()});
      }
      // open is reset for each block, so a link cannot continue from the end of one block into the
      // next.
      open = href;
    }
  }
  return anchors;
}

HelpViewer& Viewer(AppHarness& app) {
  // Showing contents page 0 first makes sure the viewer exists before it is looked up.
  app.window.ShowHelp(0);
  return *app.window.findChild<HelpViewer*>(QStringLiteral("frm_help"));
}

QWidget* ActiveTool(AppHarness& app) {
  QMdiSubWindow* sub = app.window.area().activeSubWindow();
  // Null when no tool window is active.
  return sub != nullptr ? sub->widget() : nullptr;
}

// The experiments of a page's "What to try" list.
int Experiments(const QString& page) {
  // Returns -1 when the page cannot be read, 0 when it has no "What to try" heading, and otherwise
  // the number of plain "<li>" tags from the heading up to the first "</ol>" after it. For
  // example, three items give 3.
  QFile file(page);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString html = QString::fromUtf8(file.readAll());
  const qsizetype start = html.indexOf(QStringLiteral("<h2>What to try</h2>"));
  if (start < 0) return 0;
  const qsizetype end = html.indexOf(QStringLiteral("</ol>"), start);
  return static_cast<int>(html.mid(start, end - start).count(QStringLiteral("<li>")));
}

// Follows `href` as a click does and checks that it opened `form` (any window
// when empty) with every box the link names showing its value, the focus on
// "Ok", and not a word.
void ExpectFilled(AppHarness& app, HelpViewer& help, const QString& href,
                  const QString& form = QString()) {
  SCOPED_TRACE(href.toStdString());
  // The link is parsed independently of the viewer, so the expected boxes and seed come from the
  // link itself; a refusal from the parser is printed and stops the check.
  const LessonLinkReading reading = ReadLessonLink(ToStd(href));
  ASSERT_TRUE(reading.link.has_value()) << reading.refusal;
  help.FollowLink(QUrl(href));
  QApplication::processEvents();
  // Any message at all is joined into the failure output, then cleared, so the next link starts
  // with none.
  EXPECT_EQ(app.io.MessageTexts().join(QLatin1Char('|')).toStdString(), "");
  app.io.messages.clear();
  QWidget* tool = ActiveTool(app);
  ASSERT_NE(tool, nullptr);
  if (!form.isEmpty()) {
    EXPECT_EQ(tool->objectName().toStdString(), form.toStdString());
  }
  // Each box must show exactly the link's text, not a reformatted number, and must be visible.
  for (const auto& [box, value] : reading.link->boxes) {
    const auto* edit = tool->findChild<QLineEdit*>(ToQString(box));
    ASSERT_NE(edit, nullptr) << box;
    EXPECT_EQ(ToStd(edit->text()), value) << box;
    EXPECT_TRUE(edit->isVisible()) << box;
  }
  // The seed is compared only when the link gives one.
  if (reading.link->seed) {
    EXPECT_EQ(app.state.random().FixedSeed(), reading.link->seed);
  }
  const auto* ok = tool->findChild<QPushButton*>(QStringLiteral("cmd_ok"));
  // Windows without an Ok button skip the focus check.
  if (ok != nullptr) {
    EXPECT_EQ(tool->focusWidget(), ok);
  }
  // Following a link must open and fill the window but never start a run.
  EXPECT_FALSE(RunInProgress(tool));
}

TEST(LessonLinksTest, EveryTryItOfEveryTeachingPageOpensItsToolFilledIn) {
  const QDir folder(QStringLiteral(":/resources/help"));
  int pages = 0;
  int followed = 0;
  for (const QString& name : folder.entryList({QStringLiteral("frm_*.html")})) {
    SCOPED_TRACE(name.toStdString());
    // Drops ".html", so frm_chi.html becomes the form name that each link on that page must open.
    const QString form = name.chopped(5);
    const int experiments = Experiments(folder.filePath(name));
    // Every frm_ page must have at least one experiment, or the count comparison below would mean
    // nothing.
    ASSERT_GT(experiments, 0);
    // A fresh program for each page, as a student opens one page and works down it.
    AppHarness app;
    HelpViewer& help = Viewer(app);
    help.ShowPage(folder.filePath(name));
    int try_its = 0;
    for (const Anchor& anchor : Anchors(help)) {
      // Only window links are followed; all of them are checked, but only those reading "Try it"
      // are counted against the experiments.
      if (!anchor.href.startsWith(QStringLiteral("maravel:"))) continue;
      if (anchor.text == QStringLiteral("Try it")) ++try_its;
      // The reader does what the experiment asks before its link.
      if (anchor.context.contains(QStringLiteral("Close the"))) {
        if (QWidget* tool = app.window.launcher().Find(form)) CloseToolWindow(tool);
        QApplication::processEvents();
      }
      ExpectFilled(app, help, anchor.href, form);
      ++followed;
    }
    // The Gene Flow window's entry is hidden: no link leads to it.
    if (form == QStringLiteral("frm_flow")) {
      // frm_flow must have no "Try it" at all and is left out of the page count.
      EXPECT_EQ(try_its, 0);
    } else {
      EXPECT_EQ(try_its, experiments);
      ++pages;
    }
  }
  // 26 teaching pages with experiments, and at least 80 window links followed across them.
  EXPECT_EQ(pages, 26);
  EXPECT_GE(followed, 80);
}

// What a lesson says its first runs after a seeded link show, and what the
// program shows: the link, the button that clears the window first, how many
// times Ok is pressed, then each label and the words of the lesson that quote it.
struct QuotedRun {
  const char* lesson;
  const char* href;
  const char* clear;
  int runs;
  std::vector<std::pair<const char*, const char*>> labels;
  std::vector<const char*> quoted;
};

// Each run follows a seeded link, clears the window, presses Ok the given number of times and
// compares labels with the numbers the lesson's paragraph quotes. For example, coalescence with 2
// lineages, Ne 100 and seed 5 shows 39 after one run and a mean of 187.4 after 20.
TEST(LessonLinksTest, TheExampleLessonsQuoteWhatTheirSeededRunsShow) {
  const QuotedRun runs[] = {
      {"lesson_drift_selection.html",
       "maravel:mnu_drift2?txt_population=100&txt_generation=100&txt_size=10&txt_frequency=0.2&"
       "seed=2024",
       "cmd_clear_screen",
       1,
       {{"lbl_fixed", "18"}, {"lbl_lost", "81"}},
       {"Fixed reads 18 and Lost 81"}},
      {"lesson_drift_selection.html",
       "maravel:mnu_drift2?txt_population=100&txt_generation=100&txt_size=100&txt_frequency=0.2&"
       "seed=2024",
       "cmd_clear_screen",
       1,
       {{"lbl_fixed", "4"}, {"lbl_lost", "36"}},
       {"Fixed reads 4 and Lost 36"}},
      {"lesson_drift_selection.html",
       "maravel:mnu_drift_soft?txt_population=100&txt_generation=200&txt_size=50&txt_frequency=0.1&"
       "txt_w1=1&txt_w2=0.95&txt_w3=0.9&seed=2024",
       "cmd_clear_screen",
       1,
       {{"lbl_fixed", "63"}, {"lbl_lost", "36"}},
       {"Fixed reads 63 and Lost 36"}},
      {"lesson_drift_selection.html",
       "maravel:mnu_drift_soft?txt_population=100&txt_generation=200&txt_size=50&txt_frequency=0.1&"
       "txt_w1=1&txt_w2=1&txt_w3=1&seed=2024",
       "cmd_clear_screen",
       1,
       {{"lbl_fixed", "6"}, {"lbl_lost", "83"}},
       {"Fixed reads 6 and Lost 83"}},
      {"lesson_drift_selection.html",
       "maravel:mnu_drift_soft?txt_population=100&txt_generation=200&txt_size=5&txt_frequency=0.1&"
       "txt_w1=1&txt_w2=0.95&txt_w3=0.9&seed=2024",
       "cmd_clear_screen",
       1,
       {{"lbl_fixed", "16"}, {"lbl_lost", "84"}},
       {"Fixed reads 16 and Lost 84"}},
      {"lesson_drift_selection.html",
       "maravel:mnu_drift_soft?txt_population=100&txt_generation=200&txt_size=500&txt_frequency=0."
       "1&"
       "txt_w1=1&txt_w2=0.95&txt_w3=0.9&seed=2024",
       "cmd_clear_screen",
       1,
       {{"lbl_fixed", "96"}, {"lbl_lost", "0"}},
       {"Fixed reads 96 and Lost 0"}},
      {"lesson_coalescent.html",
       "maravel:frm_coalesce?txt_lineages=2&txt_ne=100&seed=5",
       "cmd_clear",
       1,
       {{"lbl_tmrca", "39"}},
       {"39 generations back"}},
      {"lesson_coalescent.html",
       "maravel:frm_coalesce?txt_lineages=2&txt_ne=100&seed=5",
       "cmd_clear",
       20,
       {{"lbl_runs", "20"}, {"lbl_mean", "187.4"}},
       {"the mean of the 20 runs reads 187.4"}},
      {"lesson_coalescent.html",
       "maravel:frm_coalesce?txt_lineages=10&txt_ne=100&seed=5",
       "cmd_clear",
       20,
       {{"lbl_mean", "380.0"}, {"lbl_expected", "360.0"}},
       {"the mean reads 380.0", "= 360.0"}},
      {"lesson_coalescent.html",
       "maravel:frm_coalesce?txt_lineages=10&txt_ne=50&seed=5",
       "cmd_clear",
       20,
       {{"lbl_mean", "184.4"}, {"lbl_expected", "180.0"}},
       {"the mean reads 184.4, against 180.0 expected"}},
      {"lesson_coalescent.html",
       "maravel:frm_coalesce?txt_lineages=50&txt_ne=100&seed=5",
       "cmd_clear",
       20,
       {{"lbl_mean", "412.0"}, {"lbl_expected", "392.0"}},
       {"the mean reads 412.0, against 392.0 expected"}},
  };
  for (const QuotedRun& run : runs) {
    SCOPED_TRACE(run.href);
    // A fresh program for each run, so the seed's sequence and the run counts start from the same
    // point as for a student.
    AppHarness app;
    HelpViewer& help = Viewer(app);
    help.ShowPage(QStringLiteral(":/resources/help/") + QString::fromLatin1(run.lesson));
    const QString href = QString::fromLatin1(run.href);
    const std::vector<Anchor> anchors = Anchors(help);
    // Matches the full href, so links that differ only in one number, such as txt_size 10 and 100,
    // are told apart.
    const auto anchor = std::find_if(anchors.begin(), anchors.end(),
                                     [&](const Anchor& a) { return a.href == href; });
    ASSERT_NE(anchor, anchors.end());
    for (const char* words : run.quoted) {
      // The lesson's own words must quote the numbers the program shows, which keeps the text and
      // the seeded runs in step.
      EXPECT_TRUE(anchor->context.contains(QString::fromUtf8(words))) << words;
    }
    ExpectFilled(app, help, href);
    QWidget* tool = ActiveTool(app);
    ASSERT_NE(tool, nullptr);
    // Cleared first, so the counts and means cover only the runs pressed here.
    tool->findChild<QPushButton*>(QString::fromLatin1(run.clear))->click();
    for (int i = 0; i < run.runs; ++i) {
      tool->findChild<QPushButton*>(QStringLiteral("cmd_ok"))->click();
      // Each run must finish before the next press, or a press during a run would not start a new
      // one.
      ASSERT_TRUE(WaitForRun(tool));
    }
    for (const auto& [label, value] : run.labels) {
      EXPECT_EQ(tool->findChild<QLabel*>(QString::fromLatin1(label))->text().toStdString(), value)
          << label;
    }
    EXPECT_EQ(app.io.MessageTexts().join(QLatin1Char('|')).toStdString(), "");
  }
}

TEST(LessonLinksTest, EveryLinkOfTheExampleLessonsAndTheWritingPageWorks) {
  for (const char* page :
       {"lesson_drift_selection.html", "lesson_coalescent.html", "lessons.html"}) {
    SCOPED_TRACE(page);
    AppHarness app;
    HelpViewer& help = Viewer(app);
    help.ShowPage(QStringLiteral(":/resources/help/") + QString::fromLatin1(page));
    int links = 0;
    for (const Anchor& anchor : Anchors(help)) {
      if (anchor.href.startsWith(QStringLiteral("maravel:"))) {
        ExpectFilled(app, help, anchor.href);
        ++links;
      } else if (!anchor.href.startsWith(QStringLiteral("#"))) {
        // Any other link that is not an in-page anchor must name a file in the help resources,
        // relative to the help folder.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/resources/help/") + anchor.href))
            << anchor.href.toStdString();
      }
    }
    // Each example lesson must carry at least 4 window links; the writing page needs none.
    EXPECT_GE(links, QString::fromLatin1(page).startsWith(QStringLiteral("lesson_")) ? 4 : 0);
  }
}

// The writing page's table: a row for each menu item that opens a tool, with
// its window and exactly the boxes a link can fill there.
TEST(LessonLinksTest, TheWritingPageNamesEveryWindowAndTheBoxesALinkFills) {
  QFile page(QStringLiteral(":/resources/help/lessons.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  // A row has four cells: free text, the menu item name, the form name, and a list of box names,
  // each in a <tt> tag.
  const QRegularExpression row(QStringLiteral(
      "<tr><td>[^<]*</td><td><tt>(\\w+)</tt></td><td><tt>(\\w+)</tt></td><td>(.*?)</td></tr>"));
  const QRegularExpression name(QStringLiteral("<tt>(\\w+)</tt>"));
  std::map<QString, std::pair<QString, QStringList>> rows;
  for (auto it = row.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    QStringList boxes;
    for (auto box = name.globalMatch(match.captured(3)); box.hasNext();) {
      boxes << box.next().captured(1);
    }
    // Sorted, so that the order of boxes in the page's table does not matter.
    boxes.sort();
    // Keyed by menu item; a second row for the same item would replace the first.
    rows[match.captured(1)] = {match.captured(2), boxes};
  }
  int items = 0;
  for (const auto& [item, command] : ToolCommands()) {
    // A fresh harness for each item, so that each window opens as it does from a fresh start.
    AppHarness app;
    QAction* action = app.Action(item.toLatin1().constData());
    // Hidden menu items are neither checked nor counted, so they must have no row.
    if (!action->isVisible()) continue;
    ++items;
    SCOPED_TRACE(item.toStdString());
    action->trigger();
    QWidget* tool = ActiveTool(app);
    ASSERT_NE(tool, nullptr);
    QStringList typed;
    for (const QLineEdit* box : tool->findChildren<QLineEdit*>()) {
      // A link can fill only boxes that are visible in the tool, enabled and not read-only.
      if (box->isVisibleTo(tool) && box->isEnabled() && !box->isReadOnly()) {
        typed << box->objectName();
      }
    }
    typed.sort();
    ASSERT_EQ(rows.count(item), 1u);
    EXPECT_EQ(rows[item].first, tool->objectName());
    EXPECT_EQ(rows[item].second.join(QLatin1Char(' ')).toStdString(),
              typed.join(QLatin1Char(' ')).toStdString());
  }
  // Equal counts mean the table has no rows beyond the visible items.
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(items));
}

TEST(LessonLinksTest, ALinkFillsAndFocusesButOnlyOkRuns) {
  AppHarness app;
  HelpViewer& help = Viewer(app);
  help.FollowLink(QUrl(QStringLiteral("maravel:frm_chi?txt_1=30&txt_2=40&txt_3=30")));
  auto* total = app.Find<QLineEdit>("txt_totalchi");
  ASSERT_NE(total, nullptr);
  // The result box is still empty: filling the window did not compute anything.
  EXPECT_EQ(total->text(), QString());
  auto* ok = app.Find<QPushButton>("cmd_ok");
  ASSERT_EQ(app.Find<QWidget>("frm_chi")->focusWidget(), ok);
  // Only pressing Return on the focused Ok computes the total.
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(total->text(), QStringLiteral("4"));
  EXPECT_TRUE(app.io.messages.empty());
}

// The drift window as a link leaves it: which frames show, and the mode flag.
struct DriftMode {
  bool selection_shown;
  bool mutation_shown;
  bool selection_flag;
};

// Reads the visibility of the two frames together with the shared state's flag for the drift mode.
DriftMode ModeOf(AppHarness& app) {
  return {app.Find<QGroupBox>("fra_sel")->isVisible(), app.Find<QGroupBox>("fra_mut")->isVisible(),
          app.state.Flags().DriftWithSelection};
}

TEST(LessonLinksTest, AWindowNameKeepsTheModeOfAnOpenWindowAndAMenuItemSetsItsOwn) {
  AppHarness app;
  HelpViewer& help = Viewer(app);
  // Not open: the first menu item that opens the window opens it.
  help.FollowLink(QUrl(QStringLiteral("maravel:frm_drift?txt_size=20")));
  DriftMode mode = ModeOf(app);
  EXPECT_FALSE(mode.selection_shown);
  EXPECT_FALSE(mode.selection_flag);
  // A menu item chooses its mode, in the open window too.
  help.FollowLink(QUrl(QStringLiteral("maravel:mnu_drift_soft?txt_w2=0.95")));
  mode = ModeOf(app);
  EXPECT_TRUE(mode.selection_shown);
  EXPECT_TRUE(mode.selection_flag);
  // Named by its form, the open window keeps its mode and its other boxes.
  help.FollowLink(QUrl(QStringLiteral("maravel:frm_drift?txt_w3=0.9&seed=42")));
  mode = ModeOf(app);
  EXPECT_TRUE(mode.selection_shown);
  EXPECT_TRUE(mode.selection_flag);
  EXPECT_EQ(app.Find<QLineEdit>("txt_size")->text(), QStringLiteral("20"));
  EXPECT_EQ(app.Find<QLineEdit>("txt_w2")->text(), QStringLiteral("0.95"));
  EXPECT_EQ(app.Find<QLineEdit>("txt_w3")->text(), QStringLiteral("0.9"));
  EXPECT_EQ(app.state.random().FixedSeed(), 42u);
  EXPECT_EQ(app.window.windowTitle(), QStringLiteral("Maravel \u2014 seed 42"));
  EXPECT_TRUE(app.io.messages.empty());
}

TEST(LessonLinksTest, ALinkThatCannotBeFollowedSaysWhyAndChangesNothing) {
  const struct {
    const char* link;
    const char* message;
  } cases[] = {
      {"maravel:frm_nowhere?txt_1=5", "Maravel has no window or menu item named \"frm_nowhere\"."},
      // A view that opens from a tool, and a window whose menu entry is hidden.
      {"maravel:frm_deltaq", "Maravel has no window or menu item named \"frm_deltaq\"."},
      {"maravel:mnu_geneflow", "Maravel has no window or menu item named \"mnu_geneflow\"."},
      {"maravel:frm_flow", "Maravel has no window or menu item named \"frm_flow\"."},
      {"maravel:frm_chi?txt_1=7&txt_4=1",
       "The window \"Chi-Square: 2 Alleles\" has no box named \"txt_4\"."},
      {"maravel:frm_chi?txt_1=7&cmd_ok=1",
       "\"cmd_ok\" in the window \"Chi-Square: 2 Alleles\" is not a box to type into."},
      {"maravel:frm_chi?txt_1=7&txt_totalchi=1",
       "The box \"txt_totalchi\" in the window \"Chi-Square: 2 Alleles\" cannot be typed into."},
      {"maravel:mnu_drift2?txt_size=7&txt_w1=0.5",
       "The box \"txt_w1\" is not shown in the window \"Genetic Drift\" as this link opens it."},
      {"maravel:frm_markov?txt_n=7&txt_gen=5",
       "The box \"txt_gen\" in the window \"Markov process\" cannot be typed into as this link "
       "opens it."},
      {"maravel:frm_chi?txt_1=7&txt_2=3,5&seed=9",
       "The link gives the box \"txt_2\" the value \"3,5\", which is not a number written with a "
       "point (such as 0.25)."},
      {"maravel:frm_chi?txt_1=7&seed=x",
       "The link's seed must be one whole number from 0 to 9223372036854775807."},
      {"file:///etc/hostname",
       "Maravel opens only its own windows and help pages; it does not follow the link "
       "\"file:///etc/hostname\"."},
      {"mailto:teacher@example.org",
       "Maravel opens only its own windows and help pages; it does not follow the link "
       "\"mailto:teacher@example.org\"."},
  };
  // A fresh harness for each case, so that a refused link is judged against the same starting
  // state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    AppHarness app;
    HelpViewer& help = Viewer(app);
    // An open window with numbers of its own keeps them.
    app.Trigger("mnu_chi");
    app.Find<QLineEdit>("txt_1")->setText(QStringLiteral("1"));
    app.Trigger("mnu_negative");
    const QWidget* front = ActiveTool(app);
    const auto windows = app.window.area().subWindowList().size();
    help.FollowLink(QUrl(QString::fromLatin1(c.link)));
    EXPECT_EQ(app.io.MessageTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(app.window.area().subWindowList().size(), windows);
    EXPECT_EQ(ActiveTool(app), front);
    EXPECT_EQ(app.Find<QLineEdit>("txt_1")->text(), QStringLiteral("1"));
    // No seed is fixed and the drift flag stays unset, so a refused link sets nothing on its way
    // to the error.
    EXPECT_FALSE(app.state.random().FixedSeed().has_value());
    EXPECT_FALSE(app.state.Flags().DriftWithSelection);
  }
}

TEST(LessonLinksTest, AWindowSwitchedInPlaceWithoutTheLinksBoxIsFilledNotAtAll) {
  AppHarness app;
  HelpViewer& help = Viewer(app);
  // Opened through its own menu item, the window lacks the t box that the frequency-dependent mode
  // shows when it opens.
  app.Trigger("mnu_general_sel");
  // Switched in place, the selection window shows no t box, which it shows
  // when it opens in that mode.
  help.FollowLink(QUrl(QStringLiteral("maravel:mnu_frequency_sel?txt_d=0.81&txt_t=1")));
  EXPECT_EQ(app.io.MessageTexts(),
            QStringList{QStringLiteral(
                "The box \"txt_t\" cannot be typed into in the window \"Frequency Dependent "
                "Selection\" as it is open now; close the window and follow the link again.")});
  // The refusal is all or nothing: txt_d, which the window does have, is not filled either.
  EXPECT_EQ(app.Find<QLineEdit>("txt_d")->text(), QString());
  app.io.messages.clear();
  CloseToolWindow(app.Find<QWidget>("frm_selection_general"));
  // Delivers the pending deferred deletions, so the closed window is gone and the link opens a new
  // one rather than finding the old one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  help.FollowLink(QUrl(QStringLiteral("maravel:mnu_frequency_sel?txt_d=0.81&txt_t=1")));
  EXPECT_TRUE(app.io.messages.empty());
  EXPECT_EQ(app.Find<QLineEdit>("txt_t")->text(), QStringLiteral("1"));
}

TEST(LessonLinksTest, ARunInProgressKeepsItsWindowAndTheSeedUntilItEnds) {
  AppHarness app;
  HelpViewer& help = Viewer(app);
  // Fixed beforehand, so the test can show that the refused seed 3 does not replace it.
  app.state.random().SetFixedSeed(1);
  app.Trigger("mnu_drift2");
  QWidget* drift = app.Find<QWidget>("frm_drift");
  // Large values keep the run going long enough for both links to arrive while it is still in
  // progress.
  for (const auto& [box, text] :
       {std::pair{"txt_population", "1000"}, std::pair{"txt_generation", "3000"},
        std::pair{"txt_size", "10000"}}) {
    app.Find<QLineEdit>(box)->setText(QString::fromLatin1(text));
  }
  app.Find<QPushButton>("cmd_ok")->click();
  ASSERT_TRUE(RunInProgress(drift));
  help.FollowLink(QUrl(QStringLiteral("maravel:frm_drift?txt_size=10")));
  // A different window with a seed is refused too, because the running drift holds the random
  // numbers.
  help.FollowLink(QUrl(QStringLiteral("maravel:frm_htime?txt_size=10&seed=3")));
  ASSERT_EQ(app.io.messages.size(), 2u);
  EXPECT_EQ(app.io.messages[0].text,
            QStringLiteral("The window \"Genetic Drift\" is running; stop the run or let it end, "
                           "then follow the link again."));
  // The run driver tells who holds the random numbers, as for any other command.
  EXPECT_TRUE(app.io.messages[1].text.contains(QStringLiteral("Genetic Drift")));
  EXPECT_EQ(app.Find<QLineEdit>("txt_size")->text(), QStringLiteral("10000"));
  // The refused link did not open its window.
  EXPECT_EQ(app.Find<QWidget>("frm_htime"), nullptr);
  EXPECT_EQ(app.state.random().FixedSeed(), 1u);
  // The run is stopped and awaited, so the harness is torn down with no run in progress.
  app.Find<QPushButton>("cmd_stop")->click();
  ASSERT_TRUE(WaitForRun(drift));
}

// Stands for the desktop's browser: it is told what to open through a slot
// that takes the address.
struct DesktopBrowser {
  // Sends http and https openUrl requests to the setSource slot of page, so the test can see which
  // address would have gone to the browser.
  DesktopBrowser() {
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
      QDesktopServices::setUrlHandler(scheme, &page, "setSource");
    }
  }
  // Removes the handlers, so that no later request reaches the destroyed page.
  ~DesktopBrowser() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }
  // The member is built before the constructor body runs, so the handlers point at a live object.
  QTextBrowser page;
};

TEST(LessonLinksTest, WebLinksGoToTheDesktopsBrowserAndNothingElseLeavesTheProgram) {
  AppHarness app;
  HelpViewer& help = Viewer(app);
  DesktopBrowser browser;
  // An ftp link is refused with one message and never reaches the handler.
  help.FollowLink(QUrl(QStringLiteral("ftp://example.org/data")));
  EXPECT_EQ(browser.page.source(), QUrl());
  EXPECT_EQ(app.io.messages.size(), 1u);
  help.FollowLink(QUrl(QStringLiteral("https://example.org/reading.html")));
  // An https link reaches the handler without a message, and the viewer stays on contents page 0.
  EXPECT_EQ(browser.page.source(), QUrl(QStringLiteral("https://example.org/reading.html")));
  EXPECT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(help.Page(), HelpPagePath(0));
}

}  // namespace
}  // namespace maravel
