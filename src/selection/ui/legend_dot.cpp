/*
 * Paints the dot as an antialiased circle, with outline and fill both in the set colour, inset one
 * pixel from the widget's edges.
 */
#include "selection/ui/legend_dot.h"

#include <QPainter>

namespace maravel {

void LegendDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(m_color);
  painter.setBrush(m_color);
  painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

}  // namespace maravel
