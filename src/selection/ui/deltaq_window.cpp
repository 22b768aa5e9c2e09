/*
 * Builds the delta q window over a presenter bound to the module's selection state. On request it
 * opens the window and has the presenter draw delta q from the fitnesses stored there.
 */
#include "selection/ui/deltaq_window.h"

#include "selection/deltaq_presenter.h"
#include "selection/selection_state.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "ui_deltaq_window.h"

namespace maravel {

using DeltaQWindow = PresenterWindow<Ui::DeltaQWindow>;

QWidget* MakeDeltaQWindow(const ToolContext& context) {
  SelectionState& state = context.state.Selection().selection;
  return new DeltaQWindow(context, [&state](const Face& face) -> std::unique_ptr<Presenter> {
    return std::make_unique<DeltaQPresenter>(face, state);
  });
}

void ShowDeltaQ(const ToolContext& context) {
  QWidget* open = context.launcher.Open(QString::fromLatin1(DeltaQPresenter::kFormName),
                                        [&context] { return MakeDeltaQWindow(context); });
  // The cast assumes the window kept under DeltaQPresenter's form name came from MakeDeltaQWindow.
  static_cast<DeltaQWindow*>(open)->PresenterAs<DeltaQPresenter>().DrawDeltaQ();
}

}  // namespace maravel
