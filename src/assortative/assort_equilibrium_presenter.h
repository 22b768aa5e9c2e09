#pragma once

// frm_assortEqui: the equilibrium picture of one mating model. Several may
// be open, each numbered by the restricted-mating run count at the time of
// its request; a request finds the open window of that number or adds a new
// one and asks it to draw the model's paths and markers with linked points
// (the program-wide link flag is set for the drawing and cleared after it),
// then the triangle and parabola on top. The window has no commands; its
// drawing accumulates until it is closed.

#include "assortative/assortative.h"
#include "common/presenter.h"

namespace maravel {

class AssortEquilibriumPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_assortEqui";

  AssortEquilibriumPresenter(const Face& face, AssortativeState& state, bool& link_points,
                             int number);

  int Number() const { return m_number; }
  // Draws the view of the model (kind, type) over what the window shows.
  void DrawEquilibriumView(RestrictionKind kind, int type);

 private:
  AssortativeState& m_state;
  bool& m_link_points;
  int m_number;
};

}  // namespace maravel
