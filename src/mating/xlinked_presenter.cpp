/*
 * Runs the X-linked window on the shared module state and keeps a private copy of the last
 * complete run. "Ok" reads both boxes into the state and draws the frame. It stops there on
 * refused input; otherwise it runs, draws and labels fifteen generations and copies the state.
 * Copy-data and the report read that copy, so a later refused run leaves them unchanged.
 */
#include "mating/xlinked_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "mating/value_labels.h"

namespace maravel {

XLinkedPresenter::XLinkedPresenter(const Face& face, XLinkedState& state)
    : Presenter(face), m_state(state) {
  PlotSurface& main_plot = m_form.Plot("pct_xlinked");
  main_plot.SetBackColor(Rgb{255, 255, 255});
  SetXLinkedScales(main_plot, m_form.Plot("pct_xdelta"));

  // The flags are reset for each window because the state outlives it; the series from an earlier
  // window stay in place.
  m_state.XLinkedHasRun = false;
  m_state.XLinkedInputError = false;

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_save_picture", [this] { m_files.SavePicture("pct_xlinked"); });
  On(Event::kClick, "cmd_save", [this] { cmd_save_Click(); });
  // The last complete run: a refused one draws only its frame.
  m_files.SetPlotData("pct_xlinked", [this] {
    return m_completed.XLinkedHasRun ? XLinkedFrequencyTable(m_completed) : DataTable();
  });
  m_files.SetPlotData("pct_xdelta", [this] {
    return m_completed.XLinkedHasRun ? XLinkedDifferenceTable(m_completed) : DataTable();
  });
}

void XLinkedPresenter::PointerMove(std::string_view plot, double x, double y) {
  if (plot != "pct_xlinked") return;
  m_form.Plot(plot).SetToolTip(XLinkedPointerText(x, y, m_form.Decimal()));
}

void XLinkedPresenter::cmd_ok_Click() {
  // A true result ends the click before the state or the plots change.
  if (RefuseTypedNumbers(m_form, m_user)) return;
  StartXLinkedRun(m_state, ReadBox(m_form, "txt_pf"), ReadBox(m_form, "txt_pm"));
  ShowZeroWhenEmpty(m_form, {"txt_pm", "txt_pf"});
  PlotSurface& main_plot = m_form.Plot("pct_xlinked");
  PlotSurface& delta_plot = m_form.Plot("pct_xdelta");
  DrawXLinkedFrame(m_state, main_plot, delta_plot);
  // The frame and the generation-0 points are drawn even for refused input; only the run is
  // skipped.
  if (TellRefusals(m_form, m_user, CheckXLinkedInputs(m_state))) return;
  RunXLinkedGenerations(m_state);
  DrawXLinkedGenerations(m_state, main_plot, delta_plot);
  m_form.SetVisible("fra_values", true);
  ShowValueLabels(m_form, ShowXLinkedFrequencies(m_state, m_form.Decimal()));
  m_state.XLinkedHasRun = true;
  // Copied only after a full run, so m_completed never holds a refused generation 0.
  m_completed = m_state;
}

void XLinkedPresenter::cmd_clear_Click() {
  m_form.Plot("pct_xlinked").ClearSurface();
  m_form.Plot("pct_xdelta").ClearSurface();
  m_form.SetVisible("fra_values", false);
}

void XLinkedPresenter::cmd_save_Click() {
  m_files.SaveReport(
      m_state.XLinkedHasRun, [this] { return XLinkedReport(m_completed, m_form.Decimal()); },
      [this] { return XLinkedTable(m_completed); });
}

}  // namespace maravel
