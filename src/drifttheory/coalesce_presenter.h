#pragma once

// frm_coalesce: a classroom coalescent. "Ok" reads the four boxes and lets the
// core check them; an accepted run simulates one genealogy of n gene copies
// in a Wright–Fisher population of Ne diploids to their common ancestor (the
// core reseeds and runs it, with the generator borrowed for the command), adds
// it to the history's tally of that n and Ne (a new tally when either changed,
// which lbl_tally says), and only then draws: the last G generations of the
// genealogy on a cleared pct_tree, the histogram of the tally's times to the
// ancestor on a cleared pct_hist, and the labels. "Clear Screen" empties the
// plots and the history; "Save File" writes the history as a report; "Save
// picture" saves both plots as one bitmap.

#include "common/presenter.h"
#include "drifttheory/coalescence.h"

namespace maravel {

class CoalescePresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_coalesce";
  explicit CoalescePresenter(const Face& face);

  const CoalescenceParameters& Parameters() const { return m_parameters; }
  const CoalescenceHistory& History() const { return m_history; }
  const Genealogy& LastGenealogy() const { return m_genealogy; }

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void ShowTally();

  CoalescenceParameters m_parameters;
  CoalescenceHistory m_history;
  Genealogy m_genealogy;
};

}  // namespace maravel
