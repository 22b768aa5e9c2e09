#include "selection/ui/twomut_window.h"

#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"
#include "ui_twomut_window.h"

namespace maravel {
namespace {

const QString kTitle = QStringLiteral("Two way mutation");

}  // namespace

TwoWayMutationWindow::TwoWayMutationWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  m_controls = MutationControlsOf(*m_ui, m_ui->pct_twomut);
  SetUpMutationControls(m_controls);
  OfferPictureSaving(*this, m_context.interaction, kTitle);

  connect(m_controls.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(m_controls.cmd_save_pic, &QPushButton::clicked, this, [this] { cmd_save_pic_Click(); });
  connect(m_controls.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });
  SetPlotTable(*m_ui->pct_twomut,
               [this] { return m_state.MutationHasRun ? MutationTable(m_state) : DataTable(); });
}

TwoWayMutationWindow::~TwoWayMutationWindow() = default;

void TwoWayMutationWindow::cmd_ok_Click() {
  RunMutationCommand(*this, m_controls, m_state, m_window, m_context.interaction, kTitle);
}

void TwoWayMutationWindow::cmd_save_pic_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_twomut, kTitle);
}

void TwoWayMutationWindow::cmd_savefile_Click() {
  SaveReportCommand(
      m_context.interaction, m_state.MutationHasRun,
      [this] {
        return MutationReport("Two way mutation", m_state, m_window.ForwardMutationRate,
                              m_window.BackMutationRate, LocaleDecimal());
      },
      [this] { return MutationTable(m_state); }, ToQString(kNoDataToSave), kTitle);
}

}  // namespace maravel
