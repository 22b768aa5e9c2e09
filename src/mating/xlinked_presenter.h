#pragma once

// frm_xlinked: the approach of the female and male frequencies of an X-linked
// allele under random mating. "Ok" writes generation 0 into the module state,
// draws the frames and the generation-0 points, checks both frequencies (both
// messages can appear) and, when they are valid, runs fifteen generations,
// drawing them on the main and "Delta p" plots as they are computed. Runs draw
// over earlier ones until "Clear Screen". "Save File" writes the last complete
// run: a refused run has already overwritten generation 0 of the module
// series, so the presenter keeps its own copy.

#include <string_view>

#include "common/presenter.h"
#include "mating/xlinked.h"

namespace maravel {

class XLinkedPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_xlinked";
  XLinkedPresenter(const Face& face, XLinkedState& state);

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_save_Click();

  XLinkedState& m_state;
  XLinkedState m_completed;  // the last complete run, for the report
};

}  // namespace maravel
