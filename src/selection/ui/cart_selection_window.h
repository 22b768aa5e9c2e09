#pragma once

// frm_cart_selection: the post-selection frequencies of the last selection run
// against generations. The selection window opens it and asks it to draw; it
// reads the module state at that moment and draws over what is there. Moving
// the pointer shows the value under it.

#include <QWidget>

#include "shell/ui/tool_context.h"

class QPushButton;

namespace maravel {

class PlotWidget;

class CartesianSelectionWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_cart_selection";

  explicit CartesianSelectionWindow(const ToolContext& context, QWidget* parent = nullptr);

  void DrawSelectionCartesian();

 private:
  ToolContext m_context;
  PlotWidget* pct_cartesian;
  QPushButton* Command1;
};

}  // namespace maravel
