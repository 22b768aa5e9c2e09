#include "assortative/ui/assort_cartesian_window.h"

#include <QLabel>
#include <QPushButton>

#include "assortative/assort_cartesian.h"
#include "assortative/assort_drawing.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"
#include "ui_assort_cartesian_window.h"

namespace maravel {

AssortCartesianWindow::AssortCartesianWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::AssortCartesianWindow& ui = *m_ui;
  PlotWidget& chart = *ui.pct_cartesian;
  chart.SetBackColor(Rgb{255, 255, 255});
  chart.SetUserScale(kCartesianScaleLeft, kCartesianScaleTop, kCartesianScaleWidth,
                     kCartesianScaleHeight);
  // The captions laid over the chart leave the pointer to the chart.
  for (QLabel* caption : chart.findChildren<QLabel*>()) {
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  connect(ui.Command1, &QPushButton::clicked, this, [this] { CloseToolWindow(this); });
  connect(ui.pct_cartesian, &PlotWidget::MouseMove, this, [this](double x, double y) {
    m_ui->pct_cartesian->SetToolTip(AssortCartesianPointerText(x, y, LocaleDecimal()));
  });
}

AssortCartesianWindow::~AssortCartesianWindow() = default;

void AssortCartesianWindow::Redraw() {
  PlotWidget& chart = *m_ui->pct_cartesian;
  chart.ClearSurface();
  const AssortativeState& state = m_context.state.Assortative();
  PlotAssortCartesian(chart, state);
  // The history drawn, which later runs do not redraw.
  SetPlotTable(chart, [drawn = std::make_shared<const AssortativeState>(state)] {
    return AssortTable(*drawn);
  });
}
void RequestAssortCartesianView(const ToolContext& context) {
  context.launcher.Open<AssortCartesianWindow>()->Redraw();
}

}  // namespace maravel
