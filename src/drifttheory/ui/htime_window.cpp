#include "drifttheory/ui/htime_window.h"

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_htime_window.h"

namespace maravel {

HTimeWindow::HTimeWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_run_session(context.runs, this) {
  const Ui::HTimeWindow& ui = *m_ui;
  ui.UpDown1->SetBuddy(ui.txt_gen);
  // While a run lasts, Stop stands under "Ok".
  m_run_session.PlaceStopButton(QRect(640, 56, 148, 36));
  // Once a run ends, the focus leaves Stop for what follows "Ok".
  setTabOrder(ui.cmd_ok, m_run_session.StopButton());
  ui.pct_h->SetBackColor({255, 255, 255});
  ui.pct_h->ClearSurface();
  SetHTimeScale(*ui.pct_h);

  connect(ui.chk_drift, &QCheckBox::toggled, this,
          [this](bool checked) { chk_drift_Click(checked); });
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { m_ui->pct_h->ClearSurface(); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_h); });
  connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });
  SetPlotTable(*ui.pct_h, [this] { return m_has_run ? HTimePlotTable(m_run) : DataTable(); });
}

HTimeWindow::~HTimeWindow() = default;

void HTimeWindow::chk_drift_Click(bool checked) {
  m_ui->lbl_drift->setEnabled(checked);
  m_ui->txt_drift->setEnabled(checked);
  if (checked) m_ui->txt_drift->setFocus();
}

void HTimeWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  // The replicates draw random numbers: not while another window's run holds
  // the generator.
  if (!m_context.runs.RandomAvailable()) return;
  HTimeInputs inputs;
  inputs.generations = ReadBox(m_ui->txt_gen);
  inputs.p = ReadBox(m_ui->txt_p);
  inputs.size = ReadBox(m_ui->txt_size);
  inputs.replicates_enabled = m_ui->txt_drift->isEnabled();
  inputs.replicates = ReadBox(m_ui->txt_drift);
  const HTimePlan plan = PlanHTimeRun(inputs, m_previous_generations);
  ShowRefusals(m_context.interaction, *this, plan.refusals);
  if (!plan.accepted) return;
  RunSession::Options options;
  options.uses_random = true;
  options.plots = {m_ui->pct_h};
  if (!m_run_session.Begin(std::move(options))) return;
  if (plan.clear_plot) m_ui->pct_h->ClearSurface();
  RunSession::Phase simulate;
  simulate.job = std::make_unique<HTimeSimulation>(plan, m_context.state.random());
  simulate.done = [this, generations = plan.generations](SteppedJob& job) {
    auto run = std::make_shared<HTimeRun>(std::move(static_cast<HTimeSimulation&>(job).Run()));
    RunSession::Phase draw;
    draw.job = HTimeDrawing(*run, *m_ui->pct_h);
    draw.on_worker = false;
    draw.done = [this, run, generations](SteppedJob&) {
      m_run = std::move(*run);
      m_previous_generations = generations;
      m_has_run = true;
    };
    m_run_session.Run(std::move(draw));
  };
  m_run_session.Run(std::move(simulate));
}

void HTimeWindow::cmd_savefile_Click() {
  SaveReportInRun(
      m_run_session, m_context.interaction, m_has_run,
      [this] { return HTimeReportStream(m_run, LocaleDecimal()); },
      [this] { return HTimeTable(m_run); });
}

}  // namespace maravel
