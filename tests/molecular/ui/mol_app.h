/*
 * Wraps the program harness with the molecular window opened from its menu, so that tests reach
 * that window's widgets by object name, queue file-dialog answers and then click a button and wait
 * for the run it starts. It also writes executable shell scripts that stand in for the aligner,
 * and checks whether a process id is still alive.
 */
#pragma once

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "molecular/ui/mol_window.h"
#include "support/app_harness.h"
#include "support/run_wait.h"

namespace maravel {

// The program with its molecular window open, as the window tests drive it.
struct MolApp {
  AppHarness app;

  // The window is opened by triggering its menu action. Window() looks it up by name each time, so
  // it gives null once the window has been closed and deleted.
  MolApp() { app.Trigger("mnu_mol"); }
  MolWindow* Window() { return app.Find<MolWindow>("frm_mol"); }
  template <class T>
  T* In(const char* form, const char* name) {
    QWidget* w = app.Find<QWidget>(form);
    // Gives null when the form is not open or holds no such child, so a test can assert that a
    // widget is absent.
    return w == nullptr ? nullptr : w->findChild<T*>(QString::fromLatin1(name));
  }
  QPushButton* Button(const char* name) { return In<QPushButton>("frm_mol", name); }
  QString Label(const char* name) { return In<QLabel>("frm_mol", name)->text(); }
  QStringList Labels() {
    QStringList out;
    // The order is the order the tests index: position 2 is the "aligned?" label, 3 the compared
    // sites, 4 k, and 7 the diversity.
    for (const char* name : {"lbl_nseqs", "lbl_large", "lbl_align", "lbl_sites", "lbl_k",
                             "lbl_gaps", "lbl_muts", "lbl_div"}) {
      out << Label(name);
    }
    return out;
  }
  QString Pane(const char* name) { return In<QTextEdit>("frm_mol", name)->toPlainText(); }
  void Click(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits for the run the click started to end, so later checks see its result. Tests that must
    // act during a run click with QTest::mouseClick directly.
    ASSERT_TRUE(WaitForRun(Window()));
  }
  void Open(const QString& path) {
    // The harness gives this path as the answer to the next open dialog. An empty QString stands
    // for a cancelled dialog.
    app.io.open_answers.push_back(path);
    Click(Button("cmd_ok_open_file"));
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = app.TempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString Cell(const char* form, const char* grid, int row, int column) {
    QTableView* table = In<QTableView>(form, grid);
    const QModelIndex cell = table == nullptr ? QModelIndex() : table->model()->index(row, column);
    if (!cell.isValid() || cell.data().isNull()) return QStringLiteral("<none>");
    return cell.data().toString();
  }
};

// A stand-in aligner: a shell script with the given body, started directly as
// the aligner program is (the window never goes through a shell itself).
inline QString StandIn(MolApp& m, const QString& name, const QByteArray& body) {
  const QString path = m.Write(name, "#!/bin/sh\n" + body);
  // The owner-execute bit lets the window start the script directly as its aligner program.
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  return path;
}

// Whether the process `pid` still runs (a zombie has ended).
inline bool StillRuns(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  // The state letter sits two characters after the last ')'. It is found from the end because the
  // command name in parentheses may itself hold ')'. A process with no /proc entry counts as not
  // running, and so does a zombie ('Z').
  return close > 0 && close + 2 < line.size() && line[close + 2] != 'Z';
}

}  // namespace maravel
