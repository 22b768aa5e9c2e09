#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/app_harness.h"

namespace maravel {

// A migration window opened from its menu entry, with its boxes, labels and buttons by name.
struct MigrationApp : AppHarness {
  explicit MigrationApp(const char* menu_item) { Trigger(menu_item); }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
  QString Label(const char* name) { return Find<QLabel>(name)->text(); }
  void Click(const char* name) { Find<QPushButton>(name)->click(); }
  void Type(const char* name, const QString& text) {
    Box(name)->clear();
    QTest::keyClicks(Box(name), text);
  }
};

}  // namespace maravel
