#include "drifttheory/ui/markov_window.h"

#include <QColor>
#include <QPalette>

#include "drifttheory/markov_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "ui_markov_window.h"

namespace maravel {

namespace {

class MarkovWindow : public PresenterWindow<Ui::MarkovWindow> {
 public:
  explicit MarkovWindow(const ToolContext& context)
      : PresenterWindow(
            context,
            [](QWidget& window, Ui::MarkovWindow& ui) {
              // The chart stands on the window's own colour.
              const QColor paper = window.palette().color(QPalette::Window);
              ui.pct_markov->SetBackColor({paper.red(), paper.green(), paper.blue()});
            },
            [](const Face& face) { return std::make_unique<MarkovPresenter>(face); }) {
    const Ui::MarkovWindow& ui = Widgets();
    // While "Start" runs, Stop stands where "Cancel / Restart" is, beside it.
    Session().PlaceStopButton(
        QRect(ui.fra_gen->mapTo(this, ui.cmd_cancel2->pos()), ui.cmd_cancel2->size()));
    // Once a run ends, the focus leaves Stop for what follows "Cancel / Restart".
    setTabOrder(ui.cmd_cancel2, Session().StopButton());
  }
};

}  // namespace

QWidget* MakeMarkovWindow(const ToolContext& context) { return new MarkovWindow(context); }

}  // namespace maravel
