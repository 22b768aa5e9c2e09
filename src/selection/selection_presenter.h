#pragma once

// frm_selection_general: the general and the frequency-dependent selection
// model. "Ok" hands the typed texts to the core (SelectionOk), which fills the
// module state and draws on pct_triangle; the presenter then shows the
// outcome: messages, emptied boxes and focus, the ten result labels and, in
// the frequency-dependent model, the last fitnesses. The mode is the
// program-wide flag it is given; the menu applies its captions
// (ApplyFrequencyDependentMode) and closing the window clears it. The
// companion views read the module state when their buttons are clicked;
// "Save File" writes the last completed run.

#include <functional>

#include "common/presenter.h"
#include "selection/selection_state.h"

namespace maravel {

class SelectionPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_selection_general";

  // What the face opens for the companion views' buttons.
  struct Views {
    std::function<void()> cartesian;
    std::function<void()> delta_q;
  };

  SelectionPresenter(const Face& face, SelectionState& state, bool& frequency_dependent,
                     Views views);

  // What "Frequency dep. Selection" does to the window after opening it.
  void ApplyFrequencyDependentMode();

 private:
  // The window closes: the frequency-dependent mode ends with it.
  void Closed();
  void cmd_ok_Click();
  void cmd_save_picture_Click();
  void cmd_save_file_Click();
  void cmd_cartesian_Click();
  void cmd_delta_Click();

  SelectionState& m_state;
  bool& m_frequency_dependent;
  Views m_views;
  SelectionRun m_last_run;  // the last completed run, for the report
  bool m_has_run = false;
};

}  // namespace maravel
