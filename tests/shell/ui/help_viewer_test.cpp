// The help viewer: where it stands and how large, Back and Forward, the
// lessons a teacher writes, and which links a page may follow.

#include "shell/ui/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"

namespace maravel {
namespace {

// Each case gives a tool rectangle, the viewer's size and the placement expected on a 1000x800
// screen. For "room on the left only", the tool spans x 600..1000, so there is no room on the
// right; the left has 600 px, so the viewer goes to x 600-500 = 100 at the tool's top. For "kept
// on the screen below", a tool at y 500 would push a 600-tall viewer past 800, so it rises to y
// 200. A viewer larger than the screen is cut down to the screen's size.
TEST(HelpViewerTest, StandsBesideTheToolWhereTheScreenHasRoom) {
  const QRect screen(0, 0, 1000, 800);
  const struct {
    const char* what;
    QRect tool;
    QSize size;
    QRect expected;
  } cases[] = {
      {"room on the right", {0, 0, 400, 300}, {500, 600}, {400, 0, 500, 600}},
      {"room on the left only", {600, 100, 400, 300}, {500, 600}, {100, 100, 500, 600}},
      {"both sides too narrow, more room on the right",
       {250, 100, 400, 300},
       {400, 600},
       {600, 100, 400, 600}},
      {"both sides too narrow, more room on the left",
       {400, 100, 400, 300},
       {500, 600},
       {0, 100, 500, 600}},
      {"kept on the screen below", {0, 500, 300, 200}, {500, 600}, {300, 200, 500, 600}},
      {"larger than the screen", {0, 0, 300, 200}, {1200, 900}, {0, 0, 1000, 800}},
      {"a second screen", {2000, 50, 300, 200}, {500, 600}, {2300, 50, 500, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A tool whose left edge lies at or past x 1920 is placed within a second area, 1920..2920.
    // The "second screen" tool ends at 2300, and the viewer fits to its right there.
    const QRect area = c.tool.left() >= 1920 ? QRect(1920, 0, 1000, 800) : screen;
    const QRect place = PlaceBeside(c.tool, c.size, area);
    EXPECT_EQ(place, c.expected);
    // Whatever side is chosen, no placement may leave its screen area.
    EXPECT_TRUE(area.contains(place));
  }
}

// A tool too wide for a page beside it: the page covers part of it, never the
// box it explains.
TEST(HelpViewerTest, OverAWideToolThePageLeavesTheBoxItExplainsInSight) {
  // The tool leaves 1366-908 = 458 px on its right and none on its left, so a 700-wide viewer must
  // cover part of the tool. The roomier side puts it at x 1366-700 = 666.
  const QRect screen(0, 0, 1366, 768);
  const QRect tool(0, 0, 908, 600);
  const QSize size(700, 600);
  const struct {
    const char* what;
    QRect box;
    QRect expected;
    bool box_in_sight;
  } cases[] = {
      {"no box: the roomier side", {}, {666, 0, 700, 600}, true},
      {"a box on the left: the roomier side misses it", {30, 70, 80, 20}, {666, 0, 700, 600}, true},
      {"a box on the right: the other edge", {750, 70, 80, 20}, {0, 0, 700, 600}, true},
      {"a box in the middle: narrower, beside it", {600, 70, 80, 20}, {680, 0, 686, 600}, true},
      {"no readable room either side: the roomier side",
       {300, 70, 800, 20},
       {666, 0, 700, 600},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With an empty box, nothing is avoided. A box spanning 750..830 would lie under x 666..1366,
    // so the viewer moves to the other edge, 0..700. A box spanning 600..680 would be covered from
    // either edge, so the viewer starts at the box's right edge, 680, and narrows to 1366-680 =
    // 686. A box spanning 300..1100 leaves 300 and 266 px, both too narrow to read, so the viewer
    // falls back to the roomier side.
    const QRect place = PlaceBeside(tool, size, screen, c.box);
    EXPECT_EQ(place, c.expected);
    EXPECT_TRUE(screen.contains(place));
    // An empty QRect intersects nothing, which is why the no-box case expects the box to be in
    // sight.
    EXPECT_EQ(place.intersects(c.box), !c.box_in_sight);
  }
}

// The viewer must already exist, created by ShowHelp or by the lesson menu, because the result of
// findChild is dereferenced without a check.
HelpViewer& Viewer(AppHarness& app) {
  return *app.window.findChild<HelpViewer*>(QStringLiteral("frm_help"));
}

// Maps the widget's origin to global coordinates and keeps its inner size, so it can be compared
// with the top-level viewer's frameGeometry.
QRect GlobalFrame(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Shows that F1 reuses the size the user last left the viewer at, and moves it only when it would
// hide the tool's frame.
TEST(HelpViewerTest, F1PutsTheViewerBesideItsToolAtTheSizeTheUserGaveIt) {
  AppHarness app;
  app.Trigger("mnu_chi");
  QWidget* chi = app.Find<QWidget>("frm_chi");
  QMdiSubWindow* frame = app.window.area().activeSubWindow();
  // The user made it narrow, then closed it.
  app.window.ShowHelp(0);
  HelpViewer& help = Viewer(app);
  // A size unlike the default, so the later checks prove that it was kept across hiding and
  // showing.
  help.resize(200, 300);
  QTest::keyClick(&help.Browser(), Qt::Key_Escape);
  ASSERT_FALSE(help.isVisible());
  // Parked over the tool while hidden, so that F1 is forced to step it aside.
  help.move(GlobalFrame(frame).topLeft());

  QTest::keyClick(chi, Qt::Key_F1);
  ASSERT_TRUE(help.isVisible());
  EXPECT_EQ(help.size(), QSize(200, 300));
  EXPECT_FALSE(help.frameGeometry().intersects(GlobalFrame(frame)));
  // Moving the viewer aside must not push it off the screen the viewer is on.
  EXPECT_TRUE(help.screen()->availableGeometry().contains(help.frameGeometry()));

  // Moved by the user where it hides nothing, it stays there; over the tool,
  // it steps aside again.
  const QPoint clear = help.pos() + QPoint(0, 20);
  // Shifted 20 px down from a spot already clear of the tool, so it still covers none of the
  // frame.
  help.move(clear);
  // F1 from another control of the same tool must leave a viewer that hides nothing where it is.
  QTest::keyClick(app.Find<QWidget>("cmd_ok"), Qt::Key_F1);
  EXPECT_EQ(help.pos(), clear);
  help.move(GlobalFrame(frame).topLeft());
  QTest::keyClick(chi, Qt::Key_F1);
  EXPECT_FALSE(help.frameGeometry().intersects(GlobalFrame(frame)));
  EXPECT_EQ(help.size(), QSize(200, 300));
}

// Every page in the help resources is shown at the viewer's opening size, and none may need a
// horizontal scroll bar.
TEST(HelpViewerTest, NoHelpPageScrollsSidewaysAtTheSizeTheViewerOpensWith) {
  AppHarness app;
  app.window.ShowHelp(0);
  HelpViewer& help = Viewer(app);
  EXPECT_EQ(help.size(), help.DefaultSize());
  EXPECT_GE(help.height(), 480);
  const QDir folder(QStringLiteral(":/resources/help"));
  const QStringList pages = folder.entryList({QStringLiteral("*.html")});
  // Guards against an empty or wrong resource folder that would let the loop pass without checking
  // anything.
  ASSERT_GT(pages.size(), 60);
  for (const QString& name : pages) {
    SCOPED_TRACE(name.toStdString());
    help.ShowPage(folder.filePath(name));
    // Once the page is laid out: the first layout may come before the
    // vertical scroll bar does.
    const QScrollBar* sideways = help.Browser().horizontalScrollBar();
    // Polls for up to 2 s, because the width can shrink once the vertical scroll bar appears; a
    // maximum of 0 means there is no sideways range.
    EXPECT_TRUE(QTest::qWaitFor([sideways] { return sideways->maximum() == 0; }, 2000))
        << sideways->maximum();
  }
}

// The history starts at contents page 0, then goes to frm_chi and page 2. Back and Alt+Left step
// toward page 0, where Back is disabled. Alt+Right and Forward step back to page 2, where Forward
// is disabled.
TEST(HelpViewerTest, BackAndForwardWalkThePagesSeen) {
  AppHarness app;
  app.window.ShowHelp(0);
  HelpViewer& help = Viewer(app);
  auto* back = help.findChild<QPushButton*>(QStringLiteral("cmd_back"));
  auto* forward = help.findChild<QPushButton*>(QStringLiteral("cmd_forward"));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(forward, nullptr);
  EXPECT_FALSE(back->isEnabled());
  help.FollowLink(QUrl(QStringLiteral("frm_chi.html")));
  help.FollowLink(QUrl(QStringLiteral("2.html")));
  EXPECT_EQ(help.Page(), HelpPagePath(2));
  EXPECT_TRUE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());
  back->click();
  EXPECT_EQ(help.Page(), ToolHelpPagePath(QStringLiteral("frm_chi")));
  QTest::keyClick(&help.Browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(help.Page(), HelpPagePath(0));
  EXPECT_FALSE(back->isEnabled());
  QTest::keyClick(&help.Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(help.Page(), ToolHelpPagePath(QStringLiteral("frm_chi")));
  forward->click();
  EXPECT_EQ(help.Page(), HelpPagePath(2));
  EXPECT_FALSE(forward->isEnabled());
  // Esc still closes it, whichever control has the focus.
  back->setFocus();
  QTest::keyClick(back, Qt::Key_Escape);
  EXPECT_FALSE(help.isVisible());
  // Walking the history must raise no message box.
  EXPECT_TRUE(app.io.messages.empty());
}

// The point of the first character of the link to `href` on the page shown.
QPoint AnchorPoint(QTextBrowser& browser, const QString& href) {
  // Searches each block's fragments for the one whose anchor target equals href. Only the first
  // match is used.
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorHref() != href) continue;
      QTextCursor cursor(browser.document());
      // One character into the fragment, so the cursor sits inside the link rather than on its
      // left border.
      cursor.setPosition(it.fragment().position() + 1);
      browser.setTextCursor(cursor);
      // The page is scrolled first, so the rectangle lies within the viewport that the click is
      // sent to.
      browser.ensureCursorVisible();
      // The cursor rectangle's center, pulled 2 px left, falls on the first character of the link.
      return browser.cursorRect(cursor).center() - QPoint(2, 0);
    }
  }
  // Without a match, the test fails and an empty point is returned, so the click lands at the
  // viewport's corner.
  ADD_FAILURE() << "no link to " << href.toStdString();
  return {};
}

class LessonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If a write fails in SetUp, the test stops before it runs.
    ASSERT_TRUE(Write(QStringLiteral("lesson.html"),
                      "<html><body><h1>Drift in small groups</h1>"
                      "<p><a href=\"maravel:frm_chi?txt_1=5&txt_2=10\">Try it</a> "
                      "<a href=\"frm_chi.html\">the chi-square page</a> "
                      "<a href=\"other.html\">the next lesson</a> "
                      "<a href=\"file:///etc/hostname\">a file</a> "
                      "<a href=\"#end\">the end</a></p>"
                      "<p><a name=\"end\">The end.</a></p></body></html>"));
    ASSERT_TRUE(Write(QStringLiteral("other.html"), "<html><body>Another lesson</body></html>"));
    lesson = app.TempPath(QStringLiteral("lesson.html"));
  }
  bool Write(const QString& name, const QByteArray& text) {
    QFile file(app.TempPath(name));
    // True only when the file opened and every byte was written; QFile closes the file when it
    // goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
  }

  AppHarness app;
  QString lesson;
};

TEST_F(LessonTest, HelpOpenLessonShowsALessonWhoseWindowLinksWork) {
  // Queued as the file the open dialog will return for the next request.
  app.io.open_answers.push_back(lesson);
  app.Trigger("mnu_help_lesson");
  ASSERT_EQ(app.io.open_requests.size(), 1u);
  // The filter string puts the description before the bar and the patterns after it.
  EXPECT_EQ(app.io.open_requests[0].filter, QStringLiteral("Lessons (*.html;*.htm)|*.html;*.htm"));
  EXPECT_EQ(app.io.open_requests[0].title, QStringLiteral("Open lesson"));
  HelpViewer& help = Viewer(app);
  ASSERT_TRUE(help.isVisible());
  EXPECT_EQ(help.Page(), lesson);
  EXPECT_TRUE(help.PageText().contains(QStringLiteral("Drift in small groups")));

  // A click on the link, as the student makes it.
  QTextBrowser& browser = help.Browser();
  const QPoint at = AnchorPoint(browser, QStringLiteral("maravel:frm_chi?txt_1=5&txt_2=10"));
  // A real mouse click on the viewport, so the link is followed the way a click in the browser
  // follows it, not through FollowLink.
  QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
  ASSERT_NE(app.Find<QLineEdit>("txt_1"), nullptr);
  EXPECT_EQ(app.Find<QLineEdit>("txt_1")->text(), QStringLiteral("5"));
  EXPECT_EQ(app.Find<QLineEdit>("txt_2")->text(), QStringLiteral("10"));
  EXPECT_TRUE(app.io.messages.empty());

  // Cancelled, the dialog leaves the lesson shown.
  app.Trigger("mnu_help_lesson");
  // The page stays the lesson, because no answer is queued for the second dialog.
  EXPECT_EQ(help.Page(), lesson);
  EXPECT_TRUE(app.io.messages.empty());
}

TEST_F(LessonTest, ALessonLeadsOnlyToHelpPagesAnchorsAndWindows) {
  app.window.ShowHelp(0);
  HelpViewer& help = Viewer(app);
  // ShowLesson returns an empty string on success; otherwise it returns the refusal text.
  ASSERT_EQ(help.ShowLesson(lesson), QString());
  // An anchor within the same lesson keeps the lesson as the page.
  help.FollowLink(QUrl(QStringLiteral("#end")));
  EXPECT_EQ(help.Page(), lesson);
  // Beside the lesson, but not a help page: nothing opens.
  for (const char* link : {"other.html", "file:///etc/hostname"}) {
    SCOPED_TRACE(link);
    app.io.messages.clear();
    help.FollowLink(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(help.Page(), lesson);
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_TRUE(app.io.messages[0].text.contains(QString::fromLatin1(link)));
  }
  app.io.messages.clear();
  // A tool help page may be followed from a lesson, and Back returns to the lesson without a
  // message.
  help.FollowLink(QUrl(QStringLiteral("frm_chi.html")));
  EXPECT_EQ(help.Page(), ToolHelpPagePath(QStringLiteral("frm_chi")));
  help.findChild<QPushButton*>(QStringLiteral("cmd_back"))->click();
  EXPECT_EQ(help.Page(), lesson);
  EXPECT_TRUE(app.io.messages.empty());
}

TEST_F(LessonTest, WhatIsNoLessonIsRefusedAndTheViewerKeepsItsPage) {
  // One byte more than the allowed size, enough to reach the size refusal.
  ASSERT_TRUE(Write(QStringLiteral("huge.html"), QByteArray(kLargestLesson + 1, 'x')));
  const struct {
    QString file;
    QString refusal;
  } cases[] = {
      {app.TempPath(QStringLiteral("missing.html")),
       QStringLiteral("There is no lesson file \"%1\".")
           .arg(app.TempPath(QStringLiteral("missing.html")))},
      {app.folder.path(), QStringLiteral("There is no lesson file \"%1\".").arg(app.folder.path())},
      {app.TempPath(QStringLiteral("huge.html")),
       QStringLiteral("The file \"%1\" is too large for a lesson (more than 4 MB).")
           .arg(app.TempPath(QStringLiteral("huge.html")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // A fresh harness for each case, so that earlier messages and pages cannot carry over into the
    // next case.
    AppHarness fresh;
    fresh.window.ShowHelp(0);
    fresh.io.open_answers.push_back(c.file);
    fresh.Trigger("mnu_help_lesson");
    // Exactly one message per case, worded as given.
    EXPECT_EQ(fresh.io.MessageTexts(), QStringList{c.refusal});
    // A refused file leaves the contents page the viewer showed before.
    EXPECT_EQ(Viewer(fresh).Page(), HelpPagePath(0));
  }
}

}  // namespace
}  // namespace maravel
