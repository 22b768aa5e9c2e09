#include "selection/ui/mutation_window.h"

#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/ui/mutequi_window.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"
#include "ui_mutation_window.h"

namespace maravel {
namespace {

const QString kTitle = QStringLiteral("Mutation");

}  // namespace

MutationWindow::MutationWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  m_controls = MutationControlsOf(*m_ui, m_ui->pct_mutation);
  SetUpMutationControls(m_controls);
  m_context.state.selection().mutation.MutationHasRun = false;
  OfferPictureSaving(*this, m_context.interaction, kTitle);

  connect(m_controls.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(m_controls.cmd_save_pic, &QPushButton::clicked, this, [this] { cmd_save_pic_Click(); });
  connect(m_controls.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });
  connect(m_ui->cmd_equilibrium, &QPushButton::clicked, this, [this] { cmd_equilibrium_Click(); });
  SetPlotTable(*m_ui->pct_mutation, [this] {
    const MutationState& state = m_context.state.selection().mutation;
    return state.MutationHasRun ? MutationTable(state) : DataTable();
  });
}

MutationWindow::~MutationWindow() = default;

void MutationWindow::cmd_ok_Click() {
  RunMutationCommand(*this, m_controls, m_context.state.selection().mutation, m_window,
                     m_context.interaction, kTitle);
  m_ui->cmd_equilibrium->setEnabled(m_window.equilibrium_enabled);
}

void MutationWindow::cmd_save_pic_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_mutation, kTitle);
}

void MutationWindow::cmd_savefile_Click() {
  const MutationState& state = m_context.state.selection().mutation;
  SaveReportCommand(
      m_context.interaction, state.MutationHasRun,
      [&] {
        return MutationReport("Mutation", state, m_window.ForwardMutationRate,
                              m_window.BackMutationRate, LocaleDecimal());
      },
      [&] { return MutationTable(state); }, ToQString(kNoDataToSave), kTitle);
}

void MutationWindow::cmd_equilibrium_Click() {
  ShowMutationEquilibrium(m_context, m_window.ForwardMutationRate, m_window.BackMutationRate);
}

}  // namespace maravel
