#pragma once

// frm_twomut: the mutation recurrence on its own boxes, plot and series. It
// shares no state with frm_mutation: its series and rates live in the window
// and go with it; messages are titled "Two way mutation".

#include "selection/mutation_controls_presenter.h"

namespace maravel {

class TwoWayMutationPresenter : public MutationControlsPresenter {
 public:
  static constexpr const char* kFormName = "frm_twomut";
  explicit TwoWayMutationPresenter(const Face& face);

 private:
  void cmd_ok_Click();
};

}  // namespace maravel
