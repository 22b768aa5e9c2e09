/*
 * Wires the island-island window to the shared series. Ok reads the four boxes, stores the
 * accepted ones in single precision, draws the frame and runs the closed-form model. Save File
 * reports the stored inputs together with that series.
 */
#include "flow/two_island_presenter.h"

#include <array>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"

namespace maravel {

TwoIslandPresenter::TwoIslandPresenter(const Face& face, TwoIslandSeries& series)
    : MigrationPresenter(face,
                         {"pct_twoisland",
                          "txt_gen",
                          {{{"lbl_p1", "lbl_i1_p2", "lbl_i1_2pq", "lbl_i1_q2"},
                            {"lbl_p2", "lbl_i2_p2", "lbl_i2_2pq", "lbl_i2_q2"}}}},
                         MigrationFrameKind::kIsland),
      m_series(series) {
  // Until a run succeeds in this window, the plot data is an empty table.
  m_files.SetPlotData(m_controls.plot,
                      [this] { return m_has_run ? TwoIslandTable(m_series) : DataTable(); });
}

void TwoIslandPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const char* const boxes[] = {"txt_island1", "txt_island2", "txt_m1", "txt_m2"};
  float* stored[] = {&m_stored.p1, &m_stored.p2, &m_stored.m1, &m_stored.m2};
  std::array<double, 4> typed{};
  for (std::size_t i = 0; i < 4; ++i) typed[i] = ReadBox(m_form, boxes[i]);
  // check.accepted counts the inputs before the first refused one. For example, with m1 refused it
  // is 2, so p1 and p2 are stored while m1 and m2 keep their earlier values.
  const UnitInputCheck check = CheckTwoIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  for (std::size_t i = 0; i < static_cast<std::size_t>(check.accepted); ++i) {
    *stored[i] = static_cast<float>(typed[i]);
  }
  // Any refusal ends the handler before drawing and leaves m_has_run as it was.
  if (TellRefusals(m_form, m_user, check.refusals)) return;
  const int generations = SpinnerGenerations();
  DrawTwoIslandAxes(Plot(), generations);
  // The model receives the float-stored inputs widened back to double, not the typed doubles.
  RunTwoIsland(m_series, m_stored.p1, m_stored.p2, m_stored.m1, m_stored.m2, generations);
  DrawTwoIslandPaths(Plot(), m_series);
  ShowFrequencyTexts(ShowTwoIslandGenotypes(m_series, m_form.Decimal()));
  // Set only after a full run, so both Save File and the plot data need one.
  m_has_run = true;
}

void TwoIslandPresenter::cmd_save_file_Click() {
  const char decimal = m_form.Decimal();
  m_files.SaveReport(
      m_has_run, [this, decimal] { return TwoIslandReport(m_stored, m_series, decimal); },
      [this] { return TwoIslandTable(m_series); });
}

}  // namespace maravel
