/*
 * Draws the shared assortative history into the pct_cartesian plot and shows the frequency under
 * the pointer. The constructor fixes the background and scale once, and each Redraw draws from the
 * referenced state as it then stands.
 */
#include "assortative/assort_cartesian_presenter.h"

#include <memory>

#include "assortative/assort_cartesian.h"
#include "assortative/assort_drawing.h"
#include "common/files.h"
#include "common/form.h"
#include "common/plot_surface.h"

namespace maravel {

namespace {

constexpr const char* kPlot = "pct_cartesian";

}  // namespace

AssortCartesianPresenter::AssortCartesianPresenter(const Face& face, const AssortativeState& state)
    : Presenter(face), m_state(state) {
  PlotSurface& chart = m_form.Plot(kPlot);
  chart.SetBackColor(Rgb{255, 255, 255});
  chart.SetUserScale(kCartesianScaleLeft, kCartesianScaleTop, kCartesianScaleWidth,
                     kCartesianScaleHeight);
}

void AssortCartesianPresenter::Redraw() {
  PlotSurface& chart = m_form.Plot(kPlot);
  chart.ClearSurface();
  PlotAssortCartesian(chart, m_state);
  // The history drawn, which later runs do not redraw.
  m_files.SetPlotData(kPlot, [drawn = std::make_shared<const AssortativeState>(m_state)] {
    return AssortTable(*drawn);
  });
}

void AssortCartesianPresenter::PointerMove(std::string_view plot, double x, double y) {
  m_form.Plot(plot).SetToolTip(AssortCartesianPointerText(x, y, m_form.Decimal()));
}

}  // namespace maravel
