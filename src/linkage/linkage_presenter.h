#pragma once

// frm_linkage1: two loci, four gametes. "Ok" hands the four typed gamete
// numbers and the frequencies kept from the previous calculation (an empty
// box falls back to them) to CalculateLinkage and shows the texts it returns.
// From then on the displayed texts are the results: "Histogram" and "Save
// File" read them back rather than any stored number. The histogram is a
// companion window; the face that makes this presenter says how it opens.

#include <functional>

#include "common/presenter.h"
#include "linkage/two_loci.h"

namespace maravel {

class LinkagePresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_linkage1";
  // Opens the histogram (or brings it forward) and draws these bars on it.
  using ShowHistogram =
      std::function<void(const GameteArray& observed, const GameteArray& expected)>;

  LinkagePresenter(const Face& face, ShowHistogram show_histogram);

 private:
  void cmd_ok_Click();
  void cmd_histo_Click();
  void cmd_save_file_Click();

  ShowHistogram m_show_histogram;
  GameteArray GameteFrequency{};
  bool HasLinkageData = false;
};

}  // namespace maravel
