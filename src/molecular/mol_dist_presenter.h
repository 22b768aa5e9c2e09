#pragma once

// frm_mol4: the proportion of each base and of gaps site by site, as frm_mol
// hands it over (see MolTablePresenter).

#include "molecular/mol_table_presenter.h"

namespace maravel {

class MolDistPresenter : public MolTablePresenter {
 public:
  static constexpr const char* kFormName = "frm_mol4";
  explicit MolDistPresenter(const Face& face)
      : MolTablePresenter(face, "grd_dist", SiteDistributionReport) {}
};

}  // namespace maravel
