/*
 * The mutation window itself runs over the module's shared series. After each Ok it enables or
 * disables Equilibrium from what the run left in m_window. It forwards the last run's rates to the
 * equilibrium callback.
 */
#include "selection/mutation_presenter.h"

#include <utility>

#include "common/form.h"

namespace maravel {

MutationPresenter::MutationPresenter(const Face& face, MutationState& state,
                                     ShowEquilibrium show_equilibrium)
    : MutationControlsPresenter(face, &state, "pct_mutation", kMutationTitle),
      m_show_equilibrium(std::move(show_equilibrium)) {
  // A window that opens has not run yet, whatever series the module holds.
  state.MutationHasRun = false;
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_equilibrium", [this] { cmd_equilibrium_Click(); });
}

void MutationPresenter::cmd_ok_Click() {
  RunMutationCommand();
  // Set after every Ok, refused ones included, so the button always follows the latest outcome.
  m_form.SetEnabled("cmd_equilibrium", m_window.equilibrium_enabled);
}

void MutationPresenter::cmd_equilibrium_Click() {
  if (m_show_equilibrium)
    m_show_equilibrium(m_window.ForwardMutationRate, m_window.BackMutationRate);
}

}  // namespace maravel
