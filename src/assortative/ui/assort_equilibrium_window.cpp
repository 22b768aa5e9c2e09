/*
 * Opens or reuses the equilibrium window numbered by the current AssortRunCounter and draws the
 * requested kind and type into it. Windows are told apart by the number their presenter carries,
 * so runs with different counts get separate windows.
 */
#include "assortative/ui/assort_equilibrium_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "assortative/assort_equilibrium_presenter.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "ui_assort_equilibrium_window.h"

namespace maravel {

QWidget* RequestEquilibriumView(const ToolContext& context, RestrictionKind kind, int type) {
  ProgramState& state = context.state;
  const int number = state.Assortative().AssortRunCounter;
  QWidget* window = nullptr;
  AssortEquilibriumPresenter* presenter = nullptr;
  // Scans every subwindow for an equilibrium presenter with this number; the loop does not stop,
  // so if several match, the last one in the list wins.
  for (QMdiSubWindow* sub : context.launcher.Area().subWindowList()) {
    auto* open = PresenterOf<AssortEquilibriumPresenter>(sub->widget());
    if (open != nullptr && open->Number() == number) {
      window = sub->widget();
      presenter = open;
    }
  }
  if (window == nullptr) {
    window = new PresenterWindow<Ui::AssortEquilibriumWindow>(
        context, [&state, number](const Face& face) -> std::unique_ptr<Presenter> {
          // The new presenter keeps the number, so later requests made under the same counter find
          // this window.
          return std::make_unique<AssortEquilibriumPresenter>(
              face, state.Assortative(), state.Flags().AssortLinkPoints, number);
        });
    presenter = PresenterOf<AssortEquilibriumPresenter>(window);
    context.launcher.AddWindow(window);
  } else if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->show();
    sub->raise();
    context.launcher.Area().setActiveSubWindow(sub);
  }
  // Draws on every request, into a new or reused window, so the window shows the latest kind and
  // type for its number.
  presenter->DrawEquilibriumView(kind, type);
  return window;
}

}  // namespace maravel
