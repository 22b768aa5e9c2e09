#pragma once

// frm_htime: the decline of heterozygosity by drift. "Ok" turns the boxes into
// a plan (its messages, and whether the plot is cleared because G changed),
// then, as a run of the run driver, the core computes the expected curve and
// simulates the replicate populations on a worker thread, and draws all of it
// on pct_h, over earlier runs of the same G, in slices. The series of the last
// complete run stay in the window for "Save file"; a stopped run changes
// nothing.

#include <QWidget>

#include "drifttheory/htime.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/tool_context.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;

class HTimeWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_htime";
  explicit HTimeWindow(const ToolContext& context, QWidget* parent = nullptr);

  bool hasRun() const { return m_has_run; }
  const HTimeRun& lastRun() const { return m_run; }

 private:
  void BuildControls();
  void RunOk();
  void SaveFile();

  ToolContext m_context;
  bool m_has_run = false;
  HTimeRun m_run;
  int m_previous_generations = 0;

  QLineEdit* txt_size;
  QLineEdit* txt_p;
  QLineEdit* txt_gen;
  QCheckBox* chk_drift;
  QLabel* lbl_drift;
  QLineEdit* txt_drift;
  QPushButton* cmd_ok;
  PlotWidget* pct_h;

  RunSession m_run_session;
};

}  // namespace maravel
