#include "selection/ui/twomut_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {

const QString kTitle = QStringLiteral("Two way mutation");

}  // namespace

TwoWayMutationWindow::TwoWayMutationWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(kTitle);
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(760, 440);

  m_controls = BuildMutationControls(this, QStringLiteral("p"), QStringLiteral("pct_twomut"));
  pct_twomut = m_controls.plot;
  SetHelpTopic(m_controls.cmd_ok, 5);
  SetHelpTopic(m_controls.cmd_save_pic, 6);
  SetHelpTopic(m_controls.cmd_savefile, 7);
  SetHelpTopic(m_controls.txt_gen, 17);
  SetHelpTopic(m_controls.txt_p, 35);
  SetHelpTopic(m_controls.txt_rate_m, 31);
  SetHelpTopic(m_controls.txt_rate_v, 32);

  ConnectMutationReadOut(pct_twomut);
  connect(m_controls.cmd_ok, &QPushButton::clicked, this, [this] {
    RunMutationCommand(m_controls, m_state, m_window, m_context.interaction, kTitle);
  });
  connect(m_controls.cmd_save_pic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_twomut, kTitle); });
  connect(m_controls.cmd_savefile, &QPushButton::clicked, this, [this] {
    SaveReportCommand(
        m_context.interaction, m_state.MutationHasRun,
        [this] {
          return MutationReport("Two way mutation", m_state, m_window.ForwardMutationRate,
                                m_window.BackMutationRate, LocaleDecimal());
        },
        QStringLiteral("No data to save"), kTitle);
  });
}

}  // namespace maravel
