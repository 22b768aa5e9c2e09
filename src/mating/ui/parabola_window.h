#pragma once

// frm_parabola: De Finetti's parabola. The static triangle and the key figure
// are drawn once when the window is built. "Interact" uncovers the interactive
// surface over the static triangle; each mouse press on it clears it, redraws
// the triangle and, for a press inside the triangle, draws the construction
// that reads the composition off the three sides. Nothing is stored.

#include <QWidget>
#include <memory>

#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class ParabolaWindow;
}

class ParabolaWindow : public FormWindow<Ui::ParabolaWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_parabola";
  explicit ParabolaWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~ParabolaWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmd_show_Click();
  void pct_anim_MouseDown(double x, double y);
};

}  // namespace maravel
