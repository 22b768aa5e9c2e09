/*
 * The equilibrium view fixes the plot's scale once, in the constructor. Each DrawEquilibrium draws
 * the delta q line for the given rates. It then rebinds the copy-data source to a table of those
 * same rates, captured by value.
 */
#include "selection/mutequi_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/plot_surface.h"
#include "selection/mutation.h"

namespace maravel {

namespace {

constexpr const char* kPlot = "pct_delta";

}  // namespace

MutationEquilibriumPresenter::MutationEquilibriumPresenter(const Face& face) : Presenter(face) {
  PlotSurface& plot = m_form.Plot(kPlot);
  plot.SetBackColor(Rgb{255, 255, 255});
  SetMutationEquilibriumScale(plot);
}

void MutationEquilibriumPresenter::DrawEquilibrium(double u, double v) {
  DrawMutationEquilibrium(u, v, m_form.Plot(kPlot), m_form.Decimal());
  m_files.SetPlotData(kPlot, [u, v] { return MutationEquilibriumTable(u, v); });
}

// The y coordinate is ignored because the tooltip depends only on q.
void MutationEquilibriumPresenter::PointerMove(std::string_view plot, double x, double) {
  m_form.Plot(plot).SetToolTip(MutationEquilibriumToolTip(x, m_form.Decimal()));
}

}  // namespace maravel
