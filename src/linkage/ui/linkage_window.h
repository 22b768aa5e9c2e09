#pragma once

// The two-locus window. "Ok" hands the four typed gamete numbers and the
// frequencies kept from the previous calculation (an empty box falls back to
// them) to the Linkage model and shows the texts it returns. From then on the
// displayed texts are the results: "Histogram" and "Save File" read them back
// rather than any stored number.

#include <QWidget>
#include <array>
#include <memory>

#include "linkage/two_loci.h"
#include "shell/ui/form_window.h"

class QLineEdit;

namespace maravel {

namespace Ui {
class LinkageWindow;
}

class LinkageWindow : public FormWindow<Ui::LinkageWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_linkage1";

  explicit LinkageWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~LinkageWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_histo_Click();
  void cmd_save_file_Click();

  std::array<QLineEdit*, 4> m_link{};    // txt_link1 .. 4
  std::array<QLineEdit*, 4> m_link_r{};  // txt_linkR1 .. 4
  std::array<QLineEdit*, 4> m_link_a{};  // txt_linkA1 .. 4
  std::array<QLineEdit*, 4> m_diff{};    // txtDiff1 .. 4
  GameteArray GameteFrequency{};
  bool HasLinkageData = false;
};

}  // namespace maravel
