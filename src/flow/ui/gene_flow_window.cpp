#include "flow/ui/gene_flow_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "flow/ui/migration_window.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

GeneFlowWindow::GeneFlowWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  MigrationWindowBuilder build(this, kFormName, "Gene Flow");
  txt_p1 = build.AddInput("txt_p1", "p Population 1 :", "1");
  txt_p2 = build.AddInput("txt_p2", "p Population 2 :", "0.05");
  txt_m1 = build.AddInput("txt_m1", "Immigration replacement rate m1", "0.03");
  txt_m1->setToolTip("Migration rate from pop1 to pop2");
  txt_m2 = build.AddInput("txt_m2", "Immigration replacement rate m2", "0.04");
  txt_m2->setToolTip("Migration rate from pop2 to pop1");
  txt_gen_flow = build.AddGenerations("txt_gen_flow");
  m_results =
      MakeFrequencyFrame(this, "Population 1", QColor(255, 0, 0), "Population 2", QColor(0, 0, 255),
                         {{{"lbl_p1_p", "lbl_p1_p2", "lbl_p1_2pq", "lbl_p1_q2"},
                           {"lbl_p2_p", "lbl_p2_p2", "lbl_p2_2pq", "lbl_p2_q2"}}});
  const MigrationWindowParts parts = build.Finish(context.interaction, m_results,
                                                  {"pct_flow", 413, MigrationFrameKind::kGeneFlow});
  pct_flow = parts.plot;

  SetHelpTopic(parts.cmd_ok, 5);
  SetHelpTopic(parts.cmd_save_picture, 6);
  SetHelpTopic(parts.cmd_save_file, 7);
  SetHelpTopic(parts.cmd_clear_screen, 8);
  SetHelpTopic(txt_gen_flow, 17);
  SetHelpTopic(txt_p1, 36);
  SetHelpTopic(txt_p2, 37);
  SetHelpTopic(txt_m1, 38);
  SetHelpTopic(txt_m2, 39);

  connect(parts.cmd_ok, &QPushButton::clicked, this, &GeneFlowWindow::cmd_ok_Click);
  connect(parts.cmd_save_file, &QPushButton::clicked, this, &GeneFlowWindow::cmd_save_file_Click);
}

void GeneFlowWindow::cmd_ok_Click() {
  GeneFlowSeries& flow = m_context.state.flow().geneFlow;
  // The first run of this window compares against its own box, so that no
  // generations message precedes the first plot.
  if (!m_ranInThisWindow)
    PreviousFlowGenerations = static_cast<std::int16_t>(SpinnerGenerations(txt_gen_flow));
  m_ranInThisWindow = true;
  flow.FlowInputsValid = true;
  flow.FlowHasRun = true;

  QLineEdit* boxes[] = {txt_p1, txt_p2, txt_m1, txt_m2};
  std::array<double, 4> typed{};
  for (std::size_t i = 0; i < 4; ++i) typed[i] = ReadBox(boxes[i]);
  for (const FlowRefusal& refusal : CheckGeneFlowInputs(typed)) {
    QLineEdit* box = boxes[refusal.field];
    box->clear();
    box->setFocus();
    m_context.interaction.ShowMessage(ToQString(refusal.message), MessageKind::Information,
                                      QStringLiteral("Flow"));
    flow.FlowInputsValid = false;
  }
  if (!flow.FlowInputsValid) return;

  const int generations = SpinnerGenerations(txt_gen_flow);
  if (generations != PreviousFlowGenerations) {
    m_context.interaction.ShowMessage(
        "Number of generations is different from previous run. Screen will be cleared before new "
        "plot.",
        MessageKind::Plain, kAppTitle);
    pct_flow->ClearSurface();
  }
  PrepareGeneFlow(flow, generations, typed[0], typed[1], typed[2], typed[3]);
  DrawGeneFlowAxes(*pct_flow, flow);
  RunGeneFlow(flow, *pct_flow);
  ShowFrequencyTexts(m_results, ShowGeneFlowGenotypes(flow, LocaleDecimal()));
  DrawGeneFlowCaptions(*pct_flow);
  PreviousFlowGenerations = static_cast<std::int16_t>(generations);
}

void GeneFlowWindow::cmd_save_file_Click() {
  const GeneFlowSeries& flow = m_context.state.flow().geneFlow;
  if (!flow.FlowHasRun || flow.Population1Frequency.empty()) {
    m_context.interaction.ShowMessage("No data to save", MessageKind::Warning, kAppTitle);
    return;
  }
  SaveReportCommand(m_context.interaction, true,
                    [&flow] { return GeneFlowReport(flow, LocaleDecimal()); });
}

}  // namespace maravel
