/*
 * Connects frm_freqmut's controls to the neutral-mutation core. "Ok" validates the typed numbers,
 * borrows the shared generator, settles the inputs against the last accepted Ne and T, and clears
 * pct_freqmut only when G differs from the recorded count. It then simulates synchronously while
 * the form shows busy. m_run also supplies the plot's exported data.
 */
#include "drift/freqmut_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"
#include "drift/drift_plot.h"

namespace maravel {

FreqMutPresenter::FreqMutPresenter(const Face& face) : Presenter(face) {
  SetFreqMutScale(m_form.Plot("pct_freqmut"));
  // UpDown1 stands beside the generations box but is bound to no box: its
  // arrows change nothing.
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_save_pic", [this] { m_files.SavePicture("pct_freqmut"); });
  // The data is read from m_run when it is asked for, so it always reflects the last completed
  // run.
  m_files.SetPlotData("pct_freqmut", [this] { return MutationPathsTable(m_run); });
}

void FreqMutPresenter::PointerMove(std::string_view plot, double x, double y) {
  m_form.Plot(plot).SetToolTip(DriftPointerText(x, y));
}

void FreqMutPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  // The generator belongs to another window's run until it ends.
  Random* random = m_runs.BorrowRandom();
  // The generator is null while another window's run holds it, and the click then does nothing.
  if (random == nullptr) return;
  const FreqMutCheck check =
      SettleFreqMutInputs(ReadBox(m_form, "txt_ne"), ReadBox(m_form, "txt_int"),
                          ReadBox(m_form, "txt_gen"), m_effective_size, m_mutation_interval);
  if (TellRefusals(m_form, m_user, check.refusals)) return;
  const FreqMutSettings& settings = check.settings;
  // These are kept so that a later non-positive entry falls back to them.
  m_effective_size = settings.effective_size;
  m_mutation_interval = settings.interval;
  PlotSurface& plot = m_form.Plot("pct_freqmut");
  // A recorded count of 0 means no run yet. For runs with G 100 and then 200, the second run tells
  // the user, records 200 and clears the plot.
  if (m_previous_generation_count > 0 && m_previous_generation_count != settings.generations) {
    m_user.Tell(kFreqMutGraphClearedMessage, Tone::kPlain, kProgramTitle);
    m_previous_generation_count = settings.generations;
    plot.ClearSurface();
  }
  if (m_previous_generation_count == 0) m_previous_generation_count = settings.generations;

  m_form.SetBusy(true);
  m_run = SimulateNeutralMutations(settings, *random);
  cartesian_freqmut(plot);
  cartesian_plot_freqmut(m_run, plot);
  m_form.SetBusy(false);
}

void FreqMutPresenter::cmd_clear_Click() {
  PlotSurface& plot = m_form.Plot("pct_freqmut");
  plot.ClearSurface();
  // The axes are redrawn at once so that later paths land on a scaled surface.
  cartesian_freqmut(plot);
}

}  // namespace maravel
