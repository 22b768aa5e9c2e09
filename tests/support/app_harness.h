#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "shell/program_state.h"
#include "shell/ui/launcher.h"
#include "shell/ui/main_window.h"
#include "support/scripted_interaction.h"

namespace maravel {

// A whole program for a GUI test: state, scripted dialogs and the main window,
// with a temporary folder for saved files.
struct AppHarness {
  AppHarness() : window(state, io) {
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
  }

  QAction* Action(const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
  }
  // Chooses a menu item by its object name.
  void Trigger(const char* name) {
    QAction* action = Action(name);
    EXPECT_NE(action, nullptr) << name;
    if (action == nullptr) return;
    // A hidden item reads as disabled; only visible ones must be enabled.
    if (action->isVisible()) {
      EXPECT_TRUE(action->isEnabled()) << name;
    }
    action->trigger();
    QApplication::processEvents();
  }
  template <class T>
  T* Find(const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
  }
  QString TempPath(const QString& file) const { return folder.filePath(file); }
  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

  ProgramState state;
  ScriptedInteraction io;
  MainWindow window;
  QTemporaryDir folder;
};

}  // namespace maravel
