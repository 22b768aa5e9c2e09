/*
 * Shows the two-locus bar chart on pct_histo. The constructor sets the chart's white background
 * and scale once and wires "Save picture". Each Draw paints the observed and expected bars through
 * DrawGameteHistogram and registers the matching table for "Copy data".
 */
#include "linkage/linkage_histogram_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/plot_surface.h"

namespace maravel {

LinkageHistogramPresenter::LinkageHistogramPresenter(const Face& face) : Presenter(face) {
  PlotSurface& pct_histo = m_form.Plot("pct_histo");
  pct_histo.SetBackColor(Rgb{255, 255, 255});
  SetGameteHistogramScale(pct_histo);
  On(Event::kClick, "cmd_savepic", [this] { cmd_savepic_Click(); });
}

void LinkageHistogramPresenter::cmd_savepic_Click() { m_files.SavePicture("pct_histo"); }

void LinkageHistogramPresenter::Draw(const GameteArray& observed, const GameteArray& expected) {
  DrawGameteHistogram(m_form.Plot("pct_histo"), observed, expected);
  // The lambda keeps its own copies of both arrays, so the copied table always matches the latest
  // bars.
  m_files.SetPlotData("pct_histo",
                      [observed, expected] { return GameteHistogramTable(observed, expected); });
}

}  // namespace maravel
