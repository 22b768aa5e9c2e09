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

#include "selection/selection_state.h"
#include "shell/ui/tool_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace maravel {

class PlotWidget;
class UpDown;

class SelectionWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_selection_general";

  explicit SelectionWindow(const ToolContext& context, QWidget* parent = nullptr);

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

  ToolContext m_context;
  SelectionRun m_last_run;  // the last completed run, for the report
  bool m_has_run = false;

  QGroupBox* Frame1;
  QLineEdit* txt_w1;
  QLineEdit* txt_w2;
  QLineEdit* txt_w3;
  QGroupBox* fra_t;
  QLineEdit* txt_t;
  QLineEdit* txt_d;
  QLineEdit* txt_h;
  QLineEdit* txt_gentorun;
  UpDown* UpDown1;
  QPushButton* cmd_ok;
  PlotWidget* pct_triangle;
  QTabWidget* sst_selection;
  QLabel* m_labels[10];
  QPushButton* cmd_save_picture;
  QPushButton* cmd_save_file;
  QPushButton* cmd_cartesian;
  QPushButton* cmd_delta;
};

}  // namespace maravel
