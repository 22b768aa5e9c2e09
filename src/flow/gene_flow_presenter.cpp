/*
 * Wires the general gene-flow window to the shared gene-flow series. The Ok handler validates the
 * four typed inputs and, when the generation count changed, asks before clearing the plot. It then
 * calls RunFlow, which prepares, draws, iterates and labels in a fixed order. Save File writes the
 * report and table from the same series.
 */
#include "flow/gene_flow_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/user.h"

namespace maravel {

GeneFlowPresenter::GeneFlowPresenter(const Face& face, GeneFlowSeries& flow)
    : MigrationPresenter(face,
                         {"pct_flow",
                          "txt_gen_flow",
                          {{{"lbl_p1_p", "lbl_p1_p2", "lbl_p1_2pq", "lbl_p1_q2"},
                            {"lbl_p2_p", "lbl_p2_p2", "lbl_p2_2pq", "lbl_p2_q2"}}}},
                         MigrationFrameKind::kGeneFlow),
      m_flow(flow) {
  // What the plot shows: the last run with valid inputs, drawn in this window.
  m_files.SetPlotData(m_controls.plot, [this] {
    // The plot data stays an empty table until Ok has been clicked here and gets past the
    // typed-number check.
    return m_ran_in_this_window ? GeneFlowTable(m_flow) : DataTable();
  });
}

void GeneFlowPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  // The first run of this window compares against its own box, so that no
  // generations message precedes the first plot.
  if (!m_ran_in_this_window)
    PreviousFlowGenerations = static_cast<std::int16_t>(SpinnerGenerations());
  // Both flags are set before the inputs are checked, so a refused run still counts as a run for
  // the plot data and for the save check.
  m_ran_in_this_window = true;
  m_flow.FlowHasRun = true;

  const std::array<double, 4> typed{ReadBox(m_form, "txt_p1"), ReadBox(m_form, "txt_p2"),
                                    ReadBox(m_form, "txt_m1"), ReadBox(m_form, "txt_m2")};
  // Validity is kept on the shared series; any refusal stops here and leaves the plot untouched.
  m_flow.FlowInputsValid = !TellRefusals(m_form, m_user, CheckGeneFlowInputs(typed), "Flow");
  if (!m_flow.FlowInputsValid) return;

  const int generations = SpinnerGenerations();
  if (generations == PreviousFlowGenerations) {
    RunFlow(generations, typed);
    return;
  }
  m_user.Tell(
      "Number of generations is different from previous run. Screen will be cleared before new "
      "plot.",
      Tone::kPlain, kProgramTitle, [this, generations, typed] {
        Plot().ClearSurface();
        RunFlow(generations, typed);
      });
}

void GeneFlowPresenter::RunFlow(int generations, const std::array<double, 4>& typed) {
  // The order matters: the axes read generation 0 set by PrepareGeneFlow, while the paths and
  // labels read what RunGeneFlow filled.
  PrepareGeneFlow(m_flow, generations, typed[0], typed[1], typed[2], typed[3]);
  DrawGeneFlowAxes(Plot(), m_flow);
  RunGeneFlow(m_flow);
  DrawGeneFlowPaths(Plot(), m_flow);
  ShowFrequencyTexts(ShowGeneFlowGenotypes(m_flow, m_form.Decimal()));
  DrawGeneFlowCaptions(Plot());
  // The count is recorded after drawing, so the next Ok compares against the count just plotted.
  PreviousFlowGenerations = static_cast<std::int16_t>(generations);
}

void GeneFlowPresenter::cmd_save_file_Click() {
  const char decimal = m_form.Decimal();
  m_files.SaveReport(
      m_flow.FlowHasRun && !m_flow.Population1Frequency.empty(),
      [this, decimal] { return GeneFlowReport(m_flow, decimal); },
      [this] { return GeneFlowTable(m_flow); });
}

}  // namespace maravel
