#include "shell/ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/ui/window_helpers.h"

namespace maravel {

UpDown::UpDown(const QString& object_name, QLineEdit* buddy, int step, int minimum, int maximum,
               QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_step(step), m_minimum(minimum), m_maximum(maximum) {
  setObjectName(object_name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  up->setObjectName(object_name + QStringLiteral("_up"));
  auto* down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  down->setObjectName(object_name + QStringLiteral("_down"));
  for (QToolButton* b : {up, down}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(b);
  }
  connect(up, &QToolButton::clicked, this, &UpDown::StepUp);
  connect(down, &QToolButton::clicked, this, &UpDown::StepDown);
}

void UpDown::Step(int delta) {
  const double typed = ReadBox(m_buddy);
  const double current = std::isfinite(typed) ? std::round(typed) : 0;
  const double next =
      std::clamp(current + delta, static_cast<double>(m_minimum), static_cast<double>(m_maximum));
  m_buddy->setText(QString::number(static_cast<long long>(next)));
}

}  // namespace maravel
