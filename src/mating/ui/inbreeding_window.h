#pragma once

// frm_inbreeding: genotype frequencies under an inbreeding coefficient F. "Ok"
// reads p and F, refuses values outside [0, 1], and marks the inbred
// composition (red) below the Hardy-Weinberg composition of the same p (blue)
// on the genotype triangle; the marks accumulate until "Clear Screen". The
// frame Frame1 shows both sets of frequencies for the last accepted pair,
// which "Save File" writes as a report.

#include <QWidget>
#include <vector>

#include "shell/ui/tool_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;

class InbreedingWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_inbreeding";
  explicit InbreedingWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void Ok();
  void ClearScreen();

  ToolContext m_context;
  bool m_has_run = false;
  double m_p = 0;
  double m_f = 0;

  QLineEdit* txt_p;
  QLineEdit* txt_f;
  QPushButton* cmd_ok;
  QGroupBox* Frame1;
  std::vector<QLabel*> m_values;  // lbl_value1 .. lbl_value6
  PlotWidget* pct_triangle;
  QPushButton* cmd_save;
  QPushButton* cmd_clear;
  QPushButton* cmd_save_picture;
};

}  // namespace maravel
