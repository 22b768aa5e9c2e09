/*
 * Builds frm_twomut over a TwoWayMutationPresenter. The lambda captures nothing and passes no
 * program state, and picture saving is offered under the "Two way mutation" title.
 */
#include "selection/ui/twomut_window.h"

#include "selection/twomut_presenter.h"
#include "selection/ui/mutation_controls.h"
#include "ui_twomut_window.h"

namespace maravel {

QWidget* MakeTwoWayMutationWindow(const ToolContext& context) {
  return new MutationControlsWindow<Ui::TwoWayMutationWindow>(
      context,
      [](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<TwoWayMutationPresenter>(face);
      },
      QStringLiteral("Two way mutation"));
}

}  // namespace maravel
