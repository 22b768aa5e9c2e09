#pragma once

// frm_freqmut: the drift of new neutral mutations. "Ok" settles Ne, T and G
// from the boxes (a non-positive Ne or T keeps the last accepted value), builds
// a new table of paths, lets the core place the mutations and drift them, and
// draws the axes and every path over what is already on pct_freqmut. The plot
// keeps earlier runs while G stays the same; a different G clears it first.

#include <QWidget>

#include "drift/neutral_mutation.h"
#include "shell/ui/tool_context.h"

class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;

class FreqMutWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_freqmut";
  explicit FreqMutWindow(const ToolContext& context, QWidget* parent = nullptr);

  // The last completed run (empty before the first).
  const NeutralMutationRun& lastRun() const { return m_run; }
  int effectiveSize() const { return m_effective_size; }
  int mutationInterval() const { return m_mutation_interval; }

 private:
  void BuildControls();
  void RunOk();
  void ClearScreen();

  ToolContext m_context;
  int m_effective_size = 0;             // EffectiveSize
  int m_mutation_interval = 0;          // MutationInterval
  int m_previous_generation_count = 0;  // PreviousGenerationCount
  NeutralMutationRun m_run;

  QLineEdit* txt_ne;
  QLineEdit* txt_int;
  QLineEdit* txt_gen;
  QPushButton* cmd_ok;
  PlotWidget* pct_freqmut;
};

}  // namespace maravel
