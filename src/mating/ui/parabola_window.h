#pragma once

// frm_parabola: De Finetti's parabola. The static triangle and the key figure
// are drawn once when the window is built. "Interact" uncovers the interactive
// surface over the static triangle; each mouse press on it clears it, redraws
// the triangle and, for a press inside the triangle, draws the construction
// that reads the composition off the three sides. Nothing is stored.

#include <QWidget>

#include "shell/ui/tool_context.h"

class QPushButton;

namespace maravel {

class PlotWidget;

class ParabolaWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_parabola";
  explicit ParabolaWindow(const ToolContext& context, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ToolContext m_context;

  PlotWidget* pct_triangle;
  PlotWidget* pct_anim;
  PlotWidget* pct_aux1;
  QPushButton* cmd_show;
  QPushButton* cmd_savepic;
};

}  // namespace maravel
