#pragma once

// frm_contisland: the continent-island model. "Ok" reads pC, pI and m one by
// one, storing each as soon as it passes its check, takes G from the
// spinner-bound box and hands them to the Flow model, which fills the
// program-wide series and draws over what `pct_contisland` already shows; the
// labels then show generation G. "Save File" writes the stored inputs and the
// series of the last run.

#include "flow/continent_island.h"
#include "flow/migration_presenter.h"

namespace maravel {

class ContinentIslandPresenter : public MigrationPresenter {
 public:
  static constexpr const char* kFormName = "frm_contisland";
  ContinentIslandPresenter(const Face& face, ContinentIslandSeries& series);

 private:
  void cmd_ok_Click() override;
  void cmd_save_file_Click() override;

  ContinentIslandSeries& m_series;
  ContinentIslandInputs m_stored;
  bool m_has_run = false;
};

}  // namespace maravel
