/*
 * Drives the De Finetti parabola window. The constructor whitens the three plots, sets their
 * scales and draws the static triangle and key once, before any event arrives. "cmd_show" uncovers
 * and focuses the animation plot, and that focus draws the genotype triangle on it. Each pointer
 * press on that plot draws the construction for the pressed point.
 */
#include "mating/parabola_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/genotype_triangle.h"
#include "mating/parabola.h"

namespace maravel {

ParabolaPresenter::ParabolaPresenter(const Face& face) : Presenter(face) {
  PlotSurface& triangle = m_form.Plot("pct_triangle");
  PlotSurface& anim = m_form.Plot("pct_anim");
  PlotSurface& key = m_form.Plot("pct_aux1");
  for (PlotSurface* plot : {&triangle, &anim, &key}) plot->SetBackColor(Rgb{255, 255, 255});
  SetParabolaScales(triangle, anim, key);
  DrawParabolaDiagram(triangle, key);
  m_files.SetPlotData("pct_triangle", [] { return HardyWeinbergTable(); });

  On(Event::kClick, "cmd_show", [this] { cmd_show_Click(); });
  On(Event::kFocus, "pct_anim", [this] { pct_anim_GotFocus(); });
  On(Event::kClick, "cmd_savepic", [this] { m_files.SavePicture("pct_anim"); });
}

void ParabolaPresenter::PointerDown(std::string_view plot, double x, double y) {
  if (plot == "pct_anim") pct_anim_MouseDown(x, y);
}

void ParabolaPresenter::cmd_show_Click() {
  m_form.SetVisible("pct_anim", true);
  m_form.Focus("pct_anim");
}

void ParabolaPresenter::pct_anim_GotFocus() { DrawGenotypeTriangle(m_form.Plot("pct_anim")); }

void ParabolaPresenter::pct_anim_MouseDown(double x, double y) {
  PlotSurface& anim = m_form.Plot("pct_anim");
  DrawParabolaConstruction(anim, x, y, anim.DecimalSeparator());
  // Rebinding captures this press's x and y, so the copied data follows the latest press.
  m_files.SetPlotData("pct_anim", [x, y] { return ParabolaPressTable(x, y); });
}

}  // namespace maravel
