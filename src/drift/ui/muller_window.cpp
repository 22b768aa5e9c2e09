#include "drift/ui/muller_window.h"

#include "drift/muller_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "ui_muller_window.h"

namespace maravel {

namespace {

class MullerWindow : public PresenterWindow<Ui::MullerWindow> {
 public:
  explicit MullerWindow(const ToolContext& context)
      : PresenterWindow(
            context,
            [](QWidget& window, Ui::MullerWindow& ui) {
              SetUpPlot(*ui.pct_muller, DesktopPaper(window));
            },
            [](const Face& face) -> std::unique_ptr<Presenter> {
              return std::make_unique<MullerPresenter>(face);
            }) {
    Ui::MullerWindow& ui = Widgets();
    ui.UpDown1->SetBuddy(ui.txt_generation);
    // While a run lasts, Stop stands where "Clear fields" is, under "Ok".
    Session().PlaceStopButton(QRect(ui.cmd_clear->mapTo(this, QPoint(0, 0)), ui.cmd_clear->size()));
    // Once a run ends, the focus leaves Stop for what follows "Clear fields".
    setTabOrder(ui.cmd_clear, Session().StopButton());
    ui.cmb_pick->setMaxVisibleItems(20);
  }
};

}  // namespace

QWidget* MakeMullerWindow(const ToolContext& context) { return new MullerWindow(context); }

}  // namespace maravel
