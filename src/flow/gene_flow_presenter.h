#pragma once

// frm_flow: the general gene-flow window. "Ok" checks all four inputs (each
// refusal is told on its own, titled "Flow"); when the generations changed
// since the previous run it says so and, once the user has read it, clears
// the plot; then the Flow model iterates the two populations into the
// program-wide series and draws them over `pct_flow`, and the labels show
// generation G. "Save File" writes the series of the last run.

#include <array>
#include <cstdint>

#include "flow/gene_flow.h"
#include "flow/migration_presenter.h"

namespace maravel {

class GeneFlowPresenter : public MigrationPresenter {
 public:
  static constexpr const char* kFormName = "frm_flow";
  GeneFlowPresenter(const Face& face, GeneFlowSeries& flow);

 private:
  void cmd_ok_Click() override;
  void cmd_save_file_Click() override;
  void RunFlow(int generations, const std::array<double, 4>& typed);

  GeneFlowSeries& m_flow;
  std::int16_t PreviousFlowGenerations = 0;
  bool m_ran_in_this_window = false;
};

}  // namespace maravel
