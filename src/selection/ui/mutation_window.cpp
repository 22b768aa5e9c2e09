/*
 * Builds frm_mutation over a MutationPresenter bound to the module's mutation state. The
 * presenter's equilibrium callback opens frm_mutequi with the rates u and v.
 */
#include "selection/ui/mutation_window.h"

#include "selection/mutation_presenter.h"
#include "selection/ui/mutation_controls.h"
#include "selection/ui/mutequi_window.h"
#include "shell/program_state.h"
#include "ui_mutation_window.h"

namespace maravel {

QWidget* MakeMutationWindow(const ToolContext& context) {
  return new MutationControlsWindow<Ui::MutationWindow>(
      context,
      [context](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<MutationPresenter>(
            face, context.state.Selection().mutation,
            [context](double u, double v) { ShowMutationEquilibrium(context, u, v); });
      },
      QString::fromLatin1(kMutationTitle));
}

}  // namespace maravel
