#pragma once

// frm_mutequi: delta q of recurrent mutation as a straight line of q, for the
// rates the mutation window hands it. Each draw goes over what is there.

#include "common/presenter.h"

namespace maravel {

class MutationEquilibriumPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_mutequi";
  explicit MutationEquilibriumPresenter(const Face& face);

  void DrawEquilibrium(double u, double v);

  void PointerMove(std::string_view plot, double x, double y) override;
};

}  // namespace maravel
