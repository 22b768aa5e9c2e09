#pragma once

// frm_twomut: the mutation recurrence on its own boxes, plot and series. It
// shares no state with frm_mutation: its series and rates live in the window
// and go with it; messages are titled "Two way mutation".

#include <QWidget>
#include <memory>

#include "selection/mutation.h"
#include "selection/ui/mutation_controls.h"
#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class TwoWayMutationWindow;
}

class TwoWayMutationWindow : public FormWindow<Ui::TwoWayMutationWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_twomut";

  explicit TwoWayMutationWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~TwoWayMutationWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_save_pic_Click();
  void cmd_savefile_Click();

  MutationState m_state;
  MutationWindowState m_window;
  MutationControls m_controls;
};

}  // namespace maravel
