#pragma once

// frm_twoisland: the island-island model. "Ok" reads p1, p2, m1 and m2 one by
// one into single precision, storing each as it passes its check, takes G
// from the spinner-bound box and hands them (widened) to the Flow model, which
// fills the program-wide series and draws over what `pct_twoisland` shows;
// the labels then show generation G. "Save File" writes the stored inputs and
// the series of the last run.

#include "flow/migration_presenter.h"
#include "flow/two_island.h"

namespace maravel {

class TwoIslandPresenter : public MigrationPresenter {
 public:
  static constexpr const char* kFormName = "frm_twoisland";
  TwoIslandPresenter(const Face& face, TwoIslandSeries& series);

 private:
  void cmd_ok_Click() override;
  void cmd_save_file_Click() override;

  TwoIslandSeries& m_series;
  TwoIslandInputs m_stored;
  bool m_has_run = false;
};

}  // namespace maravel
