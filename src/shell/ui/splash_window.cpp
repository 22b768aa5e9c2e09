#include "shell/ui/splash_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace maravel {

QPixmap SplashPicture() {
  constexpr int kWidth = 373;
  constexpr int kHeight = 330;
  QPixmap picture(kWidth, kHeight);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(18, 52, 86));
  sky.setColorAt(1, QColor(40, 110, 140));
  painter.fillRect(picture.rect(), sky);

  // A genotype triangle with the Hardy-Weinberg parabola: the picture every
  // student meets first.
  const QRectF plot(96, 118, 180, 140);
  auto at = [&](double x, double y) {
    return QPointF(plot.left() + x * plot.width(), plot.top() + y * plot.height());
  };
  painter.setPen(QPen(QColor(230, 236, 240), 2));
  painter.drawPolygon(QPolygonF({at(0, 1), at(0.5, 0), at(1, 1)}));
  QPainterPath parabola;
  parabola.moveTo(at(0, 1));
  for (int i = 1; i <= 60; ++i) {
    const double x = i / 60.0;
    parabola.lineTo(at(x, 1 - 2 * x * (1 - x)));
  }
  painter.setPen(QPen(QColor(255, 196, 64), 3));
  painter.drawPath(parabola);
  painter.setBrush(QColor(255, 96, 96));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(at(0.5, 0.5), 5, 5);

  painter.setPen(Qt::white);
  QFont title(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
  painter.setFont(title);
  painter.drawText(QRectF(0, 22, kWidth, 50), Qt::AlignHCenter, QStringLiteral("Maravel"));
  QFont subtitle(QStringLiteral("Liberation Sans"), 11);
  painter.setFont(subtitle);
  painter.drawText(QRectF(0, 72, kWidth, 24), Qt::AlignHCenter,
                   QStringLiteral("A workbench for population genetics"));
  QFont hint(QStringLiteral("Liberation Sans"), 9);
  painter.setFont(hint);
  painter.setPen(QColor(200, 215, 225));
  painter.drawText(QRectF(0, kHeight - 34, kWidth, 20), Qt::AlignHCenter,
                   QStringLiteral("Press any key to begin"));
  return picture;
}

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QString());
  setFocusPolicy(Qt::StrongFocus);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setPixmap(SplashPicture());
  picture->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
  setFixedSize(373, 330);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // Inside the main window the splash lives in a sub-window; close that.
  QWidget* frame = parentWidget() != nullptr ? parentWidget() : this;
  frame->close();
}

}  // namespace maravel
