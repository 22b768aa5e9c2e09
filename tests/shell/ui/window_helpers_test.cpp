/*
 * Checks that ShowRefusals shows each refusal in turn through a ScriptedInteraction, empties and
 * focuses the boxes it names, and that text crosses between std::string and QString as UTF-8. The
 * first test also checks that an empty list shows nothing and returns false.
 */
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
  auto* third = new QLineEdit(QStringLiteral("0.7"), &window);
  third->setObjectName(QStringLiteral("txt_third"));
  window.show();
  QApplication::setActiveWindow(&window);
  ScriptedInteraction io;
  // The first refusal sets no tone and is expected as a warning. The third keeps its box by
  // empty_boxes false. The fourth empties two boxes but, with focus false, leaves the focus on the
  // third refusal's box.
  const Refusals refusals = {
      {.boxes = {"txt_first"}, .message = "First is wrong. Please restart."},
      {.boxes = {}, .message = "The run is too large.", .tone = Tone::kPlain},
      {.boxes = {"txt_second"},
       .message = "Second is wrong.",
       .tone = Tone::kInformation,
       .empty_boxes = false},
      {.boxes = {"txt_third", "txt_first"},
       .message = "Together over 1.",
       .tone = Tone::kPlain,
       .focus = false},
  };
  EXPECT_TRUE(ShowRefusals(io, window, refusals, QStringLiteral("Mutation")));
  ASSERT_EQ(io.messages.size(), 4u);
  const MessageKind kinds[] = {MessageKind::Warning, MessageKind::Plain, MessageKind::Information,
                               MessageKind::Plain};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(io.messages[i].text, ToQString(refusals[i].message));
    EXPECT_EQ(io.messages[i].kind, kinds[i]);
    EXPECT_EQ(io.messages[i].title, "Mutation");
  }
  // The first box is emptied twice, by refusals one and four; the third box is emptied by refusal
  // four alone.
  EXPECT_EQ(first->text(), "");
  EXPECT_EQ(second->text(), "40000");
  EXPECT_EQ(third->text(), "");
  // The last refusal that asks for the focus has it.
  EXPECT_TRUE(second->hasFocus());

  io.messages.clear();
  // With no refusals, nothing is told and ShowRefusals returns false, even with the title left
  // out.
  EXPECT_FALSE(ShowRefusals(io, window, {}));
  EXPECT_TRUE(io.messages.empty());
}

TEST(TextPathTest, TextsCrossBetweenModelsAndWindowsAsUtf8) {
  const std::string model = "\xce\xbc = 0.5 \xe2\x80\x94 Ne";  // "μ = 0.5 — Ne"
  const QString shown = ToQString(model);
  EXPECT_EQ(shown, QString::fromUtf8("\xce\xbc = 0.5 \xe2\x80\x94 Ne"));
  // The round trip gives back the same bytes, so neither direction loses or re-encodes the
  // multibyte characters.
  EXPECT_EQ(ToStd(shown), model);
}

}  // namespace
}  // namespace maravel
