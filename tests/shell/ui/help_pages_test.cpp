// The help pages promise, on each topic page, the tools whose windows have
// that box or button; the windows decide it by the topics they bind. A window
// whose menu entry is hidden keeps its own page for F1, but no other page
// leads the student to it.

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "shell/ui/help_viewer.h"
#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"

namespace maravel {
namespace {

constexpr int kLastTopic = 39;

struct ToolWindows {
  // Each tool window's form, and whether a menu entry the menu shows opens it.
  std::map<std::string, bool> shown;
  std::map<std::string, QString> captions;
  // Topic id -> the forms that bind it.
  std::map<int, std::set<std::string>> topics;
};

// Opens every tool through its menu entry, hidden ones included.
ToolWindows OpenEveryTool(AppHarness& app) {
  ToolWindows tools;
  for (const auto& entry : ToolCommands()) {
    QAction* action = app.window.findChild<QAction*>(entry.first);
    if (action == nullptr) {
      ADD_FAILURE() << entry.first.toStdString();
      continue;
    }
    action->trigger();
    QApplication::processEvents();
    const QMdiSubWindow* sub = app.window.area().activeSubWindow();
    if (sub == nullptr || sub->widget() == nullptr) {
      ADD_FAILURE() << "nothing opened by " << entry.first.toStdString();
      continue;
    }
    const std::string form = sub->widget()->objectName().toStdString();
    tools.shown[form] = tools.shown[form] || action->isVisible();
    tools.captions[form] = sub->widget()->windowTitle();
  }
  for (QMdiSubWindow* sub : app.window.area().subWindowList()) {
    QWidget* form = sub->widget();
    if (form == nullptr || !form->objectName().startsWith(QLatin1String("frm_"))) continue;
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets << form;
    for (const QWidget* w : widgets) {
      if (const int topic = HelpTopic(w); topic != 0)
        tools.topics[topic].insert(form->objectName().toStdString());
    }
  }
  return tools;
}

QString PageText(const QString& path) {
  QFile page(path);
  if (!page.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no page " << path.toStdString();
    return {};
  }
  return QString::fromUtf8(page.readAll());
}

// The tool pages a topic page links from its "Tools:" line.
std::set<std::string> ToolsLinkedFrom(int topic) {
  const QString html = PageText(HelpPagePath(topic));
  const QRegularExpressionMatch line =
      QRegularExpression(QStringLiteral("<p class=\"tools\">(.*?)</p>"),
                         QRegularExpression::DotMatchesEverythingOption)
          .match(html);
  std::set<std::string> linked;
  if (!line.hasMatch()) return linked;
  QRegularExpressionMatchIterator links =
      QRegularExpression(QStringLiteral("href=\"(frm_\\w+)\\.html\""))
          .globalMatch(line.captured(1));
  while (links.hasNext()) linked.insert(links.next().captured(1).toStdString());
  return linked;
}

TEST(HelpPagesTest, EveryTopicPageLinksExactlyTheShownToolsThatBindIt) {
  AppHarness app;
  const ToolWindows tools = OpenEveryTool(app);
  ASSERT_FALSE(tools.topics.empty());
  for (const auto& entry : tools.topics) {
    EXPECT_GE(entry.first, 1);
    EXPECT_LE(entry.first, kLastTopic) << "a topic without a page";
  }
  for (int topic = 1; topic <= kLastTopic; ++topic) {
    SCOPED_TRACE(topic);
    const auto found = tools.topics.find(topic);
    ASSERT_NE(found, tools.topics.end()) << "no window binds this topic";
    std::set<std::string> expected;
    for (const std::string& form : found->second) {
      if (tools.shown.at(form)) expected.insert(form);
    }
    EXPECT_EQ(ToolsLinkedFrom(topic), expected);
  }
}

TEST(HelpPagesTest, EveryToolHasItsPageAndTheContentsListOnlyWhatTheMenuShows) {
  AppHarness app;
  const ToolWindows tools = OpenEveryTool(app);
  const QString contents = PageText(HelpPagePath(0));
  for (const auto& [form, shown] : tools.shown) {
    SCOPED_TRACE(form);
    const QString name = QString::fromStdString(form);
    EXPECT_TRUE(QFile::exists(ToolHelpPagePath(name)));
    EXPECT_EQ(contents.contains(QStringLiteral("href=\"%1.html\"").arg(name)), shown);
  }
}

// Every caption the menu bar shows, headings and entries alike.
void ShownMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
  for (const QAction* action : actions) {
    if (!action->isVisible() || action->isSeparator()) continue;
    texts << MenuCaption(*action);
    if (action->menu() != nullptr) ShownMenuTexts(action->menu()->actions(), texts);
  }
}

TEST(HelpPagesTest, NoOtherPageLeadsToAWindowTheMenuHides) {
  AppHarness app;
  const ToolWindows tools = OpenEveryTool(app);
  QStringList menu_texts;
  ShownMenuTexts(app.window.menuBar()->actions(), menu_texts);
  // Longest first, so that a heading is taken out whole before a shorter entry.
  std::sort(menu_texts.begin(), menu_texts.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  int hidden = 0;
  const QDir folder(QStringLiteral(":/resources/help"));
  for (const auto& [form, shown] : tools.shown) {
    if (shown) continue;
    ++hidden;
    const QString own = QString::fromStdString(form) + QStringLiteral(".html");
    const QString caption = tools.captions.at(form);
    for (const QString& file : folder.entryList({QStringLiteral("*.html")})) {
      if (file == own) continue;
      SCOPED_TRACE(file.toStdString());
      QString text = PageText(folder.filePath(file));
      EXPECT_FALSE(text.contains(own));
      for (const QString& menu_text : menu_texts) text.remove(menu_text);
      EXPECT_FALSE(text.contains(caption)) << caption.toStdString();
    }
  }
  EXPECT_GT(hidden, 0);
}

}  // namespace
}  // namespace maravel
