#include "flow/ui/fstat_window.h"

#include <QPalette>

#include "flow/fstat_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "shell/ui/up_down.h"
#include "ui_fstat_window.h"

namespace maravel {

namespace {

// What the form cannot say: the spinner's box, where Stop stands, and the
// plots' paper in the desktop's colours with their Arial 8.25 and cross
// pointer.
class FStatWindow : public PresenterWindow<Ui::FStatWindow> {
 public:
  explicit FStatWindow(const ToolContext& context)
      : PresenterWindow(
            context,
            [](QWidget& window, Ui::FStatWindow& ui) {
              for (PlotWidget* plot : {ui.pct_drift, ui.pct_f}) {
                SetUpPlot(*plot, DesktopPaper(window));
                plot->SetCrossCursor(true);
              }
            },
            [](const Face& face) { return std::make_unique<FStatPresenter>(face); }) {
    Ui::FStatWindow& ui = Widgets();
    ui.UpDown1->SetBuddy(ui.txt_gen);
    // While a run lasts, Stop stands where "Clear fields" is, under "Ok".
    Session().PlaceStopButton(QRect(ui.cmd_clear->mapTo(this, QPoint(0, 0)), ui.cmd_clear->size()));
    // Stop follows "Clear fields" when tabbing, so that the focus it leaves
    // behind at the end of a run goes where it always went.
    setTabOrder(ui.cmd_clear, Session().StopButton());
  }
};

}  // namespace

QWidget* MakeFStatWindow(const ToolContext& context) { return new FStatWindow(context); }

}  // namespace maravel
