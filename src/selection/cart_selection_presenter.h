#pragma once

// frm_cart_selection: the post-selection frequencies of the last selection run
// against generations. The selection window opens it and asks it to draw; it
// reads the module state at that moment and draws over what is there. Moving
// the pointer shows the value under it.

#include "common/presenter.h"

namespace maravel {

struct SelectionState;

class CartesianSelectionPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_cart_selection";
  CartesianSelectionPresenter(const Face& face, const SelectionState& state);

  void DrawSelectionCartesian();

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  const SelectionState& m_state;
};

}  // namespace maravel
