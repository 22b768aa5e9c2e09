// Every control a tool window shows lies inside the window (and inside the
// frame that holds it), at 100 % and, run again with QT_SCALE_FACTOR=2, at
// 200 %. The companion views are reached as a user reaches them: by pressing
// the buttons of their tool.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <map>
#include <set>
#include <vector>

#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/press_everything.h"

namespace maravel {
namespace {

bool IsControl(const QWidget* w) {
  const QString name = w->objectName();
  if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return false;
  // A pop-up menu opens where it is called up, over the window's edge too.
  if (w->isWindow()) return false;
  // What scrolls inside a box may reach past it.
  const QWidget* parent = w->parentWidget();
  const auto* scroll =
      parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
  return scroll == nullptr || scroll->viewport() != parent;
}

// The names of the controls of `form` that reach past it or past their parent.
QStringList Outside(QWidget* form) {
  QStringList out;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(form) || !IsControl(w)) continue;
    const QRect in_form(w->mapTo(form, QPoint(0, 0)), w->size());
    const QWidget* parent = w->parentWidget();
    if (!form->rect().contains(in_form) || !parent->rect().contains(w->geometry())) {
      out << QStringLiteral("%1 %2,%3 %4x%5 in %6 %7x%8")
                 .arg(w->objectName())
                 .arg(in_form.x())
                 .arg(in_form.y())
                 .arg(in_form.width())
                 .arg(in_form.height())
                 .arg(parent->objectName())
                 .arg(parent->width())
                 .arg(parent->height());
    }
  }
  return out;
}

TEST(LayoutTest, EveryVisibleControlLiesInsideItsWindow) {
  AppHarness app;
  std::set<QString> checked;
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    // The molecular window's tables need a loaded file.
    app.io.open_answers.assign(4, QStringLiteral(MARAVEL_TEST_DATA "/molecular/aligned.fas"));
    app.Trigger(name.toLatin1().constData());
    QMdiSubWindow* active = app.window.area().activeSubWindow();
    ASSERT_NE(active, nullptr);
    QWidget* tool = active->widget();
    // As opened, and with whatever its buttons show or open.
    EXPECT_EQ(Outside(tool).join("; ").toStdString(), "")
        << tool->objectName().toStdString() << " as opened";
    FillRunnableInputs(name, tool);
    // Twice: some views open only once a run has been made.
    PressEverything(tool, true);
    PressEverything(tool, true);
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) {
      QWidget* form = sub->widget();
      if (form == nullptr || form->objectName() == QLatin1String("frm_initial")) continue;
      SCOPED_TRACE(form->objectName().toStdString());
      checked.insert(form->objectName());
      EXPECT_EQ(Outside(form).join("; ").toStdString(), "");
      EXPECT_TRUE(sub->rect().contains(form->geometry()));
    }
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) {
      if (sub->widget() && sub->widget()->objectName() != QLatin1String("frm_initial")) {
        sub->close();
      }
    }
    QApplication::processEvents();
  }
  // Windows laid out from their outer size show at that size in their frame.
  const struct {
    const char* menu;
    int width_twips, height_twips;
  } outer[] = {{"mnu_drift2", 13245, 8685}, {"mnu_muller", 11685, 6780}, {"mnu_smut", 10890, 6915}};
  for (const auto& o : outer) {
    SCOPED_TRACE(o.menu);
    app.Trigger(o.menu);
    QMdiSubWindow* sub = app.window.area().activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->size(), QSize(Twips(o.width_twips), Twips(o.height_twips)));
    sub->close();
  }
  // Every tool window and every companion view was looked at.
  const std::set<QString> companions = {
      "frm_cart_selection",   "frm_deltaq",    "frm_mutequi", "frm_assortEqui",
      "frm_assort_cartesian", "frm_linkhisto", "frm_mol2",    "frm_mol4"};
  for (const QString& c : companions) EXPECT_EQ(checked.count(c), 1u) << c.toStdString();
  EXPECT_EQ(checked.size(), 27u + companions.size())
      << QStringList(checked.begin(), checked.end()).join(" ").toStdString();
}

}  // namespace
}  // namespace maravel
