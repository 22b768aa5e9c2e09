// Every tool window as it opens, and every companion view as its tool first
// opens it, written down control by control: class, name, place, font,
// caption, tip, help topic, and whether it is shown and enabled. The windows' controls
// live in their Designer forms; this keeps a change there from going
// unnoticed. After a deliberate change, run the test with
// MARAVEL_WRITE_FORMS=1 to write tests/data/forms/ anew and review the diff.

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <set>

#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/press_everything.h"

namespace maravel {
namespace {

const QString kFolder = QStringLiteral(MARAVEL_TEST_DATA "/forms");

// Widgets that only hold others; what lies inside anything else (the parts of
// a list, a table or a text box) belongs to that control.
bool HoldsControls(const QWidget* w) {
  const QByteArray type = w->metaObject()->className();
  return type == "QWidget" || type == "QGroupBox" || type == "QFrame" ||
         (type == "QStackedWidget" && qobject_cast<QTabWidget*>(w->parentWidget()) != nullptr);
}

bool IsListed(const QWidget* w, const QWidget* form) {
  if (w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<const QStackedWidget*>(w)) {
    return false;
  }
  for (const QWidget* p = w->parentWidget(); p != form; p = p->parentWidget()) {
    if (p == nullptr || (!HoldsControls(p) && !qobject_cast<const QTabWidget*>(p))) return false;
  }
  return true;
}

// The names a form editor gives controls the system left unnamed.
bool IsUnnamed(const QString& name) {
  static const QRegularExpression generated(QStringLiteral(
      "^(|label|widget|frame|groupBox|tab|page|qt_tabwidget_stackedwidget)(_\\d+)?$"));
  return generated.match(name).hasMatch();
}

QString Caption(const QWidget* w, bool companion) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    // A view opened by a run shows that run's results in its lbl_ labels.
    if (companion && w->objectName().startsWith(QLatin1String("lbl_"))) return QStringLiteral("*");
    return label->text();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
  if (const auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title();
  if (const auto* list = qobject_cast<const QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items.join(QLatin1Char('|'));
  }
  return {};
}

QString Describe(const QWidget* w, const QWidget* form, bool companion) {
  const QRect place(w->mapTo(form, QPoint(0, 0)), w->size());
  const QFont font = w->font();
  QString line = QStringLiteral("%1 %2 %3,%4 %5x%6 %7/%8%9")
                     .arg(QString::fromLatin1(w->metaObject()->className()),
                          IsUnnamed(w->objectName()) ? QStringLiteral("-") : w->objectName())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(font.family())
                     .arg(font.pointSizeF())
                     .arg(font.bold() ? QStringLiteral("/bold") : QString());
  if (!w->isVisibleTo(form)) line += QStringLiteral(" hidden");
  if (!w->isEnabledTo(form)) line += QStringLiteral(" disabled");
  const QString caption = Caption(w, companion);
  if (!caption.isEmpty()) line += QStringLiteral(" \"%1\"").arg(caption);
  if (!w->toolTip().isEmpty()) line += QStringLiteral(" tip=\"%1\"").arg(w->toolTip());
  if (const int topic = HelpTopic(w); topic != 0) line += QStringLiteral(" help=%1").arg(topic);
  return line;
}

QString Snapshot(QWidget* form, bool companion) {
  QStringList lines;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (IsListed(w, form)) lines << Describe(w, form, companion);
  }
  lines.sort();
  const QFont font = form->font();
  lines.prepend(
      QStringLiteral("%1 \"%2\" %3x%4%5 %6/%7")
          .arg(form->objectName(), form->windowTitle())
          .arg(form->width())
          .arg(form->height())
          .arg(form->minimumSize() == form->maximumSize() ? QStringLiteral(" fixed") : QString())
          .arg(font.family())
          .arg(font.pointSizeF()));
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void Compare(QWidget* form, bool companion) {
  const QString name = form->objectName();
  SCOPED_TRACE(name.toStdString());
  const QString path = kFolder + QLatin1Char('/') + name + QStringLiteral(".txt");
  const QString now = Snapshot(form, companion);
  if (qEnvironmentVariableIsSet("MARAVEL_WRITE_FORMS")) {
    QDir().mkpath(kFolder);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(now.toUtf8());
    return;
  }
  EXPECT_EQ(now.toStdString(), QString::fromUtf8(AppHarness::ReadFile(path)).toStdString());
}

TEST(FormSnapshotTest, EveryWindowShowsTheControlsOfItsForm) {
  AppHarness app;
  app.state.random().SetFixedSeed(1);
  std::set<QString> seen;
  for (const auto& [command, open] : ToolCommands()) {
    SCOPED_TRACE(command.toStdString());
    app.io.open_answers.assign(4, QStringLiteral(MARAVEL_TEST_DATA "/molecular/aligned.fas"));
    app.Trigger(command.toLatin1().constData());
    QMdiSubWindow* active = app.window.area().activeSubWindow();
    ASSERT_NE(active, nullptr);
    QWidget* tool = active->widget();
    if (seen.insert(tool->objectName()).second) Compare(tool, false);
    FillRunnableInputs(command, tool);
    // Runs end before the next button, so that the views they open are seen.
    PressEverything(tool, true);
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) {
      QWidget* form = sub->widget();
      if (form == nullptr || form == tool || form->objectName() == QLatin1String("frm_initial")) {
        continue;
      }
      if (seen.insert(form->objectName()).second) Compare(form, true);
    }
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) {
      if (sub->widget() && sub->widget()->objectName() != QLatin1String("frm_initial")) {
        sub->close();
      }
    }
    QApplication::processEvents();
  }
  // Every window written down was seen.
  std::set<QString> written;
  for (const QString& file : QDir(kFolder).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
    written.insert(file.chopped(4));
  }
  EXPECT_EQ(seen, written);
}

}  // namespace
}  // namespace maravel
