#include "drifttheory/ui/coalesce_window.h"

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_coalesce_window.h"

namespace maravel {

CoalesceWindow::CoalesceWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::CoalesceWindow& ui = *m_ui;
  ui.UpDown1->SetBuddy(ui.txt_gen);
  for (PlotWidget* plot : {ui.pct_hist, ui.pct_tree}) SetUpPlot(*plot, {255, 255, 255});

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_save, &QPushButton::clicked, this, [this] {
    SaveReportCommand(
        m_context.interaction, !m_history.Empty(),
        [this] { return CoalescenceReport(m_history, LocaleDecimal()); },
        [this] { return CoalescenceTable(m_history); });
  });
  connect(ui.cmd_picture, &QPushButton::clicked, this, [this] {
    SavePicturesCommand(m_context.interaction, {m_ui->pct_tree, m_ui->pct_hist});
  });
  SetPlotTable(*ui.pct_hist, [this] { return TmrcaHistogramTable(m_history.Current()); });
}

CoalesceWindow::~CoalesceWindow() = default;

void CoalesceWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  // The genealogy is random: not while another window's run holds the generator.
  if (!m_context.runs.RandomAvailable()) return;
  m_parameters = ReadCoalescenceParameters(BoxText(m_ui->txt_gen), BoxText(m_ui->txt_lineages),
                                           BoxText(m_ui->txt_increments), BoxText(m_ui->txt_ne));
  CoalescenceSettings settings;
  if (ShowRefusals(m_context.interaction, *this,
                   CheckCoalescenceParameters(m_parameters, &settings))) {
    return;
  }
  m_genealogy =
      SimulateGenealogy(m_context.state.random(), settings.lineages, settings.effective_size);
  const bool new_tally = m_history.Add(settings, m_genealogy);

  m_ui->pct_tree->ClearSurface();
  DrawGenealogy(m_genealogy, settings.generations, settings.increments, *m_ui->pct_tree);
  SetPlotTable(*m_ui->pct_tree, [this, generations = settings.generations] {
    return GenealogyTable(m_genealogy, generations);
  });
  m_ui->pct_hist->ClearSurface();
  DrawTmrcaHistogram(m_history.Current(), *m_ui->pct_hist);
  m_ui->lbl_tmrca->setText(ToQString(TmrcaText(m_genealogy)));
  m_ui->lbl_remaining->setText(ToQString(RemainingText(m_genealogy, settings.generations)));
  m_ui->lbl_tally->setText(ToQString(new_tally ? kCoalescenceNewTally : ""));
  const char decimal = LocaleDecimal();
  m_ui->lbl_expected->setText(
      ToQString(KingmanTmrcaText(settings.lineages, settings.effective_size, decimal)));
  m_ui->lbl_exact->setText(
      ToQString(ExactTmrcaText(settings.lineages, settings.effective_size, decimal)));
  ShowTally();
}

void CoalesceWindow::cmd_clear_Click() {
  m_history = {};
  m_genealogy = {};
  m_ui->pct_tree->ClearSurface();
  m_ui->pct_hist->ClearSurface();
  for (QLabel* label : {m_ui->lbl_tmrca, m_ui->lbl_remaining, m_ui->lbl_tally, m_ui->lbl_expected,
                        m_ui->lbl_exact}) {
    label->clear();
  }
  ShowTally();
}

void CoalesceWindow::ShowTally() {
  const CoalescenceTally& tally = m_history.Current();
  m_ui->lbl_runs->setText(ToQString(NumberText(static_cast<std::int64_t>(tally.runs.size()))));
  m_ui->lbl_mean->setText(ToQString(MeanTmrcaText(tally, LocaleDecimal())));
}

}  // namespace maravel
