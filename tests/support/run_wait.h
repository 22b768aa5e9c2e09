#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace maravel {

// True while the job of a tool window runs: its "Stop" button shows exactly then.
inline bool RunInProgress(const QWidget* window) {
  const auto* stop =
      window == nullptr ? nullptr : window->findChild<QPushButton*>(QStringLiteral("cmd_stop"));
  return stop != nullptr && !stop->isHidden();
}

// A click on "Ok" may return while the job still runs. Runs the event loop
// until the job of `window` has ended; false when it still runs after
// `timeout_ms`.
inline bool WaitForRun(const QWidget* widget, int timeout_ms = 120000) {
  // The window may close while its job runs.
  const QPointer<const QWidget> window(widget);
  if (!RunInProgress(window)) {
    QApplication::processEvents();
    return true;
  }
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!RunInProgress(window) || clock.elapsed() > timeout_ms) loop.quit();
  });
  poll.start(1);
  loop.exec();
  QApplication::processEvents();
  return !RunInProgress(window);
}

}  // namespace maravel
