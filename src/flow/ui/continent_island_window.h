#pragma once

// The continent-island window. "Ok" reads pC, pI and m one by one, storing
// each as soon as it passes its check, takes G from the spinner-bound box and
// hands them to the Flow model, which fills the program-wide series and draws
// over what `pct_contisland` already shows; the labels then show generation G.
// "Save File" writes the stored inputs and the series of the last run.

#include <QWidget>
#include <memory>

#include "flow/continent_island.h"
#include "flow/ui/migration_window.h"
#include "shell/ui/tool_context.h"

namespace maravel {

namespace Ui {
class ContinentIslandWindow;
}

class ContinentIslandWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_contisland";

  explicit ContinentIslandWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~ContinentIslandWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_save_file_Click();

  ToolContext m_context;
  std::unique_ptr<Ui::ContinentIslandWindow> m_ui;
  FrequencyLabels m_results{};
  ContinentIslandInputs m_stored;
  bool m_has_run = false;
};

}  // namespace maravel
