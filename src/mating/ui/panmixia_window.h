#pragma once

// frm_panmixia: one generation of random mating at an autosomal locus. "Ok"
// reads P(AA) and P(Aa), checks them with the genotype check and marks the
// typed composition (red) and its Hardy-Weinberg composition (blue) on the
// triangle, joined by a line; the marks accumulate until "Clear Screen" and
// the result frame shows the last accepted composition. Each time the window
// becomes active it binds its help topics, draws the triangle again over what
// is there and puts the focus on P(AA).

#include <QWidget>
#include <array>
#include <memory>

#include "shell/ui/form_window.h"

class QLabel;

namespace maravel {

namespace Ui {
class PanmixiaWindow;
}

class PanmixiaWindow : public FormWindow<Ui::PanmixiaWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_panmixia";
  explicit PanmixiaWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~PanmixiaWindow() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Activate();
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_save_picture_Click();

  bool m_watching_activation = false;
  std::array<QLabel*, 10> m_values{};  // lbl_value1 .. lbl_value10
};

}  // namespace maravel
