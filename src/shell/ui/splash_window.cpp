/*
 * Paints the splash picture into a pixmap and shows it in a fixed-size window that closes at any
 * key press. SplashPicture draws a gradient background, the emblem, a title, a subtitle and a
 * hint. SplashWindow puts that picture in a label filling a margin-free layout and takes the
 * keyboard focus itself, so every key reaches its keyPressEvent.
 */
#include "shell/ui/splash_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/ui/program_icon.h"

namespace maravel {

QPixmap SplashPicture() {
  constexpr int kWidth = 373;
  constexpr int kHeight = 330;
  // The pixmap starts unfilled, so the gradient fill below must come first and cover the whole
  // rectangle.
  QPixmap picture(kWidth, kHeight);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  painter.fillRect(picture.rect(), SkyGradient(0, kHeight));
  // A genotype triangle with the Hardy-Weinberg parabola: the picture every
  // student meets first.
  PaintEmblem(painter, QRectF(96, 118, 180, 140), {2, 3, 5});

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
  // The hint sits 34 px above the bottom edge: y 296 to 316 for a height of 330.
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
  // Only the window takes focus, so key presses arrive at keyPressEvent rather than at the label.
  picture->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
  // These numbers repeat kWidth and kHeight from SplashPicture and must change along with them.
  setFixedSize(373, 330);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  // Accepted so that the key does not travel on to a parent widget.
  event->accept();
  // Inside the main window the splash lives in a sub-window; close that.
  QWidget* frame = parentWidget() != nullptr ? parentWidget() : this;
  frame->close();
}

}  // namespace maravel
