/*
 * Paints a circle with a one-pixel outline, filled or white, centred in its widget. Once it is
 * given a press action it takes Tab focus, draws a ring in the room it keeps, and runs the action
 * on Space.
 */
#include "shell/ui/circle_shape.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace maravel {

CircleShape::CircleShape(QWidget* parent) : QWidget(parent) {}

void CircleShape::SetFilled(bool filled) {
  if (m_filled == filled) return;
  m_filled = filled;
  update();
}

void CircleShape::setColour(const QColor& colour) {
  m_colour = colour;
  update();
}

void CircleShape::SetPress(std::function<void()> press) {
  m_press = std::move(press);
  // An empty function takes Tab focus away again.
  setFocusPolicy(m_press ? Qt::TabFocus : Qt::NoFocus);
  update();
}

void CircleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int room = m_press ? kRingRoom : 0;
  // For example, a pressable 30 by 20 widget gives a side of 20 - 2 - 8 = 10.
  const int side = std::min(width(), height()) - 2 - 2 * room;
  const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  painter.setPen(QPen(m_colour, 1));
  painter.setBrush(m_filled ? QBrush(m_colour) : QBrush(Qt::white));
  painter.drawEllipse(circle);
  if (hasFocus()) {
    // In the colour the style marks the focus of its own controls with.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // Halfway into the ring room plus half the pen: 2.5 pixels outside a pressable circle.
    const double gap = room / 2.0 + 0.5;
    painter.drawEllipse(circle.adjusted(-gap, -gap, gap, gap));
  }
}

void CircleShape::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is ignored, so holding Space presses once.
  if (m_press && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    m_press();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CircleShape::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void CircleShape::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace maravel
