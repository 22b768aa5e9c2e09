#pragma once

// frm_mutation: recurrent mutation A <-> a over the mutation series of the
// module state; messages are titled "Mutation". "Equilibrium" opens the
// equilibrium view for the rates of the last run, through what the face
// gives for it.

#include <functional>

#include "selection/mutation_controls_presenter.h"

namespace maravel {

class MutationPresenter : public MutationControlsPresenter {
 public:
  static constexpr const char* kFormName = "frm_mutation";
  using ShowEquilibrium = std::function<void(double u, double v)>;

  MutationPresenter(const Face& face, MutationState& state, ShowEquilibrium show_equilibrium);

 private:
  void cmd_ok_Click();
  void cmd_equilibrium_Click();

  ShowEquilibrium m_show_equilibrium;
};

}  // namespace maravel
