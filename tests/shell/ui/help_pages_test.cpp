// The help pages promise, on each topic page, the tools whose windows have
// that box or button; the windows decide it by the topics they bind.

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <map>
#include <set>
#include <string>

#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"

namespace maravel {
namespace {

constexpr int kLastTopic = 39;

// Topic id -> the forms of the open tool windows that bind it.
std::map<int, std::set<std::string>> TopicsBoundByEveryTool(AppHarness& app) {
  for (const auto& entry : ToolCommands()) {
    QAction* action = app.window.findChild<QAction*>(entry.first);
    if (action == nullptr) {
      ADD_FAILURE() << entry.first.toStdString();
      continue;
    }
    action->trigger();
    QApplication::processEvents();
  }
  std::map<int, std::set<std::string>> bound;
  for (QMdiSubWindow* sub : app.window.area().subWindowList()) {
    QWidget* form = sub->widget();
    if (form == nullptr || !form->objectName().startsWith(QLatin1String("frm_"))) continue;
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets << form;
    for (const QWidget* w : widgets) {
      if (const int topic = HelpTopic(w); topic != 0)
        bound[topic].insert(form->objectName().toStdString());
    }
  }
  return bound;
}

// The tool pages a topic page links from its "Tools:" line.
std::set<std::string> ToolsLinkedFrom(int topic) {
  QFile page(QStringLiteral(":/resources/help/%1.html").arg(topic));
  if (!page.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no page for topic " << topic;
    return {};
  }
  const QString html = QString::fromUtf8(page.readAll());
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

TEST(HelpPagesTest, EveryTopicPageLinksExactlyTheToolsThatBindIt) {
  AppHarness app;
  const std::map<int, std::set<std::string>> bound = TopicsBoundByEveryTool(app);
  ASSERT_FALSE(bound.empty());
  for (const auto& entry : bound) {
    EXPECT_GE(entry.first, 1);
    EXPECT_LE(entry.first, kLastTopic) << "a topic without a page";
  }
  for (int topic = 1; topic <= kLastTopic; ++topic) {
    SCOPED_TRACE(topic);
    const auto found = bound.find(topic);
    const std::set<std::string> expected =
        found == bound.end() ? std::set<std::string>{} : found->second;
    EXPECT_FALSE(expected.empty()) << "no window binds this topic";
    EXPECT_EQ(ToolsLinkedFrom(topic), expected);
  }
}

}  // namespace
}  // namespace maravel
