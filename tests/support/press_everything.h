#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "support/run_wait.h"

namespace maravel {

// Presses every enabled, visible button of `window` once, "Close" aside (a
// button that closes the window ends the round), and returns how many were
// pressed. A run a button starts is let finish when `finish_runs`; otherwise
// the buttons after it meet the run in progress (and its Stop button).
inline int PressEverything(QWidget* window, bool finish_runs = false) {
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
    if (finish_runs && !alive.isNull()) WaitForRun(window);
    QApplication::processEvents();
  }
  return pressed;
}

}  // namespace maravel
