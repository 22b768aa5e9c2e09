#pragma once

// frm_coalesce: collects the parameters of a coalescent experiment. "Ok"
// reads the three boxes into the window's parameters; the generations box is
// read-only and changes only through its spinner.

#include <QWidget>

#include "drifttheory/coalescence.h"
#include "shell/ui/tool_context.h"

class QLineEdit;

namespace maravel {

class CoalesceWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_coalesce";
  explicit CoalesceWindow(const ToolContext& context, QWidget* parent = nullptr);

  const CoalescenceParameters& parameters() const { return m_parameters; }

 private:
  void ReadParameters();

  ToolContext m_context;
  CoalescenceParameters m_parameters;

  QLineEdit* txt_lineages;
  QLineEdit* txt_increments;
  QLineEdit* txt_gen;
};

}  // namespace maravel
