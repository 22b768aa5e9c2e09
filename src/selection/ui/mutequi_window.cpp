/*
 * Builds the mutation equilibrium window from its form and presenter types alone. On request it
 * opens that window and has the presenter draw the line for the given rates.
 */
#include "selection/ui/mutequi_window.h"

#include "selection/mutequi_presenter.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "ui_mutequi_window.h"

namespace maravel {

using MutationEquilibriumWindow = PresenterWindow<Ui::MutationEquilibriumWindow>;

QWidget* MakeMutationEquilibriumWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::MutationEquilibriumWindow, MutationEquilibriumPresenter>(context);
}

void ShowMutationEquilibrium(const ToolContext& context, double u, double v) {
  QWidget* open =
      context.launcher.Open(QString::fromLatin1(MutationEquilibriumPresenter::kFormName),
                            [&context] { return MakeMutationEquilibriumWindow(context); });
  // The cast assumes the window kept under this form name was made by
  // MakeMutationEquilibriumWindow.
  static_cast<MutationEquilibriumWindow*>(open)
      ->PresenterAs<MutationEquilibriumPresenter>()
      .DrawEquilibrium(u, v);
}

}  // namespace maravel
