#pragma once

// frm_muller: Muller's ratchet. "Ok" reads N, L, s, m and G, lets the core
// check them (a run whose work would take too long is refused) and runs the
// ratchet (the progress bar follows the generations; a stopped run changes
// nothing). A run the work budget stops after all is told and changes
// nothing; a complete one becomes the window's run: the load classes of its
// generation G are drawn on a cleared pct_muller and the generations 0, 20,
// ... and G join the pick list, whose current item is always the generation
// drawn. Choosing an item redraws the bars of that generation from the run's
// histogram; an item the run does not reach is told and leaves the chart and
// the current item as they were.

#include <cstdint>

#include "common/presenter.h"
#include "drift/muller_ratchet.h"

namespace maravel {

class MullerPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_muller";
  explicit MullerPresenter(const Face& face);

  const RatchetResult& LastRun() const { return m_result; }
  // The work a run may take before it is stopped (tests lower it).
  void SetWorkBudget(std::int64_t units) { m_work_budget = units; }

 private:
  void cmd_ok_Click();
  void cmb_pick_Click();
  // The bars of one generation of the last run, with its N.
  void plot(int generation);
  void fillpick(int generations);
  // The generation a pick-list item names.
  int PickedGeneration(int item) const;

  RatchetResult m_result;
  std::int64_t m_work_budget = kRatchetWorkBudget;
  // The pick-list item of the generation drawn.
  int m_drawn_item = -1;
};

}  // namespace maravel
