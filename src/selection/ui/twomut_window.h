#pragma once

// frm_twomut: the mutation recurrence on its own boxes, plot and series. It
// shares no state with frm_mutation: its series and rates live in the window
// and go with it; messages are titled "Two way mutation".

#include <QWidget>

#include "selection/mutation.h"
#include "selection/ui/mutation_controls.h"
#include "shell/ui/tool_context.h"

namespace maravel {

class TwoWayMutationWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_twomut";

  explicit TwoWayMutationWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  ToolContext m_context;
  MutationState m_state;
  MutationWindowState m_window;
  MutationControls m_controls;
  PlotWidget* pct_twomut;
};

}  // namespace maravel
