#include "mating/ui/parabola_window.h"

#include <QPushButton>

#include "mating/parabola_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "ui_parabola_window.h"

namespace maravel {

QWidget* MakeParabolaWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::ParabolaWindow, ParabolaPresenter>(
      context, [](QWidget& window, Ui::ParabolaWindow& ui) {
        // The interactive surface, once uncovered, lies over every other control.
        QObject::connect(ui.cmd_show, &QPushButton::clicked, &window,
                         [anim = ui.pct_anim] { anim->raise(); });
      });
}

}  // namespace maravel
