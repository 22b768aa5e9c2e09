#pragma once

// frm_chi: the chi-square test of Hardy-Weinberg proportions from genotype
// counts. "Ok" fills every result box from the counts; the later results are
// computed from the displayed (rounded) texts of the earlier ones, and "Save
// Values" reads the boxes back, so the report shows what the window shows.
// A refused sample leaves the boxes as they were.

#include "common/presenter.h"

namespace maravel {

class ChiPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_chi";
  explicit ChiPresenter(const Face& face);

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_saveValue_Click();

  bool m_has_run = false;
};

}  // namespace maravel
