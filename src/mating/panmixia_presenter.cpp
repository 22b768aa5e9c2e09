/*
 * Runs the panmixia window. The constructor sets the triangle's scale and wires activation, Enter
 * in the two boxes and the buttons, while drawing the triangle is left to Form_Activate. An
 * accepted Ok marks the typed composition and its Hardy-Weinberg point, then points the plot's
 * copied data at that composition.
 */
#include "mating/panmixia_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/genotype_check.h"
#include "common/user.h"
#include "mating/panmixia.h"
#include "mating/value_labels.h"

namespace maravel {

PanmixiaPresenter::PanmixiaPresenter(const Face& face) : Presenter(face) {
  PlotSurface& triangle = m_form.Plot("pct_triangle");
  triangle.SetBackColor(Rgb{255, 255, 255});
  // The triangle is not drawn here; it first appears when the window becomes active.
  SetPanmixiaScale(triangle);

  On(Event::kActivate, kFormName, [this] { Form_Activate(); });
  On(Event::kEnter, "txt_d", [this] { m_form.Focus("txt_h"); });
  On(Event::kEnter, "txt_h", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_save_picture", [this] { cmd_save_picture_Click(); });
}

void PanmixiaPresenter::PointerMove(std::string_view plot, double x, double) {
  if (plot != "pct_triangle") return;
  m_form.Plot(plot).SetToolTip(PanmixiaPointerText(x, m_form.Decimal()));
}

void PanmixiaPresenter::Form_Activate() {
  DrawPanmixiaTriangle(m_form.Plot("pct_triangle"));
  m_form.Focus("txt_d");
}

void PanmixiaPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const double d = ReadBox(m_form, "txt_d");
  const double h = ReadBox(m_form, "txt_h");
  // p is computed from the raw reads before the genotype check, and is used only once the check
  // passes.
  const double p = h / 2 + d;
  ShowZeroWhenEmpty(m_form, {"txt_d", "txt_h"});
  if (TellRefusals(m_form, m_user, GenotypeRefusals(d, h))) return;

  PlotSurface& triangle = m_form.Plot("pct_triangle");
  PlotInitialGenotypes(triangle, p, h);
  PlotPanmicticGenotypes(triangle, p, h);
  // The lambda captures d and h by value, so Copy data gives the last accepted composition even
  // after Clear Screen.
  m_files.SetPlotData("pct_triangle", [d, h] { return PanmixiaTable(d, h); });
  m_form.SetVisible("fra_values", true);
  ShowValueLabels(m_form, ShowPanmixiaFrequencies(d, h, m_form.Decimal()));
}

void PanmixiaPresenter::cmd_clear_Click() {
  PlotSurface& triangle = m_form.Plot("pct_triangle");
  triangle.ClearSurface();
  m_form.SetVisible("fra_values", false);
  DrawPanmixiaTriangle(triangle);
  m_form.Focus("txt_d");
}

void PanmixiaPresenter::cmd_save_picture_Click() {
  m_files.SavePicture("pct_triangle", kProgramTitle, kSavePictureTitle);
}

}  // namespace maravel
