#pragma once

// frm_cart_selection: the post-selection frequencies of the last selection run
// against generations. The selection window opens it and asks it to draw; it
// reads the module state at that moment and draws over what is there. Moving
// the pointer shows the value under it.

#include <QWidget>
#include <memory>

#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class CartesianSelectionWindow;
}

class CartesianSelectionWindow : public FormWindow<Ui::CartesianSelectionWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_cart_selection";

  explicit CartesianSelectionWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~CartesianSelectionWindow() override;

  void DrawSelectionCartesian();

 private:
};

}  // namespace maravel
