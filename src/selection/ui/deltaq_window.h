#pragma once

// frm_deltaq: delta q against q for the fitnesses of the last selection run,
// with the equilibria marked. The selection window opens it and asks it to
// draw; it reads the fitnesses from the module state at that moment and draws
// over what is there. Fitnesses whose mean fitness reaches zero are refused
// with a warning and nothing is drawn.

#include <QWidget>
#include <memory>

#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class DeltaQWindow;
}

class DeltaQWindow : public FormWindow<Ui::DeltaQWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_deltaq";

  explicit DeltaQWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~DeltaQWindow() override;

  void DrawDeltaQ();

 private:
};

}  // namespace maravel
