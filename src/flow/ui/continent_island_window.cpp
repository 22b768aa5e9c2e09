#include "flow/ui/continent_island_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"
#include "ui_continent_island_window.h"

namespace maravel {

ContinentIslandWindow::ContinentIslandWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::ContinentIslandWindow>()) {
  m_ui->setupUi(this);
  const Ui::ContinentIslandWindow& ui = *m_ui;
  ui.UpDown1->SetBuddy(ui.txt_gen);
  m_results = {{{ui.lbl_cp, ui.lbl_c_p2, ui.lbl_c_2pq, ui.lbl_c_q2},
                {ui.lbl_ip, ui.lbl_i_p2, ui.lbl_i_2pq, ui.lbl_i_q2}}};
  SetUpMigrationPlot(context.interaction, *ui.pct_contisland, *ui.cmd_save_picture,
                     *ui.cmd_clear_screen, MigrationFrameKind::kIsland);
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
}

ContinentIslandWindow::~ContinentIslandWindow() = default;

void ContinentIslandWindow::cmd_ok_Click() {
  const Ui::ContinentIslandWindow& ui = *m_ui;
  const ContinentIslandInputs typed{ReadBox(ui.txt_continent), ReadBox(ui.txt_island),
                                    ReadBox(ui.txt_m)};
  const UnitInputCheck check = CheckContinentIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  if (check.accepted > 0) m_stored.pC = typed.pC;
  if (check.accepted > 1) m_stored.pI = typed.pI;
  if (check.accepted > 2) m_stored.m = typed.m;
  if (ShowRefusals(m_context.interaction, *this, check.refusals)) return;
  ContinentIslandSeries& series = m_context.state.flow().continentIsland;
  series.GenerationCount = SpinnerGenerations(ui.txt_gen);
  DrawContinentIslandAxes(*ui.pct_contisland, series);
  RunContinentIsland(series, m_stored.pC, m_stored.pI, m_stored.m);
  DrawContinentIslandPaths(*ui.pct_contisland, series);
  ShowFrequencyTexts(m_results, ShowContinentIslandGenotypes(series, LocaleDecimal()));
  m_has_run = true;
}

void ContinentIslandWindow::cmd_save_file_Click() {
  SaveReportCommand(m_context.interaction, m_has_run, [this] {
    return ContinentIslandReport(m_stored, m_context.state.flow().continentIsland, LocaleDecimal());
  });
}

}  // namespace maravel
