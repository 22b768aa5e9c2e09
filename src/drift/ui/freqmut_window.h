#pragma once

// frm_freqmut: the drift of new neutral mutations. "Ok" settles Ne, T and G
// from the boxes (a non-positive Ne or T keeps the last accepted value), builds
// a new table of paths, lets the core place the mutations and drift them, and
// draws the axes and every path over what is already on pct_freqmut. The plot
// keeps earlier runs while G stays the same; a different G clears it first.

#include <QWidget>
#include <memory>

#include "drift/neutral_mutation.h"
#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class FreqMutWindow;
}

class FreqMutWindow : public FormWindow<Ui::FreqMutWindow> {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_freqmut";
  explicit FreqMutWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~FreqMutWindow() override;

  // The last completed run (empty before the first).
  const NeutralMutationRun& LastRun() const { return m_run; }
  int EffectiveSize() const { return m_effective_size; }
  int MutationInterval() const { return m_mutation_interval; }

 private:
  void cmd_ok_Click();
  void cmd_clear_Click();

  int m_effective_size = 0;             // EffectiveSize
  int m_mutation_interval = 0;          // MutationInterval
  int m_previous_generation_count = 0;  // PreviousGenerationCount
  NeutralMutationRun m_run;
};

}  // namespace maravel
