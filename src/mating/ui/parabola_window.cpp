#include "mating/ui/parabola_window.h"

#include <QEvent>
#include <QPushButton>

#include "common/genotype_triangle.h"
#include "mating/parabola.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"
#include "ui_parabola_window.h"

namespace maravel {

ParabolaWindow::ParabolaWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::ParabolaWindow& ui = *m_ui;
  for (PlotWidget* plot : {ui.pct_triangle, ui.pct_anim, ui.pct_aux1}) {
    plot->SetBackColor(Rgb{255, 255, 255});
  }
  ui.pct_anim->installEventFilter(this);
  SetParabolaScales(*ui.pct_triangle, *ui.pct_anim, *ui.pct_aux1);
  DrawParabolaDiagram(*ui.pct_triangle, *ui.pct_aux1);
  SetPlotTable(*ui.pct_triangle, [] { return HardyWeinbergTable(); });

  connect(ui.cmd_show, &QPushButton::clicked, this, [this] { cmd_show_Click(); });
  connect(ui.pct_anim, &PlotWidget::MouseDown, this,
          [this](Qt::MouseButton, double x, double y) { pct_anim_MouseDown(x, y); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_anim); });
}

ParabolaWindow::~ParabolaWindow() = default;

void ParabolaWindow::cmd_show_Click() {
  PlotWidget& anim = *m_ui->pct_anim;
  anim.show();
  anim.raise();
  anim.setFocus();
}

void ParabolaWindow::pct_anim_MouseDown(double x, double y) {
  PlotWidget& anim = *m_ui->pct_anim;
  DrawParabolaConstruction(anim, x, y, anim.DecimalSeparator());
  SetPlotTable(anim, [x, y] { return ParabolaPressTable(x, y); });
}

bool ParabolaWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_ui->pct_anim && event->type() == QEvent::FocusIn) {
    DrawGenotypeTriangle(*m_ui->pct_anim);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace maravel
