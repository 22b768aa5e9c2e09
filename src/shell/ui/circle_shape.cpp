#include "shell/ui/circle_shape.h"

#include <QPainter>
#include <algorithm>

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

void CircleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int side = std::min(width(), height()) - 2;
  const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  painter.setPen(QPen(m_colour, 1));
  painter.setBrush(m_filled ? QBrush(m_colour) : QBrush(Qt::white));
  painter.drawEllipse(circle);
}

}  // namespace maravel
