#include "selection/ui/mutequi_window.h"

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/mutation.h"
#include "shell/ui/window_helpers.h"
#include "ui_mutequi_window.h"

namespace maravel {

MutationEquilibriumWindow::MutationEquilibriumWindow(const ToolContext& context, QWidget* parent)
    : FormWidget(parent) {
  OfferPictureSaving(*this, context.interaction);
  PlotWidget& pct_delta = *m_ui->pct_delta;
  pct_delta.SetBackColor(Rgb{255, 255, 255});
  SetMutationEquilibriumScale(pct_delta);

  connect(&pct_delta, &PlotWidget::MouseMove, this, [&pct_delta](double x, double) {
    pct_delta.SetToolTip(MutationEquilibriumToolTip(x, LocaleDecimal()));
  });
}

MutationEquilibriumWindow::~MutationEquilibriumWindow() = default;

void MutationEquilibriumWindow::DrawEquilibrium(double u, double v) {
  DrawMutationEquilibrium(u, v, *m_ui->pct_delta, LocaleDecimal());
  SetPlotTable(*m_ui->pct_delta, [u, v] { return MutationEquilibriumTable(u, v); });
}

}  // namespace maravel
