#include "selection/ui/mutation_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/ui/mutequi_window.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {

const QString kTitle = QStringLiteral("Mutation");

}  // namespace

MutationWindow::MutationWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Irreversible mutation"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(760, 440);

  m_controls = BuildMutationControls(this, QStringLiteral("initial allele frequency p"),
                                     QStringLiteral("pct_mutation"));
  pct_mutation = m_controls.plot;
  m_controls.txt_p->setText(QStringLiteral("1"));
  m_controls.txt_rate_m->setText(QStringLiteral("0.05"));
  m_controls.txt_rate_v->setText(QStringLiteral("0.03"));

  cmd_equilibrium = new QPushButton(QStringLiteral("Equilibrium"), this);
  cmd_equilibrium->setObjectName(QStringLiteral("cmd_equilibrium"));
  cmd_equilibrium->setToolTip(QStringLiteral("Displays the equilibrium graph"));
  cmd_equilibrium->setGeometry(582, 404, 170, 28);
  cmd_equilibrium->setEnabled(false);

  SetHelpTopic(m_controls.cmd_ok, 5);
  SetHelpTopic(m_controls.cmd_save_pic, 6);
  SetHelpTopic(m_controls.cmd_savefile, 7);
  SetHelpTopic(m_controls.txt_gen, 17);
  SetHelpTopic(m_controls.txt_p, 35);
  SetHelpTopic(m_controls.txt_rate_m, 31);
  SetHelpTopic(m_controls.txt_rate_v, 32);
  m_context.state.selection().mutation.MutationHasRun = false;

  ConnectMutationReadOut(pct_mutation);
  connect(m_controls.cmd_ok, &QPushButton::clicked, this, &MutationWindow::cmd_ok_Click);
  connect(m_controls.cmd_save_pic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_mutation, kTitle); });
  connect(m_controls.cmd_savefile, &QPushButton::clicked, this,
          &MutationWindow::cmd_savefile_Click);
  connect(cmd_equilibrium, &QPushButton::clicked, this, &MutationWindow::cmd_equilibrium_Click);
}

void MutationWindow::cmd_ok_Click() {
  RunMutationCommand(m_controls, m_context.state.selection().mutation, m_window,
                     m_context.interaction, kTitle);
  cmd_equilibrium->setEnabled(m_window.equilibrium_enabled);
}

void MutationWindow::cmd_savefile_Click() {
  const MutationState& state = m_context.state.selection().mutation;
  SaveReportCommand(
      m_context.interaction, state.MutationHasRun,
      [&] {
        return MutationReport("Mutation", state, m_window.ForwardMutationRate,
                              m_window.BackMutationRate, LocaleDecimal());
      },
      QStringLiteral("No data to save"), kTitle);
}

void MutationWindow::cmd_equilibrium_Click() {
  m_context.launcher.Open<MutationEquilibriumWindow>()->DrawEquilibrium(
      m_window.ForwardMutationRate, m_window.BackMutationRate);
}

}  // namespace maravel
