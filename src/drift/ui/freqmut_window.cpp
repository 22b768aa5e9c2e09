#include "drift/ui/freqmut_window.h"

#include <QApplication>

#include "drift/drift_plot.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_freqmut_window.h"

namespace maravel {

FreqMutWindow::FreqMutWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::FreqMutWindow& ui = *m_ui;
  // UpDown1 stands beside the generations box but is bound to no box: its
  // arrows change nothing.
  SetUpPlot(*ui.pct_freqmut, {255, 255, 255});
  SetFreqMutScale(*ui.pct_freqmut);

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_save_pic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_freqmut); });
  // The same read-out as the drift plot: the p under the pointer.
  connect(ui.pct_freqmut, &PlotWidget::MouseMove, this,
          [this](double x, double y) { m_ui->pct_freqmut->SetToolTip(DriftPointerText(x, y)); });
  SetPlotTable(*ui.pct_freqmut, [this] { return MutationPathsTable(m_run); });
}

FreqMutWindow::~FreqMutWindow() = default;

void FreqMutWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  // The generator belongs to another window's run until it ends.
  if (!m_context.runs.RandomAvailable()) return;
  Interaction& io = m_context.interaction;
  const FreqMutCheck check =
      SettleFreqMutInputs(ReadBox(m_ui->txt_ne), ReadBox(m_ui->txt_int), ReadBox(m_ui->txt_gen),
                          m_effective_size, m_mutation_interval);
  if (ShowRefusals(io, *this, check.refusals)) return;
  const FreqMutSettings& settings = check.settings;
  m_effective_size = settings.effective_size;
  m_mutation_interval = settings.interval;
  if (m_previous_generation_count > 0 && m_previous_generation_count != settings.generations) {
    io.ShowMessage(ToQString(kFreqMutGraphClearedMessage), MessageKind::Plain, kAppTitle);
    m_previous_generation_count = settings.generations;
    m_ui->pct_freqmut->ClearSurface();
  }
  if (m_previous_generation_count == 0) m_previous_generation_count = settings.generations;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_run = SimulateNeutralMutations(settings, m_context.state.random());
  cartesian_freqmut(*m_ui->pct_freqmut);
  cartesian_plot_freqmut(m_run, *m_ui->pct_freqmut);
  QApplication::restoreOverrideCursor();
}

void FreqMutWindow::cmd_clear_Click() {
  m_ui->pct_freqmut->ClearSurface();
  cartesian_freqmut(*m_ui->pct_freqmut);
}

}  // namespace maravel
