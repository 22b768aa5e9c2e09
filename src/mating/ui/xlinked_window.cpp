/*
 * Builds the X-linked window through PresenterWindow directly, so the presenter can be handed the
 * program's X-linked state, which outlives the window. The delta plot's background takes the
 * palette's Base colour, the one Qt uses for text-entry fields.
 */
#include "mating/ui/xlinked_window.h"

#include "mating/xlinked_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "ui_xlinked_window.h"

namespace maravel {

QWidget* MakeXLinkedWindow(const ToolContext& context) {
  return new PresenterWindow<Ui::XLinkedWindow>(
      context,
      [](QWidget& window, Ui::XLinkedWindow& ui) {
        const QColor box_colour = window.palette().color(QPalette::Base);
        ui.pct_xdelta->SetBackColor(Rgb{box_colour.red(), box_colour.green(), box_colour.blue()});
      },
      [&state = context.state.XLinked()](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<XLinkedPresenter>(face, state);
      });
}

}  // namespace maravel
