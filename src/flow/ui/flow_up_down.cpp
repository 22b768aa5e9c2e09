/*
 * Spinner widget that steps the integer held in a buddy line edit. Two stacked arrow buttons call
 * StepUp or StepDown, which move the number by a fixed step within a fixed range and write it back
 * as text.
 */
#include "flow/ui/flow_up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/numeric_input.h"

namespace maravel {

FlowUpDown::FlowUpDown(const QString& object_name, QLineEdit* buddy, int step, int minimum,
                       int maximum, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_step(step), m_minimum(minimum), m_maximum(maximum) {
  setObjectName(object_name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setObjectName(object_name + "_up");
  down->setObjectName(object_name + "_down");
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    // Auto-repeat keeps stepping while a button is held, and having no focus leaves the caret in
    // the buddy box.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(17, 11);
    layout->addWidget(b);
  }
  connect(up, &QToolButton::clicked, this, &FlowUpDown::StepUp);
  connect(down, &QToolButton::clicked, this, &FlowUpDown::StepDown);
}

void FlowUpDown::StepUp() { StepBy(m_step); }

void FlowUpDown::StepDown() { StepBy(-m_step); }

void FlowUpDown::StepBy(int delta) {
  const double value = ReadNumber(m_buddy->text().toStdString());
  // A non-finite reading counts as 0, and the reading is clamped before rounding so the conversion
  // to int stays in range.
  const double bounded = std::clamp(std::isfinite(value) ? value : 0.0,
                                    static_cast<double>(m_minimum), static_cast<double>(m_maximum));
  // The value is clamped again after the step. For example, 9998.6 with step 5 and maximum 10000
  // rounds to 9999, steps to 10004 and is written as 10000.
  const int next = std::clamp(static_cast<int>(std::lround(bounded)) + delta, m_minimum, m_maximum);
  m_buddy->setText(QString::number(next));
}

}  // namespace maravel
