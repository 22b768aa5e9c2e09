#include "flow/ui/continent_island_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "flow/ui/migration_window.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

ContinentIslandWindow::ContinentIslandWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  MigrationWindowBuilder build(this, kFormName, "Continent-Island model of migration");
  txt_continent =
      build.AddInput("txt_continent", "Continent population allele frequency (pC)", "0.9");
  txt_island = build.AddInput("txt_island", "Island population allele frequency (pI)", "0.1");
  txt_m = build.AddInput("txt_m", "Immigration replacement rate m", "0.1");
  txt_m->setToolTip("Migration rate from pop1 to pop2");
  txt_gen = build.AddGenerations("txt_gen");
  m_results = MakeFrequencyFrame(this, "Continent", QColor(255, 0, 0), "Island", QColor(0, 0, 255),
                                 {{{"lbl_cp", "lbl_c_p2", "lbl_c_2pq", "lbl_c_q2"},
                                   {"lbl_ip", "lbl_i_p2", "lbl_i_2pq", "lbl_i_q2"}}});
  const MigrationWindowParts parts = build.Finish(
      context.interaction, m_results, {"pct_contisland", 421, MigrationFrameKind::kIsland});
  pct_contisland = parts.plot;
  SetIslandButtonTips(parts);
  connect(parts.cmd_ok, &QPushButton::clicked, this, &ContinentIslandWindow::cmd_ok_Click);
  connect(parts.cmd_save_file, &QPushButton::clicked, this,
          &ContinentIslandWindow::cmd_save_file_Click);
}

void ContinentIslandWindow::cmd_ok_Click() {
  QLineEdit* boxes[] = {txt_continent, txt_island, txt_m};
  const ContinentIslandInputs typed{ReadBox(txt_continent), ReadBox(txt_island), ReadBox(txt_m)};
  const auto refusal = CheckContinentIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  const int passed = refusal ? refusal->field : 3;
  if (passed > 0) m_stored.pC = typed.pC;
  if (passed > 1) m_stored.pI = typed.pI;
  if (passed > 2) m_stored.m = typed.m;
  if (refusal) {
    RefuseIslandInput(m_context.interaction, boxes[refusal->field], refusal->message);
    return;
  }
  ContinentIslandSeries& series = m_context.state.flow().continentIsland;
  series.GenerationCount = SpinnerGenerations(txt_gen);
  DrawContinentIslandAxes(*pct_contisland, series);
  RunContinentIsland(series, m_stored.pC, m_stored.pI, m_stored.m, *pct_contisland);
  ShowFrequencyTexts(m_results, ShowContinentIslandGenotypes(series, LocaleDecimal()));
  m_hasRun = true;
}

void ContinentIslandWindow::cmd_save_file_Click() {
  SaveReportCommand(m_context.interaction, m_hasRun, [this] {
    return ContinentIslandReport(m_stored, m_context.state.flow().continentIsland, LocaleDecimal());
  });
}

}  // namespace maravel
