#pragma once

// frm_panmixia: one generation of random mating at an autosomal locus. "Ok"
// reads P(AA) and P(Aa), checks them with the genotype check and marks the
// typed composition (red) and its Hardy-Weinberg composition (blue) on the
// triangle, joined by a line; the marks accumulate until "Clear Screen" and
// the result frame shows the last accepted composition. Each time the window
// becomes active it binds its help topics, draws the triangle again over what
// is there and puts the focus on P(AA).

#include <QWidget>
#include <vector>

#include "shell/ui/tool_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;

class PanmixiaWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_panmixia";
  explicit PanmixiaWindow(const ToolContext& context, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activated();
  void Ok();
  void ClearScreen();

  ToolContext m_context;
  bool m_watching_activation = false;

  QLineEdit* txt_d;
  QLineEdit* txt_h;
  QPushButton* cmd_ok;
  QGroupBox* fra_values;
  std::vector<QLabel*> m_values;  // lbl_value1 .. lbl_value10
  PlotWidget* pct_triangle;
  QPushButton* cmd_save;
  QPushButton* cmd_clear;
  QPushButton* cmd_save_picture;
};

}  // namespace maravel
