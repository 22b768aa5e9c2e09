#include "selection/ui/deltaq_window.h"

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/selection_views.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"
#include "ui_deltaq_window.h"

namespace maravel {

DeltaQWindow::DeltaQWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  PlotWidget& pct_delta = *m_ui->pct_delta;
  pct_delta.SetBackColor(Rgb{255, 255, 255});
  SetDeltaQScale(pct_delta);

  connect(&pct_delta, &PlotWidget::MouseMove, this, [&pct_delta](double x, double y) {
    pct_delta.SetToolTip(DeltaQToolTip(x, y, pct_delta.ScaleHeight(), LocaleDecimal()));
  });
}

DeltaQWindow::~DeltaQWindow() = default;

void DeltaQWindow::DrawDeltaQ() {
  const SelectionRun& run = m_context.state.Selection().selection.run;
  // Before any run there is nothing to draw: the frame stays empty.
  if (run.LastGeneration() < 0) return;
  if (ShowRefusals(m_context.interaction, *this, CheckDeltaQ(run.SelectionFitness))) return;
  maravel::DrawDeltaQ(run.SelectionFitness, *m_ui->pct_delta, LocaleDecimal());
  SetPlotTable(*m_ui->pct_delta, [w = run.SelectionFitness] { return DeltaQTable(w); });
}

}  // namespace maravel
