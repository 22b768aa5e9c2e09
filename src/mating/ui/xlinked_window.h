#pragma once

// frm_xlinked: the approach of the female and male frequencies of an X-linked
// allele under random mating. "Ok" writes generation 0 into the module state
// (ProgramState::xlinked), draws the frames and the generation-0 points, checks
// both frequencies (both messages can appear) and, when they are valid, runs
// fifteen generations, drawing them on the main and "Delta p" plots as they are
// computed. Runs draw over earlier ones until "Clear Screen"; the series stay
// for "Save File" until the next run.

#include <QWidget>
#include <vector>

#include "shell/ui/tool_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;
struct XLinkedState;

class XLinkedWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_xlinked";
  explicit XLinkedWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void Ok();
  void ClearScreen();

  ToolContext m_context;
  XLinkedState& m_state;

  QLineEdit* txt_pf;
  QLineEdit* txt_pm;
  QPushButton* cmd_ok;
  QGroupBox* fra_values;
  std::vector<QLabel*> m_values;  // lbl_value1 .. lbl_value7
  PlotWidget* pct_xlinked;
  PlotWidget* pct_xdelta;
  QPushButton* cmd_save;
  QPushButton* cmd_save_picture;
  QPushButton* cmd_clear;
};

}  // namespace maravel
