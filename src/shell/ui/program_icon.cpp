/*
 * Draws the program's icon in code rather than loading a picture. ProgramIconImage fills a rounded
 * tile with the sky gradient and paints the emblem into a box inside it. ProgramIcon gathers one
 * pixmap per entry of kProgramIconSizes, so Qt can pick the nearest, and InstallProgramIcon hands
 * it to the application. PaintEmblem works in unit coordinates mapped into the plot box, and saves
 * and restores the painter so the caller's pen and brush survive.
 */
#include "shell/ui/program_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace maravel {

QLinearGradient SkyGradient(double top, double bottom) {
  QLinearGradient sky(0, top, 0, bottom);
  sky.setColorAt(0, QColor(18, 52, 86));
  sky.setColorAt(1, QColor(40, 110, 140));
  return sky;
}

void PaintEmblem(QPainter& painter, const QRectF& plot, const EmblemStrokes& strokes) {
  // Unit coordinates with y downwards: (0, 1) is the bottom-left corner and (0.5, 0) the apex.
  auto at = [&](double x, double y) {
    return QPointF(plot.left() + x * plot.width(), plot.top() + y * plot.height());
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(
      QPen(QColor(230, 236, 240), strokes.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(QPolygonF({at(0, 1), at(0.5, 0), at(1, 1)}));
  QPainterPath parabola;
  parabola.moveTo(at(0, 1));
  for (int i = 1; i <= 60; ++i) {
    const double x = i / 60.0;
    // y = 1 − 2x(1 − x) meets the base corners at x = 0 and 1 and peaks at x = 0.5 with y = 0.5,
    // the spot where the dot is drawn; 60 segments keep it smooth.
    parabola.lineTo(at(x, 1 - 2 * x * (1 - x)));
  }
  painter.setPen(
      QPen(QColor(255, 196, 64), strokes.parabola, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(parabola);
  painter.setBrush(QColor(255, 96, 96));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(at(0.5, 0.5), strokes.dot_radius, strokes.dot_radius);
  painter.restore();
}

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Small icons fill their square: a margin there would only blur the edge.
  const double margin = size >= 48 ? size / 32.0 : 0.0;
  const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
  painter.setPen(Qt::NoPen);
  painter.setBrush(SkyGradient(tile.top(), tile.bottom()));
  painter.drawRoundedRect(tile, size * 0.18, size * 0.18);
  // Lines grow with the icon but never thinner than a pixel, so 16 px still shows them.
  const QRectF plot(size * 0.12, size * 0.2, size * 0.76, size * 0.6);
  // At 16 px the strokes are max(1, 0.67) = 1, max(1.5, 1.07) = 1.5 and max(1.5, 1.45) = 1.5; at
  // 256 px they are about 10.7, 17.1 and 23.3.
  PaintEmblem(painter, plot,
              {std::max(1.0, size / 24.0), std::max(1.5, size / 15.0), std::max(1.5, size / 11.0)});
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : kProgramIconSizes) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}

void InstallProgramIcon() {
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("maravel"));
}

}  // namespace maravel
