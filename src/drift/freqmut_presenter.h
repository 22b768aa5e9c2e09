#pragma once

// frm_freqmut: the drift of new neutral mutations. "Ok" settles Ne, T and G
// from the boxes (a non-positive Ne or T keeps the last accepted value), builds
// a new table of paths, lets the core place the mutations and drift them, and
// draws the axes and every path over what is already on pct_freqmut. The plot
// keeps earlier runs while G stays the same; a different G clears it first.

#include <string_view>

#include "common/presenter.h"
#include "drift/neutral_mutation.h"

namespace maravel {

class FreqMutPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_freqmut";
  explicit FreqMutPresenter(const Face& face);

  // The last completed run (empty before the first).
  const NeutralMutationRun& LastRun() const { return m_run; }
  int EffectiveSize() const { return m_effective_size; }
  int MutationInterval() const { return m_mutation_interval; }

  // The same read-out as the drift plot: the p under the pointer.
  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();

  int m_effective_size = 0;             // EffectiveSize
  int m_mutation_interval = 0;          // MutationInterval
  int m_previous_generation_count = 0;  // PreviousGenerationCount
  NeutralMutationRun m_run;
};

}  // namespace maravel
