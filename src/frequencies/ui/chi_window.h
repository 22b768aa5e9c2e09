#pragma once

// frm_chi: the chi-square test of Hardy-Weinberg proportions from genotype
// counts. "Ok" fills every result box from the counts; the later results are
// computed from the displayed (rounded) texts of the earlier ones, and "Save
// Values" reads the boxes back, so the report shows what the window shows.
// A refused sample leaves the boxes as they were.

#include <QWidget>
#include <array>

#include "shell/ui/tool_context.h"

class QLineEdit;
class QPushButton;

namespace maravel {

class ChiWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_chi";
  explicit ChiWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void Ok();
  void Clear();
  void SaveValues();

  ToolContext m_context;
  bool m_has_run = false;

  std::array<QLineEdit*, 3> m_counts{};  // txt_1 .. txt_3
  std::array<QLineEdit*, 3> txt_obs{};
  std::array<QLineEdit*, 3> txt_Exp{};
  std::array<QLineEdit*, 3> txt_ExpN{};
  std::array<QLineEdit*, 3> txt_chi{};
  QLineEdit* txt_totalExp;
  QLineEdit* txt_totalchi;
  QPushButton* cmd_ok;
  QPushButton* cmd_clear;
  QPushButton* cmd_saveValue;
};

}  // namespace maravel
