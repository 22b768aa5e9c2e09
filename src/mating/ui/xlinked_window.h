#pragma once

// frm_xlinked: the approach of the female and male frequencies of an X-linked
// allele under random mating. "Ok" writes generation 0 into the module state
// (ProgramState::xlinked), draws the frames and the generation-0 points, checks
// both frequencies (both messages can appear) and, when they are valid, runs
// fifteen generations, drawing them on the main and "Delta p" plots as they are
// computed. Runs draw over earlier ones until "Clear Screen". "Save File"
// writes the last complete run: a refused run has already overwritten
// generation 0 of the module series, so the window keeps its own copy.

#include <QWidget>
#include <vector>

#include "mating/xlinked.h"
#include "shell/ui/tool_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;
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
  XLinkedState m_completed;  // the last complete run, for the report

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
