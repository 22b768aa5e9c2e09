#pragma once

// The island-island window. "Ok" reads p1, p2, m1 and m2 one by one into
// single precision, storing each as it passes its check, takes G from the
// spinner-bound box and hands them (widened) to the Flow model, which fills
// the program-wide series and draws over what `pct_twoisland` shows; the
// labels then show generation G. "Save File" writes the stored inputs and the
// series of the last run.

#include <QWidget>
#include <memory>

#include "flow/two_island.h"
#include "flow/ui/migration_window.h"
#include "shell/ui/tool_context.h"

namespace maravel {

namespace Ui {
class TwoIslandWindow;
}

class TwoIslandWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_twoisland";

  explicit TwoIslandWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~TwoIslandWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_save_file_Click();

  ToolContext m_context;
  std::unique_ptr<Ui::TwoIslandWindow> m_ui;
  FrequencyLabels m_results{};
  TwoIslandInputs m_stored;
  bool m_has_run = false;
};

}  // namespace maravel
