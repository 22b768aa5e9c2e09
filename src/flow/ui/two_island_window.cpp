#include "flow/ui/two_island_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "flow/ui/migration_window.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

TwoIslandWindow::TwoIslandWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  MigrationWindowBuilder build(this, kFormName, "Island-island model of migration");
  txt_island1 = build.AddInput("txt_island1", "Island 1 population allele frequency (p1)", "0.9");
  txt_island2 = build.AddInput("txt_island2", "Island 2 population allele frequency (p2)", "0.1");
  txt_m1 =
      build.AddInput("txt_m1", "Immigration replacement rate m1 (Island 1 -> Island 2)", "0.05");
  txt_m2 =
      build.AddInput("txt_m2", "Immigration replacement rate m2 (Island 2 -> Island 1)", "0.05");
  txt_gen = build.AddGenerations("txt_gen");
  m_results = MakeFrequencyFrame(this, "Island 1", QColor(255, 0, 0), "Island 2", QColor(0, 0, 255),
                                 {{{"lbl_p1", "lbl_i1_p2", "lbl_i1_2pq", "lbl_i1_q2"},
                                   {"lbl_p2", "lbl_i2_p2", "lbl_i2_2pq", "lbl_i2_q2"}}});
  const MigrationWindowParts parts = build.Finish(
      context.interaction, m_results, {"pct_twoisland", 421, MigrationFrameKind::kIsland});
  pct_twoisland = parts.plot;
  SetIslandButtonTips(parts);
  connect(parts.cmd_ok, &QPushButton::clicked, this, &TwoIslandWindow::cmd_ok_Click);
  connect(parts.cmd_save_file, &QPushButton::clicked, this, &TwoIslandWindow::cmd_save_file_Click);
}

void TwoIslandWindow::cmd_ok_Click() {
  QLineEdit* boxes[] = {txt_island1, txt_island2, txt_m1, txt_m2};
  float* stored[] = {&m_stored.p1, &m_stored.p2, &m_stored.m1, &m_stored.m2};
  std::array<double, 4> typed{};
  for (std::size_t i = 0; i < 4; ++i) typed[i] = ReadBox(boxes[i]);
  const auto refusal = CheckTwoIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  const int passed = refusal ? refusal->field : 4;
  for (int i = 0; i < passed; ++i)
    *stored[i] = static_cast<float>(typed[static_cast<std::size_t>(i)]);
  if (refusal) {
    RefuseIslandInput(m_context.interaction, boxes[refusal->field], refusal->message);
    return;
  }
  m_storedGenerations = SpinnerGenerations(txt_gen);
  TwoIslandSeries& series = m_context.state.flow().twoIsland;
  DrawTwoIslandAxes(*pct_twoisland, m_storedGenerations);
  RunTwoIsland(series, m_stored.p1, m_stored.p2, m_stored.m1, m_stored.m2, m_storedGenerations,
               *pct_twoisland);
  ShowFrequencyTexts(m_results, ShowTwoIslandGenotypes(series, LocaleDecimal()));
  m_hasRun = true;
}

void TwoIslandWindow::cmd_save_file_Click() {
  SaveReportCommand(m_context.interaction, m_hasRun, [this] {
    return TwoIslandReport(m_stored, m_context.state.flow().twoIsland, LocaleDecimal());
  });
}

}  // namespace maravel
