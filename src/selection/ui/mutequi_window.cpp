#include "selection/ui/mutequi_window.h"

#include "plot/ui/plot_widget.h"
#include "selection/mutation.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

MutationEquilibriumWindow::MutationEquilibriumWindow(const ToolContext&, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Irreversible Mutation - Equilibrium"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(496, 456);

  pct_delta = new PlotWidget(QStringLiteral("pct_delta"), this);
  pct_delta->setGeometry(8, 8, 480, 440);
  pct_delta->SetBackColor(Rgb{255, 255, 255});
  pct_delta->setFont(QFont(QStringLiteral("Arial"), 8));
  pct_delta->SetCrossCursor(true);
  SetMutationEquilibriumScale(*pct_delta);

  connect(pct_delta, &PlotWidget::MouseMove, this, [this](double x, double) {
    pct_delta->SetToolTip(MutationEquilibriumToolTip(x, LocaleDecimal()));
  });
}

void MutationEquilibriumWindow::DrawEquilibrium(double u, double v) {
  DrawMutationEquilibrium(u, v, *pct_delta, LocaleDecimal());
}

}  // namespace maravel
