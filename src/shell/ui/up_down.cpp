#include "shell/ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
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
  setObjectName(object_name);
  m_buddy = buddy;
  m_step = step;
  m_minimum = minimum;
  m_maximum = maximum;
}

void UpDown::NameArrows(const QString& name) {
  m_up->setObjectName(name + QStringLiteral("_up"));
  m_down->setObjectName(name + QStringLiteral("_down"));
}

void UpDown::Step(int delta) {
  if (m_buddy == nullptr) return;
  const double typed = ReadBox(m_buddy);
  const double current = std::isfinite(typed) ? std::round(typed) : 0;
  const double next =
      std::clamp(current + delta, static_cast<double>(m_minimum), static_cast<double>(m_maximum));
  m_buddy->setText(QString::number(static_cast<long long>(next)));
}

}  // namespace maravel
