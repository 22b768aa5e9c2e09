#pragma once

// frm_deltaq: delta q against q for the fitnesses of the last selection run,
// with the equilibria marked. The selection window opens it and asks it to
// draw; it reads the fitnesses from the module state at that moment and draws
// over what is there. Fitnesses whose mean fitness reaches zero are refused
// with a warning and nothing is drawn.

#include "common/presenter.h"

namespace maravel {

struct SelectionState;

class DeltaQPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_deltaq";
  DeltaQPresenter(const Face& face, const SelectionState& state);

  void DrawDeltaQ();

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  const SelectionState& m_state;
};

}  // namespace maravel
