/*
 * Shared logic for the two mutation windows. The constructor binds the series, either the shared
 * one or one the window owns, then sets up the plot and wires the save buttons. RunMutationCommand
 * reads the four boxes and hands them to MutationOk together with a tell callback. It shows the
 * result frame only when the run completed. The save handlers read m_state and the rates that the
 * last run left in m_window, so the report follows whatever MutationOk stored there.
 */
#include "selection/mutation_controls_presenter.h"

#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/user.h"

namespace maravel {

MutationControlsPresenter::MutationControlsPresenter(const Face& face, MutationState* shared,
                                                     std::string plot, std::string title)
    : Presenter(face),
      m_own(shared == nullptr ? std::make_unique<MutationState>() : nullptr),
      m_state(shared == nullptr ? *m_own : *shared),
      m_plot(std::move(plot)),
      m_title(std::move(title)) {
  PlotSurface& surface = m_form.Plot(m_plot);
  surface.SetBackColor(Rgb{255, 255, 255});
  SetMutationScale(surface);
  On(Event::kClick, "cmd_save_pic", [this] { cmd_save_pic_Click(); });
  On(Event::kClick, "cmd_savefile", [this] { cmd_savefile_Click(); });
  // The table is built when data is copied, not now, so it follows the latest run. Before any run
  // it is an empty table.
  m_files.SetPlotData(
      m_plot, [this] { return m_state.MutationHasRun ? MutationTable(m_state) : DataTable(); });
}

void MutationControlsPresenter::PointerMove(std::string_view plot, double x, double y) {
  m_form.Plot(plot).SetToolTip(MutationToolTip(x, y, m_form.Decimal()));
}

void MutationControlsPresenter::RunMutationCommand() {
  if (RefuseTypedNumbers(m_form, m_user, m_title)) return;
  const MutationOkInputs in{BoxText(m_form, "txt_p"), BoxText(m_form, "txt_rate_m"),
                            BoxText(m_form, "txt_rate_v"), BoxText(m_form, "txt_gen")};
  // A refusal is shown at the moment MutationOk reaches it, between clearing and redrawing, rather
  // than after the run.
  const auto tell = [this](const Refusal& refusal) {
    // The pointer is busy only while the model runs, not while a box is open.
    m_form.SetBusy(false);
    TellRefusals(m_form, m_user, {refusal}, m_title);
    m_form.SetBusy(true);
  };
  m_form.SetBusy(true);
  const MutationOkOutcome out =
      MutationOk(m_state, m_window, in, m_form.Plot(m_plot), m_form.Decimal(), tell);
  m_form.SetBusy(false);
  // A refused or stopped run leaves the result frame and both labels as they were.
  if (!out.completed) return;
  m_form.SetVisible("frm_mut_freqs", true);
  m_form.SetText("lbl_p", out.labels[0]);
  m_form.SetText("lbl_q", out.labels[1]);
}

void MutationControlsPresenter::cmd_save_pic_Click() { m_files.SavePicture(m_plot, m_title); }

void MutationControlsPresenter::cmd_savefile_Click() {
  m_files.SaveReport(
      m_state.MutationHasRun,
      [this] {
        return MutationReport(m_title, m_state, m_window.ForwardMutationRate,
                              m_window.BackMutationRate, m_form.Decimal());
      },
      [this] { return MutationTable(m_state); }, kNoDataToSave, m_title);
}

}  // namespace maravel
