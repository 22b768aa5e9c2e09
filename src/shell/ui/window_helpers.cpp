/*
 * Turns the text of Qt line edits into the strings and numbers the models read, and reports typed
 * numbers that cannot be read as meant. BoxText converts a box's text to UTF-8 and hands it to
 * WithDecimalPoint with the locale separator. ReadNumber then parses the result. CheckTypedNumbers
 * runs CheckTypedNumber over each box and turns every fault into a Refusal that names the box by
 * object name. ShowRefusals shows those messages through Interaction, finds each named box again
 * under the window, and empties or focuses it as the refusal asks. Help topic ids are kept on each
 * control as a dynamic property.
 */
#include "shell/ui/window_helpers.h"

#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "common/numeric_input.h"

namespace maravel {

namespace {
// SetHelpTopic and HelpTopic must use the same property name, or every lookup falls back to 0.
constexpr const char* kHelpProperty = "HelpTopicId";
}  // namespace

void CloseToolWindow(QWidget* window) {
  // A tool window shown in an MDI area has a QMdiSubWindow as its parent. Closing that frame
  // removes the frame as well, while a free-standing window closes itself.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->close();
  } else {
    window->close();
  }
}

void SetHelpTopic(QWidget* control, int topic_id) { control->setProperty(kHelpProperty, topic_id); }

int HelpTopic(const QWidget* control) {
  const QVariant v = control->property(kHelpProperty);
  // A control that was never given a topic has no such property, and the invalid QVariant reads as
  // 0.
  return v.isValid() ? v.toInt() : 0;
}

double ReadBox(const QLineEdit* box) { return ReadNumber(BoxText(box)); }

std::string BoxText(const QLineEdit* box) {
  return WithDecimalPoint(ToStd(box->text()), LocaleDecimal());
}

QString BoxName(const QLineEdit* box) {
  return box->accessibleName().isEmpty() ? box->objectName() : box->accessibleName();
}

namespace {

template <class Boxes>
Refusals TypedNumberRefusals(const Boxes& boxes) {
  Refusals refusals;
  // The separator is read once, before the loop, so every box is checked against the same locale.
  const char decimal = LocaleDecimal();
  for (const QLineEdit* box : boxes) {
    // The object name is what ShowRefusals later looks up with findChild, while the label is used
    // only in the message text.
    const std::string name = ToStd(box->objectName());
    const std::string label = ToStd(BoxName(box));
    switch (CheckTypedNumber(ToStd(box->text()), decimal)) {
      case NumberFault::kNone:
        continue;
      case NumberFault::kDecimalComma:
        // The refusal keeps the box's text (false). refusals.empty() is true only for the first
        // refusal pushed, so only the first faulty box asks for focus.
        refusals.push_back(
            {{name}, DecimalCommaMessage(label), Tone::kWarning, false, refusals.empty()});
        break;
      case NumberFault::kNotFinite:
        // Unlike the decimal-comma case, this refusal asks for the box to be emptied (true).
        refusals.push_back(
            {{name}, NotFiniteMessage(label), Tone::kWarning, true, refusals.empty()});
        break;
    }
  }
  return refusals;
}

}  // namespace

Refusals CheckTypedNumbers(std::initializer_list<const QLineEdit*> boxes) {
  return TypedNumberRefusals(boxes);
}

Refusals CheckTypedNumbers(const QWidget& window) {
  std::vector<const QLineEdit*> boxes;
  for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
    // Only boxes the user can type into are checked: shown within the window, enabled and not
    // read-only. They are checked in the order findChildren returns them.
    if (box->isVisibleTo(&window) && box->isEnabled() && !box->isReadOnly()) boxes.push_back(box);
  }
  return TypedNumberRefusals(boxes);
}

QString ToQString(std::string_view text) {
  // The explicit length means the view need not be NUL-terminated.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStd(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

char LocaleDecimal() {
  const QString point = QLocale().decimalPoint();
  // Only a one-character ASCII separator is used, such as ',' in many European locales. A longer
  // or non-ASCII separator falls back to '.'.
  if (point.size() == 1 && point.at(0).unicode() < 128) return point.at(0).toLatin1();
  return '.';
}

MessageKind KindOf(Tone tone) {
  switch (tone) {
    case Tone::kWarning:
      return MessageKind::Warning;
    case Tone::kInformation:
      return MessageKind::Information;
    case Tone::kPlain:
      break;
  }
  // kPlain, and any value not listed in the switch, map to Plain.
  return MessageKind::Plain;
}

bool ShowRefusals(Interaction& interaction, QWidget& window, const Refusals& refusals,
                  const QString& title) {
  for (const Refusal& refusal : refusals) {
    interaction.ShowMessage(ToQString(refusal.message), KindOf(refusal.tone), title);
    for (const std::string& name : refusal.boxes) {
      auto* box = window.findChild<QWidget*>(ToQString(name));
      // A name with no matching child is skipped silently. The message has already been shown by
      // then.
      if (box == nullptr) continue;
      // Only a QLineEdit is cleared. A widget of another type with that name can still take the
      // focus.
      if (auto* line = qobject_cast<QLineEdit*>(box); line != nullptr && refusal.empty_boxes) {
        line->clear();
      }
      // Focus goes only to the first box the refusal lists. When several refusals ask for focus,
      // the last setFocus call wins.
      if (refusal.focus && name == refusal.boxes.front()) box->setFocus();
    }
  }
  // The result is true whenever there were refusals, even if none of their boxes was found.
  return !refusals.empty();
}

bool RefuseTypedNumbers(Interaction& interaction, QWidget& window, const QString& title) {
  return ShowRefusals(interaction, window, CheckTypedNumbers(window), title);
}

void ShowZeroWhenEmpty(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes) {
    // Only text that is literally empty is replaced, so a box holding spaces is left as it is.
    if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
  }
}

}  // namespace maravel
