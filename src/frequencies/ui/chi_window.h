#pragma once

// frm_chi: the chi-square test of Hardy-Weinberg proportions from genotype
// counts. "Ok" fills every result box from the counts; the later results are
// computed from the displayed (rounded) texts of the earlier ones, and "Save
// Values" reads the boxes back, so the report shows what the window shows.
// A refused sample leaves the boxes as they were.

#include <QWidget>
#include <array>
#include <memory>

#include "shell/ui/form_window.h"

class QLineEdit;

namespace maravel {

namespace Ui {
class ChiWindow;
}

class ChiWindow : public FormWindow<Ui::ChiWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_chi";
  explicit ChiWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~ChiWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_saveValue_Click();

  bool m_has_run = false;

  // The rows of the form's boxes: AA, Aa, aa.
  std::array<QLineEdit*, 3> m_counts{};  // txt_1 .. txt_3
  std::array<QLineEdit*, 3> m_observed{};
  std::array<QLineEdit*, 3> m_expected{};
  std::array<QLineEdit*, 3> m_expected_counts{};
  std::array<QLineEdit*, 3> m_chi{};
};

}  // namespace maravel
