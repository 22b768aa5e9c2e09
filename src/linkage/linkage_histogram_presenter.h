#pragma once

// frm_linkhisto: the companion chart of the two-locus window, which opens it
// and hands it the observed and expected values read from its own boxes; each
// Draw draws the bars again over what `pct_histo` already shows.

#include "common/presenter.h"
#include "linkage/two_loci.h"

namespace maravel {

class LinkageHistogramPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_linkhisto";
  explicit LinkageHistogramPresenter(const Face& face);

  void Draw(const GameteArray& observed, const GameteArray& expected);

 private:
  void cmd_savepic_Click();
};

}  // namespace maravel
