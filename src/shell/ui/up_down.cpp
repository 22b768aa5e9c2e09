/*
 * A spinner made of two auto-repeating arrow buttons stacked vertically, which rewrites the whole
 * number in a bound line edit. Steps can come from three sources: the arrows, keys typed in the
 * box (through an event filter installed on the box) and the wheel. All of them end in `Step`,
 * which reads the box, rounds, adds the delta, clamps to the range and writes the number back. The
 * wheel keeps the part of a notch it has not yet used between events.
 */
#include "shell/ui/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "shell/ui/window_helpers.h"

namespace maravel {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_up = new QToolButton(this);
  m_up->setArrowType(Qt::UpArrow);
  m_down = new QToolButton(this);
  m_down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {m_up, m_down}) {
    // The arrows never take focus, so clicking them leaves the keyboard focus where it was, for
    // example in the box, whose keys go on stepping.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(b);
  }
  connect(m_up, &QToolButton::clicked, this, &UpDown::StepUp);
  connect(m_down, &QToolButton::clicked, this, &UpDown::StepDown);
  // A form names the spinner after making it.
  connect(this, &QObject::objectNameChanged, this, &UpDown::NameArrows);
}

UpDown::UpDown(const QString& object_name, QLineEdit* buddy, int step, int minimum, int maximum,
               QWidget* parent)
    : UpDown(parent) {
  // The connection made by the delegated constructor is already in place, so naming the spinner
  // here also names its arrows.
  setObjectName(object_name);
  SetBuddy(buddy);
  m_step = step;
  m_minimum = minimum;
  m_maximum = maximum;
}

void UpDown::SetBuddy(QLineEdit* buddy) {
  // The filter is taken off the old box first, so that box stops stepping this spinner.
  if (m_buddy != nullptr) m_buddy->removeEventFilter(this);
  m_buddy = buddy;
  if (m_buddy != nullptr) m_buddy->installEventFilter(this);
}

bool UpDown::Steppable() const { return m_buddy != nullptr && isEnabled() && m_buddy->isEnabled(); }

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  // Events for any other watched object, or arriving while stepping is off, go to the base class
  // unchanged.
  if (watched != m_buddy || !Steppable()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) return Wheel(static_cast<QWheelEvent*>(event));
  // Returning false passes every other event on to the box, so typing still works.
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Modified keys keep their meaning in the box (Shift+Up selects).
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (key->key()) {
    case Qt::Key_Up:
      Step(m_step);
      return true;
    case Qt::Key_Down:
      Step(-m_step);
      return true;
    case Qt::Key_PageUp:
      Step(kPageSteps * m_step);
      return true;
    case Qt::Key_PageDown:
      Step(-kPageSteps * m_step);
      return true;
    default:
      return false;
  }
}

void UpDown::wheelEvent(QWheelEvent* event) {
  if (!Steppable() || !Wheel(event)) QWidget::wheelEvent(event);
}

bool UpDown::Wheel(QWheelEvent* event) {
  const int turned = event->angleDelta().y();
  // Zero comes from purely horizontal scrolling. Returning false lets `wheelEvent` hand the event
  // to the base class.
  if (turned == 0) return false;
  // Fine-grained wheels and touch pads send parts of a notch.
  if ((turned > 0) != (m_wheel_rest > 0)) m_wheel_rest = 0;
  m_wheel_rest += turned;
  const int notches = m_wheel_rest / 120;
  m_wheel_rest -= notches * 120;
  if (notches != 0) Step(notches * m_step);
  event->accept();
  return true;
}

void UpDown::NameArrows(const QString& name) {
  m_up->setObjectName(name + QStringLiteral("_up"));
  m_down->setObjectName(name + QStringLiteral("_down"));
}

void UpDown::Step(int delta) {
  if (m_buddy == nullptr) return;
  const double typed = ReadBox(m_buddy);
  // A reading that is not finite counts as 0. For example, "12.6" rounds to 13; a step of 1 gives
  // 14, which is then clamped to the range, 0 to 100 by default.
  const double current = std::isfinite(typed) ? std::round(typed) : 0;
  const double next =
      std::clamp(current + delta, static_cast<double>(m_minimum), static_cast<double>(m_maximum));
  // Written as an integer, so any fraction typed in the box is replaced.
  m_buddy->setText(QString::number(static_cast<long long>(next)));
}

}  // namespace maravel
