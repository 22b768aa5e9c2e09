#pragma once

// frm_quanti2: allele frequencies from genotype frequencies. Typing into P(AA)
// or P(Aa) recomputes P(aa) and p at once, and p and q follow each other until
// their texts settle. "Ok" takes the boxes into the window's stored values
// (an empty box keeps the stored value), refuses frequencies above 1 and
// otherwise marks the population on the chart of the Hardy-Weinberg curves,
// where the points accumulate.

#include <string_view>

#include "common/presenter.h"
#include "frequencies/quantification.h"

namespace maravel {

class Quanti2Presenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_quanti2";
  explicit Quanti2Presenter(const Face& face);

 private:
  void GenotypesTyped();
  // Sets `box` to the complement of `source` unless it already shows it.
  void Exchange(std::string_view source, std::string_view box);
  void cmd_ok_Click();

  Quanti2State m_state;
  // Guards the p/q exchange against texts that never settle.
  int m_exchange_depth = 0;
};

}  // namespace maravel
