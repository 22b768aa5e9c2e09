#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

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

// Types inputs that let a tool whose boxes start empty make a run, so that
// pressing its buttons reaches the views a run opens.
inline void FillRunnableInputs(const QString& command, QWidget* tool) {
  static const std::map<QString, std::vector<std::pair<const char*, const char*>>> runnable = {
      {QStringLiteral("mnu_general_sel"),
       {{"txt_w1", "1"},
        {"txt_w2", "0.9"},
        {"txt_w3", "0.8"},
        {"txt_d", "0.25"},
        {"txt_h", "0.5"},
        {"txt_gentorun", "10"}}},
      {QStringLiteral("twoloci_mnu"),
       {{"txt_link1", "30"}, {"txt_link2", "20"}, {"txt_link3", "20"}, {"txt_link4", "30"}}},
  };
  const auto inputs = runnable.find(command);
  if (inputs == runnable.end()) return;
  for (const auto& [box, text] : inputs->second) {
    if (auto* edit = tool->findChild<QLineEdit*>(QString::fromLatin1(box))) {
      edit->setText(QString::fromLatin1(text));
    }
  }
}

}  // namespace maravel
