#pragma once

// frm_selection_general: the general and the frequency-dependent selection
// model. "Ok" hands the typed texts to the core (SelectionOk), which fills the
// module state in ProgramState and draws on pct_triangle; the window then
// shows the outcome: messages, emptied boxes and focus, the ten result labels
// and, in the frequency-dependent model, the last fitnesses. The mode is the
// program-wide flag; the menu applies its captions (ApplyFrequencyDependentMode)
// and closing the window clears it. The companion views read the module state
// when their buttons are clicked; "Save File" writes the last completed run.

#include <QWidget>
#include <array>
#include <memory>

#include "selection/selection_state.h"
#include "shell/ui/form_window.h"

class QLabel;

namespace maravel {

namespace Ui {
class SelectionWindow;
}

class SelectionWindow : public FormWindow<Ui::SelectionWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_selection_general";

  explicit SelectionWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~SelectionWindow() override;

  // What "Frequency dep. Selection" does to the window after opening it.
  void ApplyFrequencyDependentMode();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmd_ok_Click();
  void cmd_save_picture_Click();
  void cmd_save_file_Click();
  void cmd_cartesian_Click();
  void cmd_delta_Click();

  SelectionRun m_last_run;  // the last completed run, for the report
  bool m_has_run = false;
  std::array<QLabel*, 10> m_labels{};  // lbl_pred .. lbl_preq, lbl_postd .. lbl_postq
};

}  // namespace maravel
