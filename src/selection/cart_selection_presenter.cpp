/*
 * Draws the last selection run's frequencies against generations on the "pct_cartesian" plot, and
 * shows the value under the pointer as a tool tip. The constructor sets the white background and
 * the scale once. Each DrawSelectionCartesian draws over what is already there and replaces the
 * plot's copy-data table with one built from the run just drawn.
 */
#include "selection/cart_selection_presenter.h"

#include <memory>

#include "common/files.h"
#include "common/form.h"
#include "common/plot_surface.h"
#include "selection/selection_state.h"
#include "selection/selection_views.h"

namespace maravel {

namespace {

constexpr const char* kPlot = "pct_cartesian";

}  // namespace

CartesianSelectionPresenter::CartesianSelectionPresenter(const Face& face,
                                                         const SelectionState& state)
    : Presenter(face), m_state(state) {
  PlotSurface& plot = m_form.Plot(kPlot);
  plot.SetBackColor(Rgb{255, 255, 255});
  SetCartesianScale(plot);
}

void CartesianSelectionPresenter::DrawSelectionCartesian() {
  const SelectionRun& run = m_state.run;
  maravel::DrawSelectionCartesian(run, m_form.Plot(kPlot));
  // The run drawn, which a later run of the selection window does not redraw.
  m_files.SetPlotData(kPlot, [drawn = std::make_shared<const SelectionRun>(run)] {
    return SelectionCartesianTable(*drawn);
  });
}

void CartesianSelectionPresenter::PointerMove(std::string_view plot, double x, double y) {
  // The tool tip uses the form's decimal character.
  m_form.Plot(plot).SetToolTip(CartesianToolTip(x, y, m_form.Decimal()));
}

}  // namespace maravel
