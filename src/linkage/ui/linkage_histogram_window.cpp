#include "linkage/ui/linkage_histogram_window.h"

#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "ui_linkage_histogram_window.h"

namespace maravel {

LinkageHistogramWindow::LinkageHistogramWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  PlotWidget& pct_histo = *m_ui->pct_histo;
  SetUpPlot(pct_histo, Rgb{255, 255, 255}, 9.75);
  SetGameteHistogramScale(pct_histo);

  connect(m_ui->cmd_savepic, &QPushButton::clicked, this, [this] { cmd_savepic_Click(); });
}

LinkageHistogramWindow::~LinkageHistogramWindow() = default;

void LinkageHistogramWindow::cmd_savepic_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_histo);
}

void LinkageHistogramWindow::Draw(const GameteArray& observed, const GameteArray& expected) {
  DrawGameteHistogram(*m_ui->pct_histo, observed, expected);
  SetPlotTable(*m_ui->pct_histo,
               [observed, expected] { return GameteHistogramTable(observed, expected); });
}

}  // namespace maravel
