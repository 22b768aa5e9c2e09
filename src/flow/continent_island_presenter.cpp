/*
 * Handles Ok and Save File for the continent-island window over MigrationPresenter, writing each
 * run into a series it references but does not own. m_has_run, set by the first complete Ok, gates
 * both the exported plot data and the report.
 */
#include "flow/continent_island_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"

namespace maravel {

ContinentIslandPresenter::ContinentIslandPresenter(const Face& face, ContinentIslandSeries& series)
    : MigrationPresenter(face,
                         {"pct_contisland",
                          "txt_gen",
                          {{{"lbl_cp", "lbl_c_p2", "lbl_c_2pq", "lbl_c_q2"},
                            {"lbl_ip", "lbl_i_p2", "lbl_i_2pq", "lbl_i_q2"}}}},
                         MigrationFrameKind::kIsland),
      m_series(series) {
  // Before a run made here, the export is an empty table, even if the referenced series already
  // holds values.
  m_files.SetPlotData(m_controls.plot,
                      [this] { return m_has_run ? ContinentIslandTable(m_series) : DataTable(); });
}

void ContinentIslandPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const ContinentIslandInputs typed{ReadBox(m_form, "txt_continent"), ReadBox(m_form, "txt_island"),
                                    ReadBox(m_form, "txt_m")};
  const UnitInputCheck check = CheckContinentIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  if (check.accepted > 0) m_stored.pC = typed.pC;
  // pC 0.5 with pI 1.3 gives accepted 1: pC is stored, pI and m keep their earlier values, and the
  // refusal is shown.
  if (check.accepted > 1) m_stored.pI = typed.pI;
  if (check.accepted > 2) m_stored.m = typed.m;
  if (TellRefusals(m_form, m_user, check.refusals)) return;
  // Set before the axes, which are laid out by GenerationCount.
  m_series.GenerationCount = SpinnerGenerations();
  DrawContinentIslandAxes(Plot(), m_series);
  RunContinentIsland(m_series, m_stored.pC, m_stored.pI, m_stored.m);
  DrawContinentIslandPaths(Plot(), m_series);
  ShowFrequencyTexts(ShowContinentIslandGenotypes(m_series, m_form.Decimal()));
  m_has_run = true;
}

void ContinentIslandPresenter::cmd_save_file_Click() {
  const char decimal = m_form.Decimal();
  m_files.SaveReport(
      m_has_run, [this, decimal] { return ContinentIslandReport(m_stored, m_series, decimal); },
      [this] { return ContinentIslandTable(m_series); });
}

}  // namespace maravel
