#include "drift/ui/drift_window.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "common/numeric_input.h"
#include "drift/drift_engine.h"
#include "drift/drift_plot.h"
#include "drift/drift_report.h"
#include "drift/mutation_check.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_drift_window.h"

namespace maravel {

namespace {

constexpr int kFitnessFrameLeft = 7920;
constexpr int kMutationFrameLeft = 10080;
constexpr int kFrameTop = 120;

}  // namespace

DriftWindow::DriftWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_run(context.runs, this) {
  const Ui::DriftWindow& ui = *m_ui;
  ui.UpDown1->SetBuddy(ui.txt_generation);

  const QColor paper = palette().color(QPalette::HighlightedText);
  const Rgb background{paper.red(), paper.green(), paper.blue()};
  SetUpPlot(*ui.pct_drift, background);
  SetDriftPlotScale(*ui.pct_drift, 100);
  ui.pct_aux2->SetBackColor(background);
  ui.pct_aux2->ClearSurface();
  SetHistogramScale(*ui.pct_aux2);

  // "Save File" pops up the form's three save commands.
  mnu_popup = new QMenu(this);
  mnu_popup->setObjectName(QStringLiteral("mnu_popup"));
  mnu_popup->addActions({ui.mnu_saveall, ui.mnu_finalvalues, ui.mnu_gensel});

  // Enter walks the boxes in the order a user fills them, then runs.
  connect(ui.txt_population, &QLineEdit::returnPressed, ui.txt_generation,
          qOverload<>(&QWidget::setFocus));
  connect(ui.txt_generation, &QLineEdit::returnPressed, ui.txt_size,
          qOverload<>(&QWidget::setFocus));
  connect(ui.txt_size, &QLineEdit::returnPressed, ui.txt_frequency,
          qOverload<>(&QWidget::setFocus));
  // While a run lasts, Stop stands where "Clear fields" is, beside "Ok".
  m_run.PlaceStopButton(QRect(ui.cmd_clear->mapTo(this, QPoint(0, 0)), ui.cmd_clear->size()));

  connect(ui.txt_frequency, &QLineEdit::returnPressed, this, [this] {
    m_ui->cmd_ok->setFocus();
    cmd_ok_Click();
  });
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_clear_screen, &QPushButton::clicked, this, [this] { cmd_clear_screen_Click(); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_drift); });
  ui.cmd_savefile->installEventFilter(this);
  connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] {
    QPushButton& button = *m_ui->cmd_savefile;
    const QPoint place =
        m_savefile_clicked ? QCursor::pos() : button.mapToGlobal(QPoint(0, button.height()));
    m_savefile_clicked = false;
    mnu_popup->popup(place);
  });
  connect(ui.mnu_saveall, &QAction::triggered, this, [this] { mnu_saveall_Click(); });
  connect(ui.mnu_finalvalues, &QAction::triggered, this, [this] { mnu_finalvalues_Click(); });
  connect(ui.mnu_gensel, &QAction::triggered, this, [this] { mnu_gensel_Click(); });
  connect(ui.pct_drift, &PlotWidget::MouseMove, this,
          [this](double x, double y) { m_ui->pct_drift->SetToolTip(DriftPointerText(x, y)); });
  SetPlotTable(*ui.pct_drift, [this] { return DriftPathsTable(m_context.state.Drift()); });
  SetPlotTable(*ui.pct_aux2, [this] { return FinalFrequencyTable(m_context.state.Drift()); });
}

DriftWindow::~DriftWindow() = default;

bool DriftWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_ui->cmd_savefile) {
    if (event->type() == QEvent::MouseButtonRelease) {
      // Released off the button, the press clicks nothing.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      m_savefile_clicked = m_ui->cmd_savefile->rect().contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
      m_savefile_clicked = false;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

void DriftWindow::ShowSelectionFrame(bool shown) {
  m_ui->fra_sel->setVisible(shown);
  KeepFramesApart();
}

void DriftWindow::ShowMutationFrameInFitnessPlace() {
  if (m_ui->fra_mut->isHidden()) {
    m_ui->fra_mut->move(Twips(kFitnessFrameLeft), m_ui->fra_mut->y());
    m_ui->fra_mut->show();
  }
  KeepFramesApart();
}

void DriftWindow::ShowMutationFrame() {
  m_ui->fra_mut->show();
  KeepFramesApart();
}

void DriftWindow::KeepFramesApart() {
  if (!m_ui->fra_sel->isHidden() && !m_ui->fra_mut->isHidden() &&
      m_ui->fra_mut->geometry().intersects(m_ui->fra_sel->geometry())) {
    m_ui->fra_mut->move(Twips(kMutationFrameLeft), m_ui->fra_mut->y());
  }
}

void DriftWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  ProgramState& state = m_context.state;

  const std::optional<std::int16_t> populations = RoundToInt16(ReadBox(m_ui->txt_population));
  const std::optional<std::int16_t> generations = RoundToInt16(ReadBox(m_ui->txt_generation));
  const double gene_copies = 2 * ReadBox(m_ui->txt_size);
  const double initial = ReadBox(m_ui->txt_frequency);
  // A refused run leaves the plots as they were, but for the histogram.
  const auto refused = [this](const Refusals& refusals) {
    if (refusals.empty()) return false;
    m_ui->pct_aux2->ClearSurface();
    return ShowRefusals(m_context.interaction, *this, refusals);
  };
  if (refused(CheckDriftInputs(populations, generations, gene_copies, initial))) return;

  DriftRunParameters run;
  run.populations = *populations;
  run.generations = *generations;
  run.gene_copies = gene_copies;
  run.initial_frequency = initial;
  run.with_selection = state.Flags().DriftWithSelection;
  run.with_mutation = state.Flags().DriftWithMutation;
  if (run.with_selection) {
    const double w1 = ReadBox(m_ui->txt_w1), w2 = ReadBox(m_ui->txt_w2), w3 = ReadBox(m_ui->txt_w3);
    if (refused(CheckFitnesses(w1, w2, w3))) return;
    const Fitnesses w = NormaliseFitnesses(w1, w2, w3);
    run.w1 = w.w1;
    run.w2 = w.w2;
    run.w3 = w.w3;
  }
  if (run.with_mutation) {
    run.m = ReadBox(m_ui->txt_m);
    run.v = ReadBox(m_ui->txt_v);
    if (refused(CheckMutationRates(run.m, run.v))) return;
  }

  RunSession::Options options;
  options.uses_random = true;
  options.plots = {m_ui->pct_drift, m_ui->pct_aux2};
  options.progress_bar = m_ui->pgb_drift;
  if (!m_run.Begin(std::move(options))) return;

  m_ui->pct_aux2->ClearSurface();
  run.step = SetDriftPlotScale(*m_ui->pct_drift, run.generations);
  DrawDriftAxes(*m_ui->pct_drift, *m_ui->pct_aux2);
  PrintDriftAxisLabels(*m_ui->pct_drift);
  m_ui->pgb_drift->setRange(0, run.generations);
  m_ui->pgb_drift->setValue(0);

  // The run fills a state of its own, which replaces the program's once its
  // paths are drawn: a stopped run leaves the last one and the counters alone.
  DriftState start;
  start.FixedCount = state.Drift().FixedCount;
  start.LostCount = state.Drift().LostCount;
  RunSession::Phase simulate;
  simulate.job = std::make_unique<DriftSimulation>(state.random(), run, std::move(start));
  simulate.progress = [this](std::int64_t generations_done) {
    m_ui->pgb_drift->setValue(static_cast<int>(generations_done));
  };
  simulate.done = [this](SteppedJob& job) {
    auto result = std::make_shared<DriftState>(static_cast<DriftSimulation&>(job).TakeState());
    DrawRun(result);
  };
  m_run.Run(std::move(simulate));
}

void DriftWindow::DrawRun(const std::shared_ptr<DriftState>& result) {
  constexpr int kPathsPerStep = 16;
  const int populations = result->run.populations;
  auto drawing = std::make_unique<StepSequence>();
  drawing->Add((populations + kPathsPerStep - 1) / kPathsPerStep,
               [this, result](std::int64_t block) {
                 PlotDriftPaths(*result, *m_ui->pct_drift, static_cast<int>(block) * kPathsPerStep,
                                kPathsPerStep);
               });
  RunSession::Phase draw;
  draw.job = std::move(drawing);
  draw.on_worker = false;
  draw.done = [this, result](SteppedJob&) {
    m_context.state.Drift() = std::move(*result);
    ShowCounters();
    m_has_run = true;
    DrawFinalFrequencyHistogram(m_context.state.Drift(), *m_ui->pct_aux2);
  };
  m_run.Run(std::move(draw));
}

void DriftWindow::ShowCounters() {
  const DriftState& drift = m_context.state.Drift();
  m_ui->lbl_fixed->setText(QString::number(drift.FixedCount));
  m_ui->lbl_lost->setText(QString::number(drift.LostCount));
}

void DriftWindow::cmd_clear_Click() {
  m_ui->txt_population->clear();
  m_ui->txt_generation->clear();
  m_ui->txt_size->clear();
  m_ui->txt_frequency->clear();
  m_ui->txt_population->setFocus();
}

void DriftWindow::cmd_clear_screen_Click() {
  m_ui->pct_drift->ClearSurface();
  m_ui->pct_aux2->ClearSurface();
  m_ui->pgb_drift->setValue(0);
  m_context.state.Drift().ClearCounters();
  m_ui->lbl_fixed->clear();
  m_ui->lbl_lost->clear();
}

void DriftWindow::SaveReport(std::unique_ptr<ReportStream> report, DataTable table) {
  Interaction& io = m_context.interaction;
  io.ShowMessage(ToQString(kSavingLastRunMessage), MessageKind::Information, kAppTitle);
  const QString path = SaveTextDialog(io);
  if (path.isEmpty()) return;
  WriteReportInRun(m_run, io, path, std::move(report), std::move(table), m_ui->pgb_drift);
}

bool DriftWindow::NoDataToSave() {
  if (m_has_run) return false;
  m_context.interaction.ShowMessage(ToQString(kNoDataToSave), MessageKind::Warning, kAppTitle);
  return true;
}

void DriftWindow::mnu_saveall_Click() {
  if (NoDataToSave()) return;
  const DriftState& drift = m_context.state.Drift();
  SaveReport(DriftAllValuesStream(drift, LocaleDecimal()), DriftAllValuesTable(drift));
}

void DriftWindow::mnu_finalvalues_Click() {
  if (NoDataToSave()) return;
  const DriftState& drift = m_context.state.Drift();
  SaveReport(DriftFinalValuesStream(drift, LocaleDecimal()), DriftFinalValuesTable(drift));
}

void DriftWindow::mnu_gensel_Click() {
  Interaction& io = m_context.interaction;
  const QString answer =
      io.AskInput(ToQString(kSelectGenerationPrompt), ToQString(kSelectGenerationTitle));
  if (NoDataToSave()) return;
  const std::optional<std::int64_t> generation = ReadSelectedGeneration(ToStd(answer));
  if (!generation) return;
  const DriftState& drift = m_context.state.Drift();
  if (ShowRefusals(io, *this, CheckSelectedGeneration(drift, *generation))) return;
  SaveReport(DriftSelectedGenerationStream(drift, *generation, LocaleDecimal()),
             DriftSelectedGenerationTable(drift, *generation));
}

}  // namespace maravel
