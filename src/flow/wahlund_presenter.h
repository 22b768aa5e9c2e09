#pragma once

// frm_wahlund: the Wahlund effect. "Ok" reads the five subpopulation
// frequencies and f, stops at the first one outside [0, 1] (its text left as
// typed), and otherwise writes what `calculus` derives straight into the
// result labels. There is no plot and no report; the labels are the window's
// only results.

#include "common/presenter.h"
#include "flow/wahlund.h"

namespace maravel {

class WahlundPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_wahlund";
  explicit WahlundPresenter(const Face& face);

 private:
  void cmd_ok_Click();

  // What was accepted last: the inputs before a refused one are kept.
  WahlundInputs m_stored{};
};

}  // namespace maravel
