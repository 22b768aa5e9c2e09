#pragma once

// frm_htime: the decline of heterozygosity by drift. "Ok" turns the boxes into
// a plan (its messages, and whether the plot is cleared because G changed),
// then, as a run of the run driver, the core computes the expected curve and
// simulates the replicate populations on a worker thread, and draws all of it
// on pct_h, over earlier runs of the same G, in slices. The series of the last
// complete run stay in the window for "Save file"; a stopped run changes
// nothing.

#include <QWidget>
#include <memory>

#include "drifttheory/htime.h"
#include "shell/ui/form_window.h"
#include "shell/ui/run_driver.h"

namespace maravel {

namespace Ui {
class HTimeWindow;
}

class HTimeWindow : public FormWindow<Ui::HTimeWindow> {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_htime";
  explicit HTimeWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~HTimeWindow() override;

  bool HasRun() const { return m_has_run; }
  const HTimeRun& LastRun() const { return m_run; }

 private:
  void cmd_ok_Click();
  void cmd_savefile_Click();
  void chk_drift_Click(bool checked);

  bool m_has_run = false;
  HTimeRun m_run;
  int m_previous_generations = 0;

  RunSession m_run_session;
};

}  // namespace maravel
