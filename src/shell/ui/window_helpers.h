#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/refusal.h"
#include "shell/ui/interaction.h"

class QLineEdit;
class QWidget;

namespace maravel {

// Window layouts are given in twips: 15 to a pixel at 96 dpi.
constexpr int Twips(int twips) { return (twips * 2 + 15) / 30; }

// Closes a tool window together with the frame the launcher gave it.
void CloseToolWindow(QWidget* window);

// Context help: F1 on a control shows the help page of its topic id.
void SetHelpTopic(QWidget* control, int topic_id);
int HelpTopic(const QWidget* control);

// A parameter box read as a number: the longest numeric prefix, with a point
// as decimal separator, or also a comma where the user's locale writes one.
double ReadBox(const QLineEdit* box);
// A box's text as the models read it (a locale's decimal comma as a point).
std::string BoxText(const QLineEdit* box);
// What a message calls a box: its accessible name (the label the user sees
// beside it), or its object name where it has none.
QString BoxName(const QLineEdit* box);

// Refuses what cannot be read as the user meant it: a decimal comma where
// decimals are written with a point (the box keeps its text and takes the
// focus), a number too large to be finite (the box is emptied, as an
// out-of-range value is). Over the boxes given, or over every box of a window
// that the user can type into (shown, enabled, not read-only).
Refusals CheckTypedNumbers(std::initializer_list<const QLineEdit*> boxes);
Refusals CheckTypedNumbers(const QWidget& window);

// Texts pass between the models (UTF-8 in std::string) and Qt this way only.
QString ToQString(std::string_view text);
std::string ToStd(const QString& text);

// The locale's decimal separator, used for every number the program prints.
char LocaleDecimal();

// Tells each refusal in turn with `title`, in the order given: its message,
// then its boxes (children of `window` named as the refusal says) emptied and
// the first of them focused, where the refusal asks for that. True when there
// was any.
bool ShowRefusals(Interaction& interaction, QWidget& window, const Refusals& refusals,
                  const QString& title = kAppTitle);
MessageKind KindOf(Tone tone);

// What every command that reads a window's boxes does first: tells the
// refusals of CheckTypedNumbers(window). True when there were any.
bool RefuseTypedNumbers(Interaction& interaction, QWidget& window,
                        const QString& title = kAppTitle);

// An empty box reads as 0 (ReadBox); windows that show the 0 they read call
// this after reading.
void ShowZeroWhenEmpty(std::initializer_list<QLineEdit*> boxes);

}  // namespace maravel
