#include "drifttheory/ui/htime_window.h"

#include "drifttheory/htime_presenter.h"
#include "shell/ui/form_window.h"
#include "ui_htime_window.h"

namespace maravel {

namespace {

class HTimeWindow : public PresenterWindow<Ui::HTimeWindow> {
 public:
  explicit HTimeWindow(const ToolContext& context)
      : PresenterWindow(context,
                        [](const Face& face) { return std::make_unique<HTimePresenter>(face); }) {
    Ui::HTimeWindow& ui = Widgets();
    ui.UpDown1->SetBuddy(ui.txt_gen);
    // While a run lasts, Stop stands under "Ok"; once it ends, the focus
    // leaves Stop for what follows "Ok".
    Session().PlaceStopButton(QRect(640, 56, 148, 36));
    setTabOrder(ui.cmd_ok, Session().StopButton());
  }
};

}  // namespace

QWidget* MakeHTimeWindow(const ToolContext& context) { return new HTimeWindow(context); }

}  // namespace maravel
