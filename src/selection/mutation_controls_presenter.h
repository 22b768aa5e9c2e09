#pragma once

// What frm_mutation and frm_twomut share: the input frame with its small
// A <-> a diagram, the hidden result frame, the plot and the two save buttons,
// under the same names in both forms. "Ok" hands the typed boxes to the core
// (MutationOk), which clears and redraws the plot and fills the series; the
// rates of the last run stay with the window for the report. Each window
// gives it its series, its plot and the title of its messages and report.

#include <memory>
#include <string>

#include "common/presenter.h"
#include "selection/mutation.h"

namespace maravel {

class MutationControlsPresenter : public Presenter {
 public:
  void PointerMove(std::string_view plot, double x, double y) override;

 protected:
  // Over `shared` or, when it is null, over series of the window's own.
  MutationControlsPresenter(const Face& face, MutationState* shared, std::string plot,
                            std::string title);

  // What "Ok" does in both windows: tells the refusals under the window's
  // title as the run reaches them and shows the result frame.
  void RunMutationCommand();

  MutationWindowState m_window;

 private:
  void cmd_save_pic_Click();
  void cmd_savefile_Click();

  std::unique_ptr<MutationState> m_own;
  MutationState& m_state;
  std::string m_plot;
  std::string m_title;
};

}  // namespace maravel
