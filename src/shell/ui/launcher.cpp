#include "shell/ui/launcher.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace maravel {

namespace {

bool IsBox(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
  return qobject_cast<const QComboBox*>(w) != nullptr;
}

// A new window starts where a user starts: its first box in its own tab
// order; in a window without one, its first button, the first thing a
// keyboard user can do there.
void FocusFirstBox(QWidget& window) {
  QWidget* first_button = nullptr;
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    if (!window.isAncestorOf(w) || !w->isVisible() || !w->isEnabled() ||
        (w->focusPolicy() & Qt::TabFocus) == 0) {
      continue;
    }
    if (IsBox(w)) {
      w->setFocus();
      return;
    }
    if (first_button == nullptr && qobject_cast<QAbstractButton*>(w) != nullptr) first_button = w;
  }
  if (first_button != nullptr) first_button->setFocus();
}

}  // namespace

Launcher::Launcher(QMdiArea& area, ProgramState& state, maravel::Interaction& interaction,
                   RunDriver& runs)
    : m_area(area), m_state(state), m_interaction(interaction), m_runs(runs) {}

QWidget* Launcher::Find(const QString& form_name) const {
  for (QMdiSubWindow* sub : m_area.subWindowList()) {
    QWidget* w = sub->widget();
    if (w != nullptr && w->objectName() == form_name) return w;
  }
  return nullptr;
}

QWidget* Launcher::Open(const QString& form_name, const std::function<QWidget*()>& create) {
  if (QWidget* open = Find(form_name)) {
    auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
    if (sub != nullptr) {
      if (sub->isMinimized()) sub->showNormal();
      sub->show();
      sub->raise();
      m_area.setActiveSubWindow(sub);
    }
    return open;
  }
  QWidget* window = create();
  AddWindow(window);
  return window;
}

void Launcher::KeepInView(QMdiSubWindow* sub) const {
  // The area places a new window beside the others, which may be past its
  // edge; a window larger than the area keeps its top-left corner in view.
  const QRect view = m_area.viewport()->rect();
  QRect place = sub->geometry();
  if (place.right() > view.right()) place.moveRight(view.right());
  if (place.bottom() > view.bottom()) place.moveBottom(view.bottom());
  if (place.left() < view.left()) place.moveLeft(view.left());
  if (place.top() < view.top()) place.moveTop(view.top());
  sub->move(place.topLeft());
}

QMdiSubWindow* Launcher::AddWindow(QWidget* window) {
  // Tool windows have a fixed border and only a close button.
  QMdiSubWindow* sub =
      m_area.addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(window->windowTitle());
  sub->adjustSize();
  if (window->minimumSize() == window->maximumSize()) sub->setFixedSize(sub->sizeHint());
  sub->show();
  KeepInView(sub);
  m_area.setActiveSubWindow(sub);
  FocusFirstBox(*window);
  return sub;
}

}  // namespace maravel
