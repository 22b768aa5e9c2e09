#pragma once

// frm_drift: the drift tool. "Ok" reads the boxes, lets the engine check them,
// draws the axes and runs the engine into the program-wide drift state, whose
// paths accumulate on pct_drift and whose final frequencies fill the
// histogram on pct_aux2. The model (soft selection, mutation) follows the mode
// flags that the drift menu items set. The reports are built by the engine's
// report routines from the last completed run and written through the save
// commands.

#include <QWidget>

#include "shell/ui/tool_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace maravel {

class PlotWidget;

class DriftWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_drift";
  explicit DriftWindow(const ToolContext& context, QWidget* parent = nullptr);

  // What the drift menu items do to the two optional frames.
  void ShowSelectionFrame(bool shown);
  // "Drift + Mutation": a hidden mutation frame appears where the fitness
  // frame stands.
  void ShowMutationFrameInFitnessPlace();
  void ShowMutationFrame();

  bool hasRun() const { return m_has_run; }

 private:
  void BuildControls();
  void RunOk();
  void ClearFields();
  void ClearScreen();
  void SaveAllValues();
  void SaveFinalValues();
  void SaveSelectedGeneration();
  void SaveReport(const std::string& bytes);
  void ShowCounters();
  // Keeps the two frames from covering each other.
  void KeepFramesApart();

  ToolContext m_context;
  bool m_has_run = false;

  QLineEdit* txt_population;
  QLineEdit* txt_size;
  QLineEdit* txt_frequency;
  QLineEdit* txt_generation;
  QLineEdit* txt_w1;
  QLineEdit* txt_w2;
  QLineEdit* txt_w3;
  QLineEdit* txt_m;
  QLineEdit* txt_v;
  QPushButton* cmd_ok;
  QGroupBox* fra_sel;
  QGroupBox* fra_mut;
  PlotWidget* pct_drift;
  PlotWidget* pct_aux2;
  QLabel* lbl_fixed;
  QLabel* lbl_lost;
  QProgressBar* pgb_drift;
  QMenu* mnu_popup;
};

}  // namespace maravel
