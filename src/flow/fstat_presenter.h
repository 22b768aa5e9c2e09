#pragma once

// frm_fstat: F statistics by simulation. "Ok" reads the eight boxes, lets the
// model check them and runs the simulation into a state of its own, which
// becomes the window's (kept until the next run or until the window closes)
// once it has drawn over what is on the two surfaces: the F curves of the
// first locus on pct_f and the paths of randomly picked populations on
// pct_drift. "Clear Screen" wipes both and draws their frames again. "Save
// File" writes the last run's report and "Save picture" both surfaces side by
// side as one picture.

#include <memory>
#include <vector>

#include "common/presenter.h"
#include "flow/fstat.h"

namespace maravel {

class FStatPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_fstat";
  explicit FStatPresenter(const Face& face);

  bool HasRun() const { return m_has_run; }
  const FStatState& Results() const { return m_state; }

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_clear_screen_Click();
  void cmd_savefile_Click();
  void cmd_savepic_Click();
  // The curves and paths of a finished run, then its commit.
  void DrawRun(const std::shared_ptr<FStatState>& result, const std::vector<int>& picks);

  FStatState m_state;
  bool m_has_run = false;
  std::vector<int> m_picks;  // the populations pct_drift shows of the last run
};

}  // namespace maravel
