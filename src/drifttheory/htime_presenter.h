#pragma once

// frm_htime: the decline of heterozygosity by drift. "Ok" turns the boxes into
// a plan (its messages, and whether the plot is cleared because G changed),
// then, as a run, the expected curve is computed and the replicate
// populations simulated off the window's thread, and all of it is drawn on
// pct_h, over earlier runs of the same G, in slices. The series of the last
// complete run stay for "Save file"; a stopped run changes nothing.

#include "common/presenter.h"
#include "drifttheory/htime.h"

namespace maravel {

class HTimePresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_htime";
  explicit HTimePresenter(const Face& face);

  bool HasRun() const { return m_has_run; }
  const HTimeRun& LastRun() const { return m_run; }

 private:
  void cmd_ok_Click();
  void cmd_savefile_Click();
  void chk_drift_Click();

  bool m_has_run = false;
  HTimeRun m_run;
  // G of the last run, to tell whether the next one clears the plot.
  int m_previous_generations = 0;
};

}  // namespace maravel
