#pragma once

// The magnitude-of-D window. "Ok" stores r at once, checks D0, r and T,
// clears the chart when T changed since the last curve or D0 has the other
// sign than the window's reference D, then lets the Linkage model fill the
// program-wide decay series and draw one more curve, in a colour drawn from
// the freshly reseeded generator. "Save file" reads the three boxes as they
// stand and the series of the last run.

#include <QWidget>

#include "linkage/magnitude_d.h"
#include "shell/ui/tool_context.h"

class QCheckBox;
class QLineEdit;

namespace maravel {

class PlotWidget;

class MagnitudeDWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_magD";

  explicit MagnitudeDWindow(const ToolContext& context, QWidget* parent = nullptr);

 private:
  void cmd_ok_Click();
  // The spinner's step, kept within 0 .. 10000.
  void StepGenerations(int delta);
  void cmd_savefile_Click();

  ToolContext m_context;
  QLineEdit* txt_r;
  QLineEdit* txt_d;
  QLineEdit* txt_gentorun;
  QCheckBox* chk_points;
  PlotWidget* pct_D;
  bool HasDecayData = false;
  double ReferenceD = 0;
};

}  // namespace maravel
