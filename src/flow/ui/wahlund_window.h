#pragma once

// The Wahlund window. "Ok" reads the five subpopulation frequencies and f,
// stops at the first one outside [0, 1] (its text left as typed), and
// otherwise writes what `calculus` derives straight into the result labels.
// There is no plot and no report; the labels are the window's only results.

#include <QWidget>
#include <array>
#include <memory>

#include "flow/wahlund.h"
#include "shell/ui/form_window.h"

class QLabel;
class QLineEdit;

namespace maravel {

namespace Ui {
class WahlundWindow;
}

class WahlundWindow : public FormWindow<Ui::WahlundWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_wahlund";

  explicit WahlundWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~WahlundWindow() override;

 private:
  void cmd_ok_Click();

  std::array<QLineEdit*, 6> m_inputs{};  // txt_p1 .. txt_p5, txt_f
  std::array<std::array<QLabel*, 3>, 5> m_populations{};
  std::array<QLabel*, 3> m_expected{};
  std::array<QLabel*, 3> m_observed{};
  WahlundInputs m_stored{};
};

}  // namespace maravel
