#pragma once

// frm_mutation: recurrent mutation A <-> a. "Ok" hands the typed boxes to the
// core (MutationOk), which clears and redraws pct_mutation and fills the
// mutation series of the module state; messages are titled "Mutation". The
// rates of the last run stay with the window for the report and for the
// equilibrium view that "Equilibrium" opens.

#include <QWidget>
#include <memory>

#include "selection/mutation.h"
#include "selection/ui/mutation_controls.h"
#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class MutationWindow;
}

class MutationWindow : public FormWindow<Ui::MutationWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mutation";

  explicit MutationWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MutationWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_save_pic_Click();
  void cmd_savefile_Click();
  void cmd_equilibrium_Click();

  MutationWindowState m_window;
  MutationControls m_controls;
};

}  // namespace maravel
