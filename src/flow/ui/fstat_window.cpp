#include "flow/ui/fstat_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "flow/fstat_report.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"
#include "ui_fstat_window.h"

namespace maravel {

FStatWindow::FStatWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_run(context.runs, this) {
  const Ui::FStatWindow& ui = *m_ui;
  ui.UpDown1->SetBuddy(ui.txt_gen);
  // While a run lasts, Stop stands where "Clear fields" is, under "Ok".
  m_run.PlaceStopButton(QRect(ui.cmd_clear->mapTo(this, QPoint(0, 0)), ui.cmd_clear->size()));
  // Stop follows "Clear fields" when tabbing, so that the focus it leaves
  // behind at the end of a run goes where it always went.
  setTabOrder(ui.cmd_clear, m_run.StopButton());

  const QColor paper = palette().color(QPalette::HighlightedText);
  for (PlotWidget* plot : {ui.pct_drift, ui.pct_f}) {
    SetUpPlot(*plot, Rgb{paper.red(), paper.green(), paper.blue()});
    plot->SetCrossCursor(true);
  }

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_clear_screen, &QPushButton::clicked, this, [this] { cmd_clear_screen_Click(); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this, [this] { cmd_savepic_Click(); });
  connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });

  SetFStatScales(*ui.pct_drift, *ui.pct_f);
  cartesianF(*ui.pct_drift, *ui.pct_f);
  SetPlotTable(*ui.pct_drift, [this] { return FStatPathsTable(m_state, m_picks); });
  SetPlotTable(*ui.pct_f, [this] { return FCurvesTable(m_state); });
}

FStatWindow::~FStatWindow() = default;

void FStatWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::FStatWindow& ui = *m_ui;
  FStatTypedInputs typed;
  typed.loci = ReadBox(ui.txt_nloci);
  typed.size = ReadBox(ui.txt_n);
  typed.m = ReadBox(ui.txt_m);
  typed.p0 = ReadBox(ui.txt_freq);
  typed.f = ReadBox(ui.txt_f);
  typed.generations = ReadBox(ui.txt_gen);
  typed.populations = ReadBox(ui.txt_pops);
  typed.plotted = ReadBox(ui.txt_nplot);
  const FStatInputCheck check = CheckFStatInputs(typed);
  if (ShowRefusals(m_context.interaction, *this, check.refusals)) return;

  // The run fills a state of its own, which becomes the window's once it is
  // drawn: a run stopped or short of memory leaves the last one in place.
  RunSession::Options options;
  options.uses_random = true;
  options.plots = {ui.pct_drift, ui.pct_f};
  if (!m_run.Begin(std::move(options))) return;
  RunSession::Phase simulate;
  simulate.job = std::make_unique<FStatSimulation>(m_context.state.random(), check.parameters);
  simulate.done = [this](SteppedJob& job) {
    auto& simulation = static_cast<FStatSimulation&>(job);
    DrawRun(std::make_shared<FStatState>(std::move(simulation.State())), simulation.Picks());
  };
  m_run.Run(std::move(simulate));
}

void FStatWindow::DrawRun(const std::shared_ptr<FStatState>& result,
                          const std::vector<int>& picks) {
  // Steps of a few milliseconds: a generation of the F curves is six drawing
  // calls, a path segment a small part of one.
  constexpr int kCurveGenerationsPerStep = 256;
  constexpr std::int64_t kSegmentsPerStep = 4096;
  const int generations = result->run.generations;
  const int curve_steps = kCurveGenerationsPerStep;
  const std::int64_t paths_per_step = std::max<std::int64_t>(1, kSegmentsPerStep / generations);
  const std::int64_t paths = DriftPathCount(*result, picks);
  auto drawing = std::make_unique<StepSequence>();
  drawing->Add((generations + curve_steps - 1) / curve_steps,
               [this, result, curve_steps](std::int64_t step) {
                 const int first = static_cast<int>(step) * curve_steps + 1;
                 PrintFGenerations(*result, *m_ui->pct_f, first, first + curve_steps - 1);
               });
  drawing->Then([this] { PrintFLegend(*m_ui->pct_f); });
  drawing->Add((paths + paths_per_step - 1) / paths_per_step, [this, result, picks,
                                                               paths_per_step](std::int64_t step) {
    DrawDriftPaths(*result, picks, *m_ui->pct_drift, step * paths_per_step, paths_per_step);
  });
  RunSession::Phase draw;
  draw.job = std::move(drawing);
  draw.on_worker = false;
  draw.done = [this, result, picks](SteppedJob&) {
    m_state = std::move(*result);
    m_picks = picks;
    m_has_run = true;
  };
  m_run.Run(std::move(draw));
}

void FStatWindow::cmd_clear_Click() {
  const Ui::FStatWindow& ui = *m_ui;
  for (QLineEdit* box : {ui.txt_nloci, ui.txt_n, ui.txt_m, ui.txt_freq, ui.txt_f, ui.txt_gen,
                         ui.txt_pops, ui.txt_nplot}) {
    box->clear();
  }
  ui.txt_nloci->setFocus();
}

void FStatWindow::cmd_clear_screen_Click() {
  const Ui::FStatWindow& ui = *m_ui;
  ui.pct_drift->ClearSurface();
  ui.pct_f->ClearSurface();
  cartesianF(*ui.pct_drift, *ui.pct_f);
}

void FStatWindow::cmd_savefile_Click() {
  Interaction& io = m_context.interaction;
  if (m_has_run && ShowRefusals(io, *this, CheckFStatReportSize(m_state))) return;
  SaveReportInRun(
      m_run, io, m_has_run, [this] { return FStatReportStream(m_state, LocaleDecimal()); },
      [this] { return FStatTable(m_state); });
}

void FStatWindow::cmd_savepic_Click() {
  // Both surfaces edge to edge, without the gap that parts them in the window.
  SavePicturesCommand(m_context.interaction, {m_ui->pct_drift, m_ui->pct_f}, kAppTitle,
                      PlotArrangement::kSideBySide);
}

}  // namespace maravel
