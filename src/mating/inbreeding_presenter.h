#pragma once

// frm_inbreeding: genotype frequencies under an inbreeding coefficient F. "Ok"
// reads p and F, refuses values outside [0, 1], and marks the inbred
// composition (red) below the Hardy-Weinberg composition of the same p (blue)
// on the genotype triangle; the marks accumulate until "Clear Screen". The
// frame Frame1 shows both sets of frequencies for the last accepted pair,
// which "Save File" writes as a report.

#include <string_view>

#include "common/presenter.h"

namespace maravel {

class InbreedingPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_inbreeding";
  explicit InbreedingPresenter(const Face& face);

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_save_Click();

  bool m_has_run = false;
  double m_p = 0;
  double m_f = 0;
};

}  // namespace maravel
