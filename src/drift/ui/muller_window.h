#pragma once

// frm_muller: Muller's ratchet. "Ok" reads N, L, s, m and G, lets the core
// check them (a run whose work would take too long is refused) and runs the
// ratchet through the run driver (the progress bar follows the generations;
// a stopped run changes nothing). A run the
// work budget stops is told and changes nothing; a complete one becomes the
// window's run: the load classes of its generation G are drawn on a cleared
// pct_muller and the generations 0, 20, ... and G join the pick list, which
// redraws the bars of the chosen generation from that run's histogram.

#include <QWidget>

#include "drift/muller_ratchet.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/tool_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace maravel {

class PlotWidget;

class MullerWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_muller";
  explicit MullerWindow(const ToolContext& context, QWidget* parent = nullptr);

  const RatchetResult& lastRun() const { return m_result; }
  // The work a run may take before it is stopped (tests lower it).
  void SetWorkBudget(std::int64_t units) { m_work_budget = units; }

 private:
  void BuildControls();
  void RunOk();
  // The bars of one generation of the last run, with its N.
  void plot(int generation);
  void fillpick(int generations);
  void PickGeneration(int index);

  ToolContext m_context;
  RatchetResult m_result;
  std::int64_t m_work_budget = kRatchetWorkBudget;

  QLineEdit* txt_haploid;
  QLineEdit* txt_loci;
  QLineEdit* txt_s;
  QLineEdit* txt_m;
  QLineEdit* txt_generation;
  QPushButton* cmd_ok;
  PlotWidget* pct_muller;
  QProgressBar* pgb_muller;
  QLabel* lbl_pick;
  QComboBox* cmb_pick;

  RunSession m_run;
};

}  // namespace maravel
