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
    : MigrationWindow(context, parent) {
  const Ui::ContinentIslandWindow& ui = *m_ui;
  Bind({ui.UpDown1,
        ui.txt_gen,
        ui.pct_contisland,
        ui.cmd_ok,
        ui.cmd_save_picture,
        ui.cmd_save_file,
        ui.cmd_clear_screen,
        {{{ui.lbl_cp, ui.lbl_c_p2, ui.lbl_c_2pq, ui.lbl_c_q2},
          {ui.lbl_ip, ui.lbl_i_p2, ui.lbl_i_2pq, ui.lbl_i_q2}}}},
       MigrationFrameKind::kIsland);
  SetPlotTable(*ui.pct_contisland, [this] {
    return m_has_run ? ContinentIslandTable(m_context.state.Flow().continentIsland) : DataTable();
  });
}

ContinentIslandWindow::~ContinentIslandWindow() = default;

void ContinentIslandWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::ContinentIslandWindow& ui = *m_ui;
  const ContinentIslandInputs typed{ReadBox(ui.txt_continent), ReadBox(ui.txt_island),
                                    ReadBox(ui.txt_m)};
  const UnitInputCheck check = CheckContinentIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  if (check.accepted > 0) m_stored.pC = typed.pC;
  if (check.accepted > 1) m_stored.pI = typed.pI;
  if (check.accepted > 2) m_stored.m = typed.m;
  if (ShowRefusals(m_context.interaction, *this, check.refusals)) return;
  ContinentIslandSeries& series = m_context.state.Flow().continentIsland;
  series.GenerationCount = SpinnerGenerations();
  DrawContinentIslandAxes(*ui.pct_contisland, series);
  RunContinentIsland(series, m_stored.pC, m_stored.pI, m_stored.m);
  DrawContinentIslandPaths(*ui.pct_contisland, series);
  ShowFrequencyTexts(ShowContinentIslandGenotypes(series, LocaleDecimal()));
  m_has_run = true;
}

void ContinentIslandWindow::cmd_save_file_Click() {
  const ContinentIslandSeries& series = m_context.state.Flow().continentIsland;
  SaveReportCommand(
      m_context.interaction, m_has_run,
      [&] { return ContinentIslandReport(m_stored, series, LocaleDecimal()); },
      [&] { return ContinentIslandTable(series); });
}

}  // namespace maravel
