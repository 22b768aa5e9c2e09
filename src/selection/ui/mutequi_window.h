#pragma once

// frm_mutequi: delta q of recurrent mutation as a straight line of q, for the
// rates the mutation window hands it. Each draw goes over what is there.

#include <QWidget>
#include <memory>

#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class MutationEquilibriumWindow;
}

class MutationEquilibriumWindow : public FormWidget<Ui::MutationEquilibriumWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mutequi";

  explicit MutationEquilibriumWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MutationEquilibriumWindow() override;

  void DrawEquilibrium(double u, double v);

 private:
};

}  // namespace maravel
