#pragma once

// The island-island window. "Ok" reads p1, p2, m1 and m2 one by one into
// single precision, storing each as it passes its check, takes G from the
// spinner-bound box and hands them (widened) to the Flow model, which fills
// the program-wide series and draws over what `pct_twoisland` shows; the
// labels then show generation G. "Save File" writes the stored inputs and the
// series of the last run.

#include "flow/two_island.h"
#include "flow/ui/migration_window.h"

namespace maravel {

namespace Ui {
class TwoIslandWindow;
}

class TwoIslandWindow : public MigrationWindow<Ui::TwoIslandWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_twoisland";

  explicit TwoIslandWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~TwoIslandWindow() override;

 private:
  void cmd_ok_Click() override;
  void cmd_save_file_Click() override;

  TwoIslandInputs m_stored;
  bool m_has_run = false;
};

}  // namespace maravel
