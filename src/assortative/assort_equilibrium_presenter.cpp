/*
 * Runs and draws one model's equilibrium view in a white triangle window scaled to the shared
 * triangle bounds at construction. Each request draws over what is already shown and makes the
 * latest view the window's data source.
 */
#include "assortative/assort_equilibrium_presenter.h"

#include <memory>

#include "assortative/assort_equilibrium.h"
#include "common/files.h"
#include "common/form.h"
#include "common/genotype_triangle.h"
#include "common/plot_surface.h"

namespace maravel {

namespace {

constexpr const char* kPlot = "pct_triangle";

}  // namespace

AssortEquilibriumPresenter::AssortEquilibriumPresenter(const Face& face, AssortativeState& state,
                                                       bool& link_points, int number)
    : Presenter(face), m_state(state), m_link_points(link_points), m_number(number) {
  PlotSurface& triangle = m_form.Plot(kPlot);
  triangle.SetBackColor(Rgb{255, 255, 255});
  triangle.SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                        kTriangleScaleSize);
}

void AssortEquilibriumPresenter::DrawEquilibriumView(RestrictionKind kind, int type) {
  PlotSurface& surface = m_form.Plot(kPlot);
  m_link_points = true;
  const EquilibriumView view = RunEquilibriumView(m_state, kind, type);
  maravel::DrawEquilibriumView(surface, view, m_link_points);
  // The lambda owns a shared copy of the view, so "Copy data" still works after this method
  // returns and keeps describing the most recent request even while older drawings stay on screen.
  m_files.SetPlotData(kPlot, [drawn = std::make_shared<const EquilibriumView>(view)] {
    return EquilibriumViewTable(*drawn);
  });
  m_link_points = false;
  DrawEquilibriumTriangle(surface);
}

}  // namespace maravel
