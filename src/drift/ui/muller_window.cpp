#include "drift/ui/muller_window.h"

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_muller_window.h"

namespace maravel {

MullerWindow::MullerWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_run(context.runs, this) {
  const Ui::MullerWindow& ui = *m_ui;
  ui.UpDown1->SetBuddy(ui.txt_generation);
  // "Clear fields" has no command. While a run lasts, Stop stands where it
  // is, under "Ok".
  m_run.PlaceStopButton(QRect(ui.cmd_clear->mapTo(this, QPoint(0, 0)), ui.cmd_clear->size()));
  // Once a run ends, the focus leaves Stop for what follows "Clear fields".
  setTabOrder(ui.cmd_clear, m_run.StopButton());
  ui.cmb_pick->setCurrentIndex(-1);
  ui.cmb_pick->setMaxVisibleItems(20);

  const QColor paper = palette().color(QPalette::HighlightedText);
  SetUpPlot(*ui.pct_muller, {paper.red(), paper.green(), paper.blue()});
  SetRatchetScale(*ui.pct_muller);

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmb_pick, &QComboBox::activated, this, [this](int index) { cmb_pick_Click(index); });
  // The bars drawn are those of the generation the pick list names.
  SetPlotTable(*ui.pct_muller, [this] {
    if (m_drawn_item < 0) return DataTable();
    return LoadClassTable(m_result, m_ui->cmb_pick->itemText(m_drawn_item).toInt());
  });
}

MullerWindow::~MullerWindow() = default;

void MullerWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  Interaction& io = m_context.interaction;
  RatchetParameters parameters;
  if (ShowRefusals(io, *this,
                   CheckRatchetInputs(RoundToInt16(ReadBox(m_ui->txt_haploid)),
                                      RoundToInt16(ReadBox(m_ui->txt_loci)), ReadBox(m_ui->txt_s),
                                      ReadBox(m_ui->txt_m),
                                      RoundToInt16(ReadBox(m_ui->txt_generation)), &parameters))) {
    return;
  }

  RunSession::Options options;
  options.uses_random = true;
  options.plots = {m_ui->pct_muller};
  options.progress_bar = m_ui->pgb_muller;
  if (!m_run.Begin(std::move(options))) return;
  m_ui->pgb_muller->setRange(0, parameters.generations);
  m_ui->pgb_muller->setValue(0);
  RunSession::Phase simulate;
  simulate.job = std::make_unique<RatchetRun>(parameters, m_context.state.random(), m_work_budget);
  simulate.progress = [this](std::int64_t generations_done) {
    m_ui->pgb_muller->setValue(static_cast<int>(generations_done));
  };
  simulate.done = [this, generations = parameters.generations](SteppedJob& job) {
    RatchetResult result = static_cast<RatchetRun&>(job).TakeResult();
    if (result.stopped_after) {
      // The last complete run stays, with its bars and its progress.
      m_run.PutBackProgressBar();
      m_run.Finish();
      ShowRefusals(m_context.interaction, *this,
                   RatchetStopped(*result.stopped_after, generations));
      return;
    }
    m_result = std::move(result);
    m_ui->pct_muller->ClearSurface();
    plot(m_result.generations);
    fillpick(m_result.generations);
    // The items just added end with G, the generation drawn.
    m_drawn_item = m_ui->cmb_pick->count() - 1;
    m_ui->cmb_pick->setCurrentIndex(m_drawn_item);
  };
  m_run.Run(std::move(simulate));
}

void MullerWindow::plot(int generation) { DrawLoadBars(m_result, generation, *m_ui->pct_muller); }

void MullerWindow::fillpick(int generations) {
  for (const std::string& item : RatchetPickItems(generations))
    m_ui->cmb_pick->addItem(ToQString(item));
  m_ui->lbl_pick->show();
  m_ui->cmb_pick->show();
}

void MullerWindow::cmb_pick_Click(int index) {
  if (index < 0) return;
  const int generation = m_ui->cmb_pick->itemText(index).toInt();
  if (ShowRefusals(m_context.interaction, *this, CheckPickedGeneration(m_result, generation))) {
    m_ui->cmb_pick->setCurrentIndex(m_drawn_item);
    return;
  }
  m_ui->pct_muller->ClearSurface();
  plot(generation);
  m_drawn_item = index;
}

}  // namespace maravel
