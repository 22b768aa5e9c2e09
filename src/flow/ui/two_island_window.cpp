#include "flow/ui/two_island_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"
#include "ui_two_island_window.h"

namespace maravel {

TwoIslandWindow::TwoIslandWindow(const ToolContext& context, QWidget* parent)
    : MigrationWindow(context, parent) {
  const Ui::TwoIslandWindow& ui = *m_ui;
  Bind({ui.UpDown1,
        ui.txt_gen,
        ui.pct_twoisland,
        ui.cmd_ok,
        ui.cmd_save_picture,
        ui.cmd_save_file,
        ui.cmd_clear_screen,
        {{{ui.lbl_p1, ui.lbl_i1_p2, ui.lbl_i1_2pq, ui.lbl_i1_q2},
          {ui.lbl_p2, ui.lbl_i2_p2, ui.lbl_i2_2pq, ui.lbl_i2_q2}}}},
       MigrationFrameKind::kIsland);
  SetPlotTable(*ui.pct_twoisland, [this] {
    return m_has_run ? TwoIslandTable(m_context.state.Flow().twoIsland) : DataTable();
  });
}

TwoIslandWindow::~TwoIslandWindow() = default;

void TwoIslandWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::TwoIslandWindow& ui = *m_ui;
  const QLineEdit* boxes[] = {ui.txt_island1, ui.txt_island2, ui.txt_m1, ui.txt_m2};
  float* stored[] = {&m_stored.p1, &m_stored.p2, &m_stored.m1, &m_stored.m2};
  std::array<double, 4> typed{};
  for (std::size_t i = 0; i < 4; ++i) typed[i] = ReadBox(boxes[i]);
  const UnitInputCheck check = CheckTwoIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  for (std::size_t i = 0; i < static_cast<std::size_t>(check.accepted); ++i) {
    *stored[i] = static_cast<float>(typed[i]);
  }
  if (ShowRefusals(m_context.interaction, *this, check.refusals)) return;
  const int generations = SpinnerGenerations();
  TwoIslandSeries& series = m_context.state.Flow().twoIsland;
  DrawTwoIslandAxes(*ui.pct_twoisland, generations);
  RunTwoIsland(series, m_stored.p1, m_stored.p2, m_stored.m1, m_stored.m2, generations);
  DrawTwoIslandPaths(*ui.pct_twoisland, series);
  ShowFrequencyTexts(ShowTwoIslandGenotypes(series, LocaleDecimal()));
  m_has_run = true;
}

void TwoIslandWindow::cmd_save_file_Click() {
  const TwoIslandSeries& series = m_context.state.Flow().twoIsland;
  SaveReportCommand(
      m_context.interaction, m_has_run,
      [&] { return TwoIslandReport(m_stored, series, LocaleDecimal()); },
      [&] { return TwoIslandTable(series); });
}

}  // namespace maravel
