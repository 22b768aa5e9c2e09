#include "flow/ui/gene_flow_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_gene_flow_window.h"

namespace maravel {

GeneFlowWindow::GeneFlowWindow(const ToolContext& context, QWidget* parent)
    : MigrationWindow(context, parent) {
  const Ui::GeneFlowWindow& ui = *m_ui;
  Bind({ui.UpDown1,
        ui.txt_gen_flow,
        ui.pct_flow,
        ui.cmd_ok,
        ui.cmd_save_picture,
        ui.cmd_save_file,
        ui.cmd_clear_screen,
        {{{ui.lbl_p1_p, ui.lbl_p1_p2, ui.lbl_p1_2pq, ui.lbl_p1_q2},
          {ui.lbl_p2_p, ui.lbl_p2_p2, ui.lbl_p2_2pq, ui.lbl_p2_q2}}}},
       MigrationFrameKind::kGeneFlow);
  // What the plot shows: the last run with valid inputs, drawn in this window.
  SetPlotTable(*ui.pct_flow, [this] {
    return m_ran_in_this_window ? GeneFlowTable(m_context.state.Flow().geneFlow) : DataTable();
  });
}

GeneFlowWindow::~GeneFlowWindow() = default;

void GeneFlowWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::GeneFlowWindow& ui = *m_ui;
  GeneFlowSeries& flow = m_context.state.Flow().geneFlow;
  // The first run of this window compares against its own box, so that no
  // generations message precedes the first plot.
  if (!m_ran_in_this_window)
    PreviousFlowGenerations = static_cast<std::int16_t>(SpinnerGenerations());
  m_ran_in_this_window = true;
  flow.FlowHasRun = true;

  const std::array<double, 4> typed{ReadBox(ui.txt_p1), ReadBox(ui.txt_p2), ReadBox(ui.txt_m1),
                                    ReadBox(ui.txt_m2)};
  flow.FlowInputsValid = !ShowRefusals(m_context.interaction, *this, CheckGeneFlowInputs(typed),
                                       QStringLiteral("Flow"));
  if (!flow.FlowInputsValid) return;

  const int generations = SpinnerGenerations();
  if (generations != PreviousFlowGenerations) {
    m_context.interaction.ShowMessage(
        QStringLiteral("Number of generations is different from previous run. Screen will be "
                       "cleared before new plot."),
        MessageKind::Plain, kAppTitle);
    ui.pct_flow->ClearSurface();
  }
  PrepareGeneFlow(flow, generations, typed[0], typed[1], typed[2], typed[3]);
  DrawGeneFlowAxes(*ui.pct_flow, flow);
  RunGeneFlow(flow);
  DrawGeneFlowPaths(*ui.pct_flow, flow);
  ShowFrequencyTexts(ShowGeneFlowGenotypes(flow, LocaleDecimal()));
  DrawGeneFlowCaptions(*ui.pct_flow);
  PreviousFlowGenerations = static_cast<std::int16_t>(generations);
}

void GeneFlowWindow::cmd_save_file_Click() {
  const GeneFlowSeries& flow = m_context.state.Flow().geneFlow;
  if (!flow.FlowHasRun || flow.Population1Frequency.empty()) {
    m_context.interaction.ShowMessage(ToQString(kNoDataToSave), MessageKind::Warning, kAppTitle);
    return;
  }
  SaveReportCommand(
      m_context.interaction, true, [&flow] { return GeneFlowReport(flow, LocaleDecimal()); },
      [&flow] { return GeneFlowTable(flow); });
}

}  // namespace maravel
