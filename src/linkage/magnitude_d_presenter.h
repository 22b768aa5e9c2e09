#pragma once

// frm_magD: the magnitude of D. "Ok" stores r at once, checks D0, r and T,
// clears the chart when T changed since the last curve or D0 has the other
// sign than the window's reference D, then lets RunDecay fill the
// program-wide decay series and draws one more curve, in a colour drawn from
// the freshly reseeded generator. "Save file" reads the three boxes as they
// stand and the series of the last run.

#include <string_view>

#include "common/presenter.h"
#include "linkage/linkage_state.h"

namespace maravel {

class MagnitudeDPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_magD";
  MagnitudeDPresenter(const Face& face, DecayState& decay);

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  void cmd_ok_Click();
  void cmd_savefile_Click();
  void cmd_savepic_Click();
  void cmd_clear_Click();

  DecayState& m_decay;
  bool HasDecayData = false;
  double ReferenceD = 0;
};

}  // namespace maravel
