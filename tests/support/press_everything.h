#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace maravel {

// Presses every enabled, visible button of `window` once, "Close" aside (a
// button that closes the window ends the round), and returns how many were
// pressed.
inline int PressEverything(QWidget* window) {
  int pressed = 0;
  QList<QPointer<QAbstractButton>> buttons;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) buttons << b;
  QPointer<QWidget> alive(window);
  for (const QPointer<QAbstractButton>& b : buttons) {
    if (alive.isNull()) return pressed;
    if (b.isNull() || !b->isEnabled() || !b->isVisibleTo(window)) continue;
    if (b->text() == QLatin1String("Close")) continue;
    b->click();
    ++pressed;
    QApplication::processEvents();
  }
  return pressed;
}

}  // namespace maravel
