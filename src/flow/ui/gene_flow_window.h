#pragma once

// The general gene-flow window. "Ok" checks all four inputs (each refusal is
// told on its own, titled "Flow"), clears the plot when the generations
// changed since the previous run, then lets the Flow model iterate the two
// populations into the program-wide series and draw them over `pct_flow`; the
// labels show generation G. "Save File" writes the series of the last run.

#include <cstdint>

#include "flow/gene_flow.h"
#include "flow/ui/migration_window.h"

namespace maravel {

namespace Ui {
class GeneFlowWindow;
}

class GeneFlowWindow : public MigrationWindow<Ui::GeneFlowWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_flow";

  explicit GeneFlowWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~GeneFlowWindow() override;

 private:
  void cmd_ok_Click() override;
  void cmd_save_file_Click() override;

  std::int16_t PreviousFlowGenerations = 0;
  bool m_ran_in_this_window = false;
};

}  // namespace maravel
