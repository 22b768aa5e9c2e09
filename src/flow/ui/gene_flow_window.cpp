/*
 * Makes frm_flow's window as a migration window, with its spinner bound to txt_gen_flow and its
 * plot pct_flow. Each presenter it makes gets the program state's geneFlow series, bound by
 * reference.
 */
#include "flow/ui/gene_flow_window.h"

#include "flow/gene_flow_presenter.h"
#include "flow/ui/migration_window.h"
#include "shell/program_state.h"
#include "ui_gene_flow_window.h"

namespace maravel {

QWidget* MakeGeneFlowWindow(const ToolContext& context) {
  return MakeMigrationWindow<Ui::GeneFlowWindow>(
      context, &Ui::GeneFlowWindow::txt_gen_flow, &Ui::GeneFlowWindow::pct_flow,
      [&flow = context.state.Flow().geneFlow](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<GeneFlowPresenter>(face, flow);
      });
}

}  // namespace maravel
