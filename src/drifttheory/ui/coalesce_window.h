#pragma once

// frm_coalesce: a classroom coalescent. "Ok" reads the four boxes and lets the
// core check them; an accepted run simulates one genealogy of n gene copies
// in a Wright–Fisher population of Ne diploids (the core reseeds and runs
// it), adds it to the window's tally, and only then draws: the genealogy on
// a cleared pct_tree, the histogram of the tally's times to the ancestor on
// a cleared pct_hist, and the labels. "Clear Screen" empties the plots and
// the tally; "Save File" writes the tally as a report; "Save picture" saves
// both plots as one bitmap. The generations box is read-only and changes only
// through its spinner.

#include <QWidget>

#include "drifttheory/coalescence.h"
#include "shell/ui/tool_context.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;

class CoalesceWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_coalesce";
  explicit CoalesceWindow(const ToolContext& context, QWidget* parent = nullptr);

  const CoalescenceParameters& parameters() const { return m_parameters; }
  const CoalescenceTally& tally() const { return m_tally; }
  const Genealogy& lastGenealogy() const { return m_genealogy; }

 private:
  void BuildControls();
  void RunOk();
  void ClearScreen();
  void ShowTally();

  ToolContext m_context;
  CoalescenceParameters m_parameters;
  CoalescenceTally m_tally;
  Genealogy m_genealogy;

  QLineEdit* txt_lineages;
  QLineEdit* txt_ne;
  QLineEdit* txt_increments;
  QLineEdit* txt_gen;
  QLabel* lbl_tmrca;
  QLabel* lbl_remaining;
  QLabel* lbl_runs;
  QLabel* lbl_mean;
  QLabel* lbl_expected;
  PlotWidget* pct_tree;
  PlotWidget* pct_hist;
};

}  // namespace maravel
