#include "drifttheory/ui/coalesce_window.h"

#include "drifttheory/coalesce_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "shell/ui/up_down.h"
#include "ui_coalesce_window.h"

namespace maravel {

QWidget* MakeCoalesceWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::CoalesceWindow, CoalescePresenter>(
      context, [](QWidget&, Ui::CoalesceWindow& ui) {
        // A form can say neither which box the spinner steps nor a plot's
        // fractional point size.
        ui.UpDown1->SetBuddy(ui.txt_gen);
        for (PlotWidget* plot : {ui.pct_hist, ui.pct_tree}) SetUpPlot(*plot, {255, 255, 255});
      });
}

}  // namespace maravel
