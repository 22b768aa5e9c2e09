/*
 * Routes frm_twomut's OK button to the base's mutation command; the base is given a null state
 * pointer and the "Two way mutation" title.
 */
#include "selection/twomut_presenter.h"

namespace maravel {

TwoWayMutationPresenter::TwoWayMutationPresenter(const Face& face)
    : MutationControlsPresenter(face, nullptr, "pct_twomut", "Two way mutation") {
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
}

void TwoWayMutationPresenter::cmd_ok_Click() { RunMutationCommand(); }

}  // namespace maravel
