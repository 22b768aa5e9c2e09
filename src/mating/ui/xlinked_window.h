#pragma once

// frm_xlinked: the approach of the female and male frequencies of an X-linked
// allele under random mating. "Ok" writes generation 0 into the module state
// (ProgramState::XLinked), draws the frames and the generation-0 points, checks
// both frequencies (both messages can appear) and, when they are valid, runs
// fifteen generations, drawing them on the main and "Delta p" plots as they are
// computed. Runs draw over earlier ones until "Clear Screen". "Save File"
// writes the last complete run: a refused run has already overwritten
// generation 0 of the module series, so the window keeps its own copy.

#include <QWidget>
#include <array>
#include <memory>

#include "mating/xlinked.h"
#include "shell/ui/form_window.h"

class QLabel;

namespace maravel {

namespace Ui {
class XLinkedWindow;
}
class XLinkedWindow : public FormWindow<Ui::XLinkedWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_xlinked";
  explicit XLinkedWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~XLinkedWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_save_Click();

  XLinkedState& m_state;
  XLinkedState m_completed;           // the last complete run, for the report
  std::array<QLabel*, 7> m_values{};  // lbl_value1 .. lbl_value7
};

}  // namespace maravel
