#pragma once

// frm_mol2: the proportion of differing sites of every pair, as frm_mol hands
// it over (see MolTablePresenter).

#include "molecular/mol_table_presenter.h"

namespace maravel {

class MolPolyPresenter : public MolTablePresenter {
 public:
  static constexpr const char* kFormName = "frm_mol2";
  explicit MolPolyPresenter(const Face& face)
      : MolTablePresenter(face, "grd_poly", PairwiseReport) {}
};

}  // namespace maravel
