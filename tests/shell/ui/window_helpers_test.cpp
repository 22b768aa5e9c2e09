#include "shell/ui/window_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "support/scripted_interaction.h"

namespace maravel {
namespace {

TEST(ShowRefusalsTest, TellsEachInTurnEmptiesWhatItSaysAndFocusesTheLastBoxNamed) {
  QWidget window;
  auto* first = new QLineEdit(QStringLiteral("-1"), &window);
  first->setObjectName(QStringLiteral("txt_first"));
  auto* second = new QLineEdit(QStringLiteral("40000"), &window);
  second->setObjectName(QStringLiteral("txt_second"));
  window.show();
  QApplication::setActiveWindow(&window);
  ScriptedInteraction io;
  const Refusals refusals = {
      {"txt_first", "First is wrong. Please restart.", Tone::kWarning, true},
      {"", "The run is too large.", Tone::kPlain, false},
      {"txt_second", "Second is wrong.", Tone::kInformation, false},
  };
  EXPECT_TRUE(ShowRefusals(io, window, refusals, QStringLiteral("Mutation")));
  ASSERT_EQ(io.messages.size(), 3u);
  const MessageKind kinds[] = {MessageKind::Warning, MessageKind::Plain, MessageKind::Information};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(io.messages[i].text, ToQString(refusals[i].message));
    EXPECT_EQ(io.messages[i].kind, kinds[i]);
    EXPECT_EQ(io.messages[i].title, "Mutation");
  }
  EXPECT_EQ(first->text(), "");
  EXPECT_EQ(second->text(), "40000");
  EXPECT_TRUE(second->hasFocus());

  io.messages.clear();
  EXPECT_FALSE(ShowRefusals(io, window, {}));
  EXPECT_TRUE(io.messages.empty());
}

TEST(TextPathTest, TextsCrossBetweenModelsAndWindowsAsUtf8) {
  const std::string model = "\xce\xbc = 0.5 \xe2\x80\x94 Ne";  // "μ = 0.5 — Ne"
  const QString shown = ToQString(model);
  EXPECT_EQ(shown, QString::fromUtf8("\xce\xbc = 0.5 \xe2\x80\x94 Ne"));
  EXPECT_EQ(ToStd(shown), model);
}

}  // namespace
}  // namespace maravel
