#pragma once

// frm_assort_cartesian: the shared history of the latest assortative run as
// curves of p, P(AA), P(Aa) and P(aa) against generations. One window serves
// every assortative window; each request clears it and draws the history as
// it stands. Moving the pointer shows the frequency under it.

#include "common/presenter.h"

namespace maravel {

struct AssortativeState;

class AssortCartesianPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_assort_cartesian";
  AssortCartesianPresenter(const Face& face, const AssortativeState& state);

  // Clears the surface and draws the shared history.
  void Redraw();

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  const AssortativeState& m_state;
};

}  // namespace maravel
