#pragma once

#include <QString>
#include <functional>

#include "shell/ui/tool_context.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace maravel {

// Opens tool windows as children of the main window's MDI area. A tool window
// is a single instance: opening it again brings it to the front untouched; a
// closed window is destroyed, so the next opening starts fresh, with the focus
// on its first box (in a window without one, on its first button). A window
// goes by its form's name ("frm_drift").
class Launcher {
 public:
  Launcher(QMdiArea& area, ProgramState& state, maravel::Interaction& interaction, RunDriver& runs);

  QWidget* Open(const QString& form_name, const std::function<QWidget*()>& create);

  // Adds another instance of a window kind that may be open several times.
  QMdiSubWindow* AddWindow(QWidget* window);

  // The open window named `form_name`, or nullptr.
  QWidget* Find(const QString& form_name) const;
  template <class W>
  W* Find() const {
    return static_cast<W*>(Find(QString::fromLatin1(W::kFormName)));
  }

  // Moves a window that reaches past the area's visible part into view, as far
  // as the area's size allows.
  void KeepInView(QMdiSubWindow* sub) const;

  ToolContext Context() { return ToolContext{m_state, m_interaction, *this, m_runs}; }
  ProgramState& State() { return m_state; }
  maravel::Interaction& Interaction() { return m_interaction; }
  QMdiArea& Area() { return m_area; }

 private:
  QMdiArea& m_area;
  ProgramState& m_state;
  maravel::Interaction& m_interaction;
  RunDriver& m_runs;
};

}  // namespace maravel
