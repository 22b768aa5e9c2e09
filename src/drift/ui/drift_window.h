#pragma once

// frm_drift: the drift tool. "Ok" reads the boxes, lets the engine check them,
// draws the axes and runs the engine through the run driver into a state of
// its own; once its paths are drawn (they accumulate on pct_drift) it becomes
// the program-wide drift state and its final frequencies fill the histogram on
// pct_aux2. A stopped run leaves the plots and the last run as they were. The model (soft
// selection, mutation) follows the mode flags that the drift menu items set. The reports are built
// by the engine's report routines from the last completed run and written through the save
// commands.

#include <QWidget>
#include <memory>

#include "drift/drift_state.h"
#include "report/data_table.h"
#include "report/report_stream.h"
#include "shell/ui/form_window.h"
#include "shell/ui/run_driver.h"

class QMenu;

namespace maravel {

namespace Ui {
class DriftWindow;
}

class DriftWindow : public FormWindow<Ui::DriftWindow> {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_drift";
  explicit DriftWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~DriftWindow() override;

  // What the drift menu items do to the two optional frames.
  void ShowSelectionFrame(bool shown);
  // "Drift + Mutation": a hidden mutation frame appears where the fitness
  // frame stands.
  void ShowMutationFrameInFitnessPlace();
  void ShowMutationFrame();

  bool HasRun() const { return m_has_run; }

 protected:
  // Tells whether "Save File" was last pressed by the mouse.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_clear_screen_Click();
  void mnu_saveall_Click();
  void mnu_finalvalues_Click();
  void mnu_gensel_Click();
  // Before any run: says so and gives true.
  bool NoDataToSave();
  void SaveReport(std::unique_ptr<ReportStream> report, DataTable table);
  // The paths of a finished run, then its commit: the program's drift state,
  // the counters and the histogram.
  void DrawRun(const std::shared_ptr<DriftState>& result);
  void ShowCounters();
  // Keeps the two frames from covering each other.
  void KeepFramesApart();

  bool m_has_run = false;
  QMenu* mnu_popup;
  // A click opens the pop-up at the pointer, a key below the button.
  bool m_savefile_clicked = false;

  RunSession m_run;
};

}  // namespace maravel
