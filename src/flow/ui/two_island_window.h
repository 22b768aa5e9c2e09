#pragma once

// The island-island window. "Ok" reads p1, p2, m1 and m2 one by one into
// single precision, storing each as it passes its check, takes G from the
// spinner-bound box and hands them (widened) to the Flow model, which fills
// the program-wide series and draws over what `pct_twoisland` shows; the
// labels then show generation G. "Save File" writes the stored inputs and the
// series of the last run.

#include <QWidget>

#include "flow/two_island.h"
#include "flow/ui/frequency_frame.h"
#include "shell/ui/tool_context.h"

class QLineEdit;

namespace maravel {

class PlotWidget;

class TwoIslandWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_twoisland";

  explicit TwoIslandWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void cmd_ok_Click();
  void cmd_save_file_Click();

  ToolContext m_context;
  QLineEdit* txt_island1;
  QLineEdit* txt_island2;
  QLineEdit* txt_m1;
  QLineEdit* txt_m2;
  QLineEdit* txt_gen;
  PlotWidget* pct_twoisland;
  FrequencyFrame m_results;
  TwoIslandInputs m_stored;
  int m_storedGenerations = 0;
  bool m_hasRun = false;
};

}  // namespace maravel
