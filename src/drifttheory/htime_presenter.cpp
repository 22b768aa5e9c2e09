/*
 * Binds frm_htime's controls and carries an Ok click through checking, simulation and drawing. The
 * constructor clears pct_h to white and sets its scale before any run draws on it. On Ok, any of
 * these stops the click before the plot is touched: a refused number, a busy generator, a refused
 * plan, or a refused Begin. Otherwise the simulation runs and its result becomes a drawing job;
 * only the drawing's completion stores the run.
 */
#include "drifttheory/htime_presenter.h"

#include <memory>
#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"

namespace maravel {

HTimePresenter::HTimePresenter(const Face& face) : Presenter(face) {
  PlotSurface& plot = m_form.Plot("pct_h");
  plot.SetBackColor({255, 255, 255});
  plot.ClearSurface();
  SetHTimeScale(plot);

  On(Event::kChange, "chk_drift", [this] { chk_drift_Click(); });
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { m_form.Plot("pct_h").ClearSurface(); });
  On(Event::kClick, "cmd_savepic", [this] { m_files.SavePicture("pct_h"); });
  On(Event::kClick, "cmd_savefile", [this] { cmd_savefile_Click(); });
  // Before the first completed run, the plot table is empty.
  m_files.SetPlotData("pct_h", [this] { return m_has_run ? HTimePlotTable(m_run) : DataTable(); });
}

void HTimePresenter::chk_drift_Click() {
  const bool checked = m_form.Checked("chk_drift");
  m_form.SetEnabled("lbl_drift", checked);
  m_form.SetEnabled("txt_drift", checked);
  if (checked) m_form.Focus("txt_drift");
}

void HTimePresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  // The replicates draw random numbers: not while another window's run holds
  // the generator.
  if (m_runs.BorrowRandom() == nullptr) return;
  HTimeInputs inputs;
  inputs.generations = ReadBox(m_form, "txt_gen");
  inputs.p = ReadBox(m_form, "txt_p");
  inputs.size = ReadBox(m_form, "txt_size");
  // Whether the box is enabled decides if replicates are read; chk_drift_Click keeps that in step
  // with the check box.
  inputs.replicates_enabled = m_form.Enabled("txt_drift");
  inputs.replicates = ReadBox(m_form, "txt_drift");
  const HTimePlan plan = PlanHTimeRun(inputs, m_previous_generations);
  TellRefusals(m_form, m_user, plan.refusals);
  if (!plan.accepted) return;
  Runs::Options options;
  options.uses_random = true;
  options.plots = {"pct_h"};
  if (!m_runs.Begin(std::move(options))) return;
  // The plot is cleared only after Begin succeeds, so a run that cannot begin leaves the old paths
  // in place.
  if (plan.clear_plot) m_form.Plot("pct_h").ClearSurface();
  m_runs.Run<HTimeSimulation>(std::make_unique<HTimeSimulation>(plan, m_runs.LeasedRandom()),
                              [this, generations = plan.generations](HTimeSimulation& simulation) {
                                // The run is shared. The drawing steps hold references into it,
                                // and the completion callback's copy of the pointer owns it until
                                // it is moved into m_run. So m_run and the generation count change
                                // only when the drawing completes.
                                auto run = std::make_shared<HTimeRun>(std::move(simulation.Run()));
                                Runs::Pace here;
                                // The drawing is not paced on the worker.
                                here.on_worker = false;
                                m_runs.Run<SteppedJob>(
                                    HTimeDrawing(*run, m_form.Plot("pct_h")),
                                    [this, run, generations](SteppedJob&) {
                                      m_run = std::move(*run);
                                      m_previous_generations = generations;
                                      m_has_run = true;
                                    },
                                    std::move(here));
                              });
}

void HTimePresenter::cmd_savefile_Click() {
  const char decimal = m_form.Decimal();
  m_files.SaveReportInRun(
      m_has_run, [this, decimal] { return HTimeReportStream(m_run, decimal); },
      [this] { return HTimeTable(m_run); });
}

}  // namespace maravel
