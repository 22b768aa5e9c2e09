#pragma once

// The general gene-flow window. "Ok" checks all four inputs (each refusal is
// told on its own, titled "Flow"), clears the plot when the generations
// changed since the previous run, then lets the Flow model iterate the two
// populations into the program-wide series and draw them over `pct_flow`; the
// labels show generation G. "Save File" writes the series of the last run.

#include <QWidget>

#include "flow/gene_flow.h"
#include "flow/ui/frequency_frame.h"
#include "shell/ui/tool_context.h"

class QLineEdit;

namespace maravel {

class PlotWidget;

class GeneFlowWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_flow";

  explicit GeneFlowWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void cmd_ok_Click();
  void cmd_save_file_Click();
  int GenerationsInBox() const;

  ToolContext m_context;
  QLineEdit* txt_p1;
  QLineEdit* txt_p2;
  QLineEdit* txt_m1;
  QLineEdit* txt_m2;
  QLineEdit* txt_gen_flow;
  PlotWidget* pct_flow;
  FrequencyFrame m_results;
  std::int16_t PreviousFlowGenerations = 0;
  bool m_ranInThisWindow = false;
};

}  // namespace maravel
