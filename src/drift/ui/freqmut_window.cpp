/*
 * Builds frm_freqmut's window from its Designer form and FreqMutPresenter, passing white to
 * SetUpPlot for pct_freqmut.
 */
#include "drift/ui/freqmut_window.h"

#include "drift/freqmut_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "ui_freqmut_window.h"

namespace maravel {

QWidget* MakeFreqMutWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::FreqMutWindow, FreqMutPresenter>(
      context, [](QWidget&, Ui::FreqMutWindow& ui) {
        SetUpPlot(*ui.pct_freqmut, {255, 255, 255});
      });
}

}  // namespace maravel
