#include "linkage/ui/magnitude_d_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"
#include "ui_magnitude_d_window.h"

namespace maravel {

MagnitudeDWindow::MagnitudeDWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::MagnitudeDWindow>()) {
  m_ui->setupUi(this);
  const Ui::MagnitudeDWindow& ui = *m_ui;
  ui.upd_gen_D->SetBuddy(ui.txt_gentorun);
  PlotWidget& pct_D = *ui.pct_D;
  pct_D.SetBackColor(Rgb{255, 255, 255});
  SetDecayScale(pct_D);

  SetHelpTopic(ui.cmd_ok, 5);
  SetHelpTopic(ui.cmd_savepic, 6);
  SetHelpTopic(ui.cmd_savefile, 7);
  SetHelpTopic(ui.cmd_clear, 8);
  SetHelpTopic(ui.txt_gentorun, 17);
  SetHelpTopic(ui.txt_r, 23);
  SetHelpTopic(ui.txt_d, 24);

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this, [this] { cmd_savepic_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(&pct_D, &PlotWidget::MouseMove, this, [&pct_D](double x, double y) {
    pct_D.SetToolTip(DecayPointerText(x, y, LocaleDecimal()));
  });
}

MagnitudeDWindow::~MagnitudeDWindow() = default;

void MagnitudeDWindow::cmd_savepic_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_D);
}

void MagnitudeDWindow::cmd_clear_Click() { m_ui->pct_D->ClearSurface(); }

void MagnitudeDWindow::cmd_ok_Click() {
  // The curve's colour is random: the generator belongs to another window's
  // run until it ends.
  if (!m_context.runs.RandomAvailable()) return;
  DecayState& decay = m_context.state.linkage().decay;
  auto tell = [this](const char* text) {
    m_context.interaction.ShowMessage(QString::fromUtf8(text), MessageKind::Plain, kAppTitle);
  };
  decay.RecombinationRate = ReadBox(m_ui->txt_r);
  const double d0 = ReadBox(m_ui->txt_d);
  const std::optional<std::int16_t> generations = RoundToInt16(ReadBox(m_ui->txt_gentorun));
  const auto refusal = CheckDecayInputs(decay.RecombinationRate, d0, generations);
  if (refusal && refusal->field == DecayField::kD) {
    tell(kDecayDRange);
    m_ui->txt_d->clear();
    return;
  }
  decay.InitialDisequilibrium = d0;
  if (refusal) {
    tell(refusal->message.c_str());
    (refusal->field == DecayField::kR ? m_ui->txt_r : m_ui->txt_gentorun)->clear();
    return;
  }
  decay.DecayGenerations = *generations;
  decay.LinkPoints = m_ui->chk_points->isChecked();

  if (decay.PreviousDecayGenerations > 0 &&
      decay.PreviousDecayGenerations != decay.DecayGenerations) {
    tell(kDecayGenerationsChanged);
    m_ui->pct_D->ClearSurface();
  }
  if (const auto sign = DecaySignMessage(ReferenceD, d0)) {
    tell(sign->c_str());
    m_ui->pct_D->ClearSurface();
  } else if (ReferenceD == 0) {
    ReferenceD = d0;
  }

  if (d0 >= 0) {
    DrawPositiveDAxes(*m_ui->pct_D, decay.DecayGenerations);
    PlotPositiveDecay(*m_ui->pct_D, decay, m_context.state.random());
  } else {
    DrawNegativeDAxes(*m_ui->pct_D, decay.DecayGenerations);
    PlotNegativeDecay(*m_ui->pct_D, decay, m_context.state.random());
  }
  HasDecayData = true;
}

void MagnitudeDWindow::cmd_savefile_Click() {
  if (!HasDecayData) {
    m_context.interaction.ShowMessage(ToQString(kNoDataToSave), MessageKind::Plain, kAppTitle);
    return;
  }
  SaveReportCommand(m_context.interaction, true, [this] {
    return DecayReport(ReadBox(m_ui->txt_r), ReadBox(m_ui->txt_d), ReadBox(m_ui->txt_gentorun),
                       m_context.state.linkage().decay, LocaleDecimal());
  });
}

}  // namespace maravel
