#pragma once

// frm_drift: the drift tool. "Ok" reads the boxes, lets the engine check them,
// draws the axes and runs the engine into a state of its own; once its paths
// are drawn (they accumulate on pct_drift) it becomes the program-wide drift
// state and its final frequencies fill the histogram on pct_aux2. A stopped
// run leaves the plots and the last run as they were. The model (soft
// selection, mutation) follows the mode flags that the drift menu items set;
// they also show the two optional frames. The reports are built by the
// engine's report routines from the last completed run and written in a run.
// "Save File" pops up the three save commands: where it pops up is the face's
// business, what they save is here.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/presenter.h"
#include "drift/drift_state.h"
#include "report/data_table.h"
#include "report/report_stream.h"

namespace maravel {

class DriftPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_drift";
  // `drift` is the program's last drift run; the two flags are the drift
  // menu's modes, read at each run.
  DriftPresenter(const Face& face, DriftState& drift, const bool& with_selection,
                 const bool& with_mutation);

  // What the drift menu items do to the two optional frames.
  void ShowSelectionFrame(bool shown);
  // "Drift + Mutation": a hidden mutation frame appears where the fitness
  // frame stands.
  void ShowMutationFrameInFitnessPlace();
  void ShowMutationFrame();

  bool HasRun() const { return m_has_run; }

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_clear_screen_Click();
  void mnu_saveall_Click();
  void mnu_finalvalues_Click();
  void mnu_gensel_Click();
  // Before any run: says so and gives true.
  bool NoDataToSave();
  void SaveReport(std::function<std::unique_ptr<ReportStream>()> make_report,
                  std::function<DataTable()> make_table);
  // The paths of a finished run, then its commit: the program's drift state,
  // the counters and the histogram.
  void DrawRun(const std::shared_ptr<DriftState>& result);
  void ShowCounters();
  // Keeps the two frames from covering each other.
  void KeepFramesApart();

  DriftState& m_drift;
  const bool& m_with_selection;
  const bool& m_with_mutation;
  bool m_has_run = false;
  // Where the two frames stand in the form: the fitness frame, and the
  // mutation frame's place beside it.
  int m_fitness_frame_left;
  int m_mutation_frame_left;
};

}  // namespace maravel
