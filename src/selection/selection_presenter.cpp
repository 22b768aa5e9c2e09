/*
 * Wires frm_selection_general to the selection core. The constructor prepares pct_triangle and, in
 * the frequency-dependent mode, locks the three fitness boxes. cmd_ok_Click collects the box
 * texts, calls SelectionOk and rebinds the copy-data source to the shared run. It then applies the
 * outcome through show. A completed run is copied into m_last_run, so Save File keeps writing it
 * even after a later Ok fails and overwrites m_state.run.
 */
#include "selection/selection_presenter.h"

#include <array>
#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/user.h"
#include "selection/selection.h"

namespace maravel {

namespace {

constexpr const char* kPlot = "pct_triangle";
constexpr std::array<const char*, 3> kFitnesses = {"txt_w1", "txt_w2", "txt_w3"};
constexpr std::array<const char*, 10> kLabels = {"lbl_pred",  "lbl_preh",  "lbl_prer",  "lbl_prep",
                                                 "lbl_preq",  "lbl_postd", "lbl_posth", "lbl_postr",
                                                 "lbl_postp", "lbl_postq"};

}  // namespace

SelectionPresenter::SelectionPresenter(const Face& face, SelectionState& state,
                                       bool& frequency_dependent, Views views)
    : Presenter(face),
      m_state(state),
      m_frequency_dependent(frequency_dependent),
      m_views(std::move(views)) {
  PlotSurface& plot = m_form.Plot(kPlot);
  plot.SetBackColor(Rgb{255, 255, 255});
  SetSelectionTriangleScale(plot);

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  // Closing clears the shared flag, so the next opening is in the general mode unless the menu
  // sets it again.
  On(Event::kClose, kFormName, [this] { Closed(); });
  On(Event::kClick, "cmd_save_picture", [this] { cmd_save_picture_Click(); });
  On(Event::kClick, "cmd_save_file", [this] { cmd_save_file_Click(); });
  On(Event::kClick, "cmd_cartesian", [this] { cmd_cartesian_Click(); });
  On(Event::kClick, "cmd_delta", [this] { cmd_delta_Click(); });

  // Loaded in the frequency-dependent mode, the fitnesses are the model's own
  // and cannot be typed.
  if (m_frequency_dependent) {
    for (const char* box : kFitnesses) {
      // Shown as 0 until a run writes the computed fitnesses into them.
      m_form.SetText(box, "0");
      m_form.SetReadOnly(box, true);
    }
    m_form.SetVisible("fra_t", true);
  }
}

void SelectionPresenter::ApplyFrequencyDependentMode() {
  m_form.SetCaption(kFormName, "Frequency Dependent Selection");
  m_form.Focus("txt_d");
  m_form.SetVisible("cmd_delta", false);
}

void SelectionPresenter::Closed() { m_frequency_dependent = false; }

void SelectionPresenter::cmd_ok_Click() {
  // When it refuses, the method returns before any state changes.
  if (RefuseTypedNumbers(m_form, m_user)) return;
  SelectionOkInputs in;
  in.frequency_dependent = m_frequency_dependent;
  in.w1 = BoxText(m_form, "txt_w1");
  in.w2 = BoxText(m_form, "txt_w2");
  in.w3 = BoxText(m_form, "txt_w3");
  in.t = BoxText(m_form, "txt_t");
  in.d = BoxText(m_form, "txt_d");
  in.h = BoxText(m_form, "txt_h");
  in.generations = BoxText(m_form, "txt_gentorun");

  m_form.SetBusy(true);
  const SelectionOkOutcome out = SelectionOk(m_state, in, m_form.Plot(kPlot), m_form.Decimal());
  m_form.SetBusy(false);
  // Rebound after every Ok, refused ones included. The lambda holds a pointer to m_state.run, so
  // Copy data shows what the run holds at the moment of copying.
  m_files.SetPlotData(kPlot, [run = &m_state.run] { return SelectionPathTable(*run); });

  if (out.zero_d) m_form.SetText("txt_d", "0");
  if (out.zero_h) m_form.SetText("txt_h", "0");
  // out is captured by value, so show needs nothing from this call's frame if TellRefusals keeps
  // it and runs it later.
  const auto show = [this, out] {
    // An empty first text means the general model or a run that never reached the generation loop,
    // and the boxes then keep what was typed.
    if (!out.fitness_texts[0].empty()) {
      for (std::size_t i = 0; i < kFitnesses.size(); ++i) {
        m_form.SetText(kFitnesses[i], out.fitness_texts[i]);
      }
    }
    if (!out.completed) return;
    for (std::size_t i = 0; i < kLabels.size(); ++i) m_form.SetText(kLabels[i], out.labels[i]);
    m_form.SetVisible("sst_selection", true);
    m_form.SetEnabled("cmd_cartesian", true);
    m_form.SetEnabled("cmd_delta", true);
    // A full copy, so later Ok clicks that overwrite m_state.run leave the report unchanged.
    m_last_run = m_state.run;
    m_has_run = true;
  };
  if (!TellRefusals(m_form, m_user, out.refusals, kProgramTitle, show)) show();
}

void SelectionPresenter::cmd_save_picture_Click() { m_files.SavePicture(kPlot); }

void SelectionPresenter::cmd_save_file_Click() {
  m_files.SaveReport(
      m_has_run, [this] { return SelectionReport(m_last_run, m_form.Decimal()); },
      [this] { return SelectionTable(m_last_run); });
}

void SelectionPresenter::cmd_cartesian_Click() {
  if (m_views.cartesian) m_views.cartesian();
}

void SelectionPresenter::cmd_delta_Click() {
  if (m_views.delta_q) m_views.delta_q();
}

}  // namespace maravel
