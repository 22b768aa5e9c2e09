#include "assortative/ui/classic_assort_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "assortative/ui/mating_matrix_panel.h"
#include "ui_assort_window.h"

namespace maravel {

ClassicAssortWindow::ClassicAssortWindow(const ToolContext& context, const Design& design,
                                         QWidget* parent)
    : AssortWindowBase(context, design.form_name, parent), m_design(design) {
  m_matrix->SetMarks(MarksOfMatings(AllowedMatingsOf(design.type)));
  m_matrix->SetLegend(design.filled_legend, QStringLiteral("not occurring"));
  // No instruction above a matrix that only shows the model.
  m_ui->lbl_guide->hide();
  m_matrix->move(10, 30);
  m_ui->chk_points->setToolTip(design.points_tooltip);
  m_ui->cmd_equilibrium->setToolTip(design.equilibrium_tooltip);
  if (design.status_bar) {
    setFixedSize(width(), height() + 22);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, height() - 22, width(), 22);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Assortative Matings")));
  }
}

AssortModelChoice ClassicAssortWindow::ModelForRun() { return {{}, EquilibriumModel()}; }

AssortModel ClassicAssortWindow::EquilibriumModel() const {
  return AssortModel{RestrictionKind::kForbidden, m_design.type};
}

void ClassicAssortWindow::cmd_savefile_Click() {
  if (m_design.writes_report) SaveReport();
}

PositiveDominanceWindow::PositiveDominanceWindow(const ToolContext& context, QWidget* parent)
    : ClassicAssortWindow(
          context,
          {kFormName, 1, QStringLiteral("occurring"),
           QStringLiteral("Selecting here will make the population points to be linked"),
           QStringLiteral("Generates the equilibrium points of the selected model"), false, false},
          parent) {}

PositiveNoDominanceWindow::PositiveNoDominanceWindow(const ToolContext& context, QWidget* parent)
    : ClassicAssortWindow(
          context,
          {kFormName, 2, QStringLiteral("occuring"),
           QStringLiteral("Selecting here will make the population points to be linked"),
           QStringLiteral("Generates the equilibrium points of the selected model"), false, false},
          parent) {}

DisassortativeWindow::DisassortativeWindow(const ToolContext& context, QWidget* parent)
    : ClassicAssortWindow(
          context,
          {kFormName, 12, QStringLiteral("occurring"),
           QStringLiteral("Selecting here will make the points to be linked"),
           QStringLiteral("Generates the equilibrium points of the selected group of crossings"),
           true, true},
          parent) {}

}  // namespace maravel
