#include "selection/ui/cart_selection_window.h"

#include <QLabel>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/selection_views.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"
#include "ui_cart_selection_window.h"

namespace maravel {
namespace {

// The legend's captions lie over the chart in the colours of their curves and
// leave the pointer to it.
void ColourCaption(QLabel* caption, Rgb colour) {
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, QColor(colour.r, colour.g, colour.b));
  caption->setPalette(palette);
}

}  // namespace

CartesianSelectionWindow::CartesianSelectionWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::CartesianSelectionWindow& ui = *m_ui;
  PlotWidget& pct_cartesian = *ui.pct_cartesian;
  pct_cartesian.SetBackColor(Rgb{255, 255, 255});
  SetCartesianScale(pct_cartesian);

  ColourCaption(ui.legend_p, Rgb{0, 0, 0});
  ColourCaption(ui.legend_AA, Rgb{255, 0, 0});
  ColourCaption(ui.legend_Aa, Rgb{0, 255, 0});
  ColourCaption(ui.legend_aa, Rgb{0, 0, 192});
  ColourCaption(ui.legend_generations, Rgb{0, 0, 0});

  connect(ui.Command1, &QPushButton::clicked, this, [this] { CloseToolWindow(this); });
  connect(&pct_cartesian, &PlotWidget::MouseMove, this, [&pct_cartesian](double x, double y) {
    pct_cartesian.SetToolTip(CartesianToolTip(x, y, LocaleDecimal()));
  });
}

CartesianSelectionWindow::~CartesianSelectionWindow() = default;

void CartesianSelectionWindow::DrawSelectionCartesian() {
  const SelectionRun& run = m_context.state.Selection().selection.run;
  maravel::DrawSelectionCartesian(run, *m_ui->pct_cartesian);
  // The run drawn, which a later run of the selection window does not redraw.
  SetPlotTable(*m_ui->pct_cartesian, [drawn = std::make_shared<const SelectionRun>(run)] {
    return SelectionCartesianTable(*drawn);
  });
}

}  // namespace maravel
