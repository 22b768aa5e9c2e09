/*
 * Runs the inbreeding window. The constructor sets the triangle's scale, draws it, and wires Enter
 * in each box, the buttons and the plot's copied data. cmd_ok_Click reads and checks p and F, then
 * stores the accepted pair and draws over the earlier marks. The stored pair, guarded by
 * m_has_run, is what the saved report and the copied table use.
 */
#include "mating/inbreeding_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "mating/inbreeding.h"
#include "mating/panmixia.h"
#include "mating/value_labels.h"

namespace maravel {

InbreedingPresenter::InbreedingPresenter(const Face& face) : Presenter(face) {
  PlotSurface& triangle = m_form.Plot("pct_triangle");
  triangle.SetBackColor(Rgb{255, 255, 255});
  SetPanmixiaScale(triangle);
  DrawPanmixiaTriangle(triangle);

  On(Event::kEnter, "txt_p", [this] { m_form.Focus("txt_f"); });
  On(Event::kEnter, "txt_f", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_save_picture", [this] { m_files.SavePicture("pct_triangle"); });
  On(Event::kClick, "cmd_save", [this] { cmd_save_Click(); });
  // Before the first accepted Ok, the copied data is an empty table, not a table built from the
  // zero defaults of m_p and m_f.
  m_files.SetPlotData("pct_triangle",
                      [this] { return m_has_run ? InbreedingTable(m_p, m_f) : DataTable(); });
}

void InbreedingPresenter::PointerMove(std::string_view plot, double x, double) {
  if (plot != "pct_triangle") return;
  m_form.Plot(plot).SetToolTip(PanmixiaPointerText(x, m_form.Decimal()));
}

void InbreedingPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const double p = ReadBox(m_form, "txt_p");
  const double f = ReadBox(m_form, "txt_f");
  // This runs before the range check, so it applies even when the pair is then refused.
  ShowZeroWhenEmpty(m_form, {"txt_p", "txt_f"});
  if (TellRefusals(m_form, m_user, CheckInbreedingInputs(p, f))) return;
  m_p = p;
  m_f = f;
  m_has_run = true;
  PlotInbreedingGenotypes(m_form.Plot("pct_triangle"), p, f);
  m_form.SetVisible("Frame1", true);
  ShowValueLabels(m_form, ShowInbreedingFrequencies(p, f, m_form.Decimal()));
}

// Clearing leaves m_has_run and the stored pair alone, so Save File and Copy data still give the
// last accepted composition.
void InbreedingPresenter::cmd_clear_Click() {
  PlotSurface& triangle = m_form.Plot("pct_triangle");
  triangle.ClearSurface();
  m_form.SetVisible("Frame1", false);
  DrawPanmixiaTriangle(triangle);
  m_form.Focus("txt_p");
}

void InbreedingPresenter::cmd_save_Click() {
  m_files.SaveReport(
      m_has_run, [this] { return InbreedingReport(m_p, m_f, m_form.Decimal()); },
      [this] { return InbreedingTable(m_p, m_f); });
}

}  // namespace maravel
