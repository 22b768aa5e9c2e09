#pragma once

// The continent-island window. "Ok" reads pC, pI and m one by one, storing
// each as soon as it passes its check, takes G from the spinner-bound box and
// hands them to the Flow model, which fills the program-wide series and draws
// over what `pct_contisland` already shows; the labels then show generation G.
// "Save File" writes the stored inputs and the series of the last run.

#include <QWidget>

#include "flow/continent_island.h"
#include "flow/ui/frequency_frame.h"
#include "shell/ui/tool_context.h"

class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;

class ContinentIslandWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_contisland";

  explicit ContinentIslandWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void cmd_ok_Click();
  void cmd_save_file_Click();

  ToolContext m_context;
  QLineEdit* txt_continent;
  QLineEdit* txt_island;
  QLineEdit* txt_m;
  QLineEdit* txt_gen;
  PlotWidget* pct_contisland;
  FrequencyFrame m_results;
  ContinentIslandInputs m_stored;
  bool m_hasRun = false;
};

}  // namespace maravel
