#include "assortative/ui/restricted_mating_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "assortative/ui/mating_matrix_panel.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/circle_shape.h"
#include "shell/ui/interaction.h"
#include "ui_assort_window.h"

namespace maravel {

RestrictedMatingWindow::RestrictedMatingWindow(const ToolContext& context, QWidget* parent)
    : AssortWindowBase(context, kFormName, parent) {
  m_ui->chk_points->setToolTip(QStringLiteral("Selecting here will make the points to be linked"));
  m_ui->cmd_equilibrium->setToolTip(
      QStringLiteral("Generate the equilibrium points for the selected model"));
  m_ui->cmd_equilibrium->setEnabled(false);
  const auto toggle = [this](int circle) {
    MatingMarks marks = m_marks.Marks();
    ToggleMatingCircle(marks, circle);
    m_marks.SetMarks(marks);
  };
  for (int k = 1; k <= 9; ++k) {
    dynamic_cast<CircleShape*>(m_widgets.Find(MatingMatrix::CircleName(k)))->SetPress([toggle, k] {
      toggle(k);
    });
  }
  m_matrix->EnableKeyboard();
  connect(m_widgets.FindPlot(MatingMatrix::kPlot), &PlotWidget::MouseDown, this,
          [toggle](Qt::MouseButton button, double x, double y) {
            if (button != Qt::LeftButton) return;
            if (const std::optional<int> circle = MatingCircleAt(x, y)) toggle(*circle);
          });
}

void RestrictedMatingWindow::ApplyKind(RestrictionKind kind) {
  if (kind == RestrictionKind::kForbidden) {
    m_marks.SetLegend("allowed", "forbidden");
    m_ui->lbl_guide->setText(
        QStringLiteral("Choose the mating types that should be forbidden in the population by "
                       "clicking on the circles below"));
  } else {
    m_marks.SetLegend("fertile", "sterile");
    m_ui->lbl_guide->setText(
        QStringLiteral("Choose the mating types that should be sterile in the population by "
                       "clicking on the circles below"));
  }
}

Refusals RestrictedMatingWindow::modelAssign() {
  const RestrictedModelChoice choice = ChooseRestrictedModel(ReadMatingCircles(m_marks.Marks()));
  // Marks that are no model leave the last recognised type in place, so the
  // equilibrium view still shows the model of the last run.
  if (choice.refusals.empty()) m_model_type = choice.type;
  return choice.refusals;
}

AssortModelChoice RestrictedMatingWindow::ModelForRun() {
  return {modelAssign(), EquilibriumModel()};
}

void RestrictedMatingWindow::TakeLinkPoints(bool checked) {
  m_context.state.Flags().AssortLinkPoints = checked;
}

bool RestrictedMatingWindow::LinkPoints() const { return m_context.state.Flags().AssortLinkPoints; }

void RestrictedMatingWindow::BeforeRun() {
  // The counter stops at its largest value rather than wrap.
  std::int16_t& counter = m_context.state.Assortative().AssortRunCounter;
  if (counter < std::numeric_limits<std::int16_t>::max()) ++counter;
}

void RestrictedMatingWindow::cmd_clear_Click() {
  AssortWindowBase::cmd_clear_Click();
  m_ui->txt_d->clear();
  m_ui->txt_h->clear();
}

AssortModel RestrictedMatingWindow::EquilibriumModel() const {
  return AssortModel{m_context.state.Flags().restrictionKind, m_model_type};
}

}  // namespace maravel
