/*
 * Draws delta q against q for the last selection run's fitnesses on "pct_delta", and shows the
 * value under the pointer as a tool tip. Nothing is drawn before any run, or when CheckDeltaQ
 * gives refusals, which TellRefusals shows on the form.
 */
#include "selection/deltaq_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "selection/selection_state.h"
#include "selection/selection_views.h"

namespace maravel {

namespace {

constexpr const char* kPlot = "pct_delta";

}  // namespace

DeltaQPresenter::DeltaQPresenter(const Face& face, const SelectionState& state)
    : Presenter(face), m_state(state) {
  PlotSurface& plot = m_form.Plot(kPlot);
  plot.SetBackColor(Rgb{255, 255, 255});
  SetDeltaQScale(plot);
}

void DeltaQPresenter::DrawDeltaQ() {
  const SelectionRun& run = m_state.run;
  // Before any run there is nothing to draw: the frame stays empty.
  if (run.LastGeneration() < 0) return;
  // On a refusal the plot keeps its earlier picture and its earlier copy data.
  if (TellRefusals(m_form, m_user, CheckDeltaQ(run.SelectionFitness))) return;
  maravel::DrawDeltaQ(run.SelectionFitness, m_form.Plot(kPlot), m_form.Decimal());
  // The init-capture copies the fitnesses, so a later run does not change what is copied.
  m_files.SetPlotData(kPlot, [w = run.SelectionFitness] { return DeltaQTable(w); });
}

void DeltaQPresenter::PointerMove(std::string_view plot, double x, double y) {
  PlotSurface& surface = m_form.Plot(plot);
  surface.SetToolTip(DeltaQToolTip(x, y, surface.ScaleHeight(), m_form.Decimal()));
}

}  // namespace maravel
