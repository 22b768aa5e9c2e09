#pragma once

// frm_assort_cartesian: the shared history of the latest assortative run as
// curves of p, P(AA), P(Aa) and P(aa) against generations. One window serves
// every assortative window; each request clears it and draws the history as
// it stands. Moving the pointer shows the frequency under it.

#include <QWidget>
#include <memory>

#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class AssortCartesianWindow;
}

class AssortCartesianWindow : public FormWindow<Ui::AssortCartesianWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_assort_cartesian";
  explicit AssortCartesianWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~AssortCartesianWindow() override;

  // Clears the surface and draws the shared history.
  void Redraw();

 private:
};

// "Generate Cart. Graph": opens the Cartesian window (creating it if needed)
// and draws the shared history into it.
void RequestAssortCartesianView(const ToolContext& context);

}  // namespace maravel
