// Every tool window, fed the inputs a tired student might type, must neither
// crash nor hang, and whatever it says must be a real message.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include "shell/ui/tool_registry.h"
#include "support/app_harness.h"
#include "support/press_everything.h"

namespace maravel {
namespace {

const char* const kTyped[] = {"",      "abc", "-1",  "1e308", "-1e308", "1e309",
                              "40000", "0",   "1.5", "0.5",   "-0"};

// No box or label shows a non-number ("inf", "-Infinity", "nan"): what would
// make one is refused before it is shown.
QStringList NonNumbersShown(const QWidget* window) {
  static const QRegularExpression non_number(QStringLiteral("\\b(inf(inity)?|nan)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
  QStringList shown;
  for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (box->text().contains(non_number))
      shown << box->objectName() + QStringLiteral(": ") + box->text();
  }
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().contains(non_number)) {
      shown << label->objectName() + QStringLiteral(": ") + label->text();
    }
  }
  return shown;
}

// Types `text` into every editable box of `window`, then presses everything.
int TypeAndPressEverything(QWidget* window, const QString& text) {
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (box->isEnabled() && !box->isReadOnly()) box->setText(text);
  }
  return PressEverything(window);
}

TEST(RobustnessTest, EveryToolSurvivesOddInputsAndSpeaksClearly) {
  AppHarness app;
  int pressed = 0;
  std::size_t told = 0;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    QAction* action = app.window.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr);
    action->trigger();
    QApplication::processEvents();
    QMdiSubWindow* active = app.window.area().activeSubWindow();
    if (active == nullptr || active->widget() == nullptr) continue;
    QPointer<QWidget> window(active->widget());
    // One odd box at a time among the defaults reaches past the first check.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> defaults;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
      if (box->isEnabled() && !box->isReadOnly()) defaults.emplace_back(box, box->text());
    }
    for (std::size_t odd = 0; odd < defaults.size(); ++odd) {
      for (const char* text : kTyped) {
        if (window.isNull()) break;
        SCOPED_TRACE(text);
        for (std::size_t k = 0; k < defaults.size(); ++k) {
          if (defaults[k].first.isNull()) continue;
          defaults[k].first->setText(k == odd ? QString::fromLatin1(text) : defaults[k].second);
        }
        pressed += PressEverything(window);
        if (!window.isNull()) {
          EXPECT_EQ(NonNumbersShown(window), QStringList());
        }
      }
    }
    for (const char* text : kTyped) {
      if (window.isNull()) break;
      SCOPED_TRACE(text);
      pressed += TypeAndPressEverything(window, QString::fromLatin1(text));
      if (!window.isNull()) {
        EXPECT_EQ(NonNumbersShown(window), QStringList());
      }
    }
    for (const ScriptedInteraction::Message& m : app.io.messages) {
      EXPECT_FALSE(m.text.trimmed().isEmpty());
      EXPECT_FALSE(m.title.isEmpty());
    }
    told += app.io.messages.size();
    app.io.messages.clear();
    // Companion windows opened on the way are closed with their tool.
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) sub->close();
    QApplication::processEvents();
  }
  // The round really ran: buttons were pressed and odd inputs were refused.
  EXPECT_GT(pressed, 300);
  EXPECT_GT(told, 50u);
}

}  // namespace
}  // namespace maravel
