/*
 * Connects frm_muller to the ratchet core. "Ok" checks the inputs, then starts a RatchetRun
 * through m_runs, with the progress bar tracking the generations reproduced. A complete run
 * replaces m_result, redraws the bars of generation G and appends its generations to the pick
 * list. m_drawn_item ties the pick list to the chart: plot export reads it, and a refused pick
 * falls back to it. Item texts are parsed back into generation numbers, so they alone record which
 * generation each item names.
 */
#include "drift/muller_presenter.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/numeric_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"

namespace maravel {

MullerPresenter::MullerPresenter(const Face& face) : Presenter(face) {
  // -1 means no current item, which matches m_drawn_item before any run.
  m_form.SetCurrentItem("cmb_pick", -1);
  SetRatchetScale(m_form.Plot("pct_muller"));
  // "Clear fields" has no command.
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmb_pick", [this] { cmb_pick_Click(); });
  // The bars drawn are those of the generation the pick list names.
  m_files.SetPlotData("pct_muller", [this] {
    if (m_drawn_item < 0) return DataTable();
    return LoadClassTable(m_result, PickedGeneration(m_drawn_item));
  });
}

int MullerPresenter::PickedGeneration(int item) const {
  const std::vector<std::string> items = m_form.Items("cmb_pick");
  int generation = 0;
  if (item >= 0 && static_cast<std::size_t>(item) < items.size()) {
    const std::string& text = items[static_cast<std::size_t>(item)];
    // If the text does not start with digits, or the index is outside the list, the generation
    // stays 0.
    std::from_chars(text.data(), text.data() + text.size(), generation);
  }
  return generation;
}

void MullerPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  RatchetParameters parameters;
  // An empty optional from RoundToInt16 is refused here like a non-positive count.
  if (TellRefusals(
          m_form, m_user,
          CheckRatchetInputs(RoundToInt16(ReadBox(m_form, "txt_haploid")),
                             RoundToInt16(ReadBox(m_form, "txt_loci")), ReadBox(m_form, "txt_s"),
                             ReadBox(m_form, "txt_m"),
                             RoundToInt16(ReadBox(m_form, "txt_generation")), &parameters))) {
    return;
  }

  Runs::Options options;
  options.uses_random = true;
  options.plots = {"pct_muller"};
  options.progress_bar = "pgb_muller";
  // If Begin declines, the click ends with nothing changed.
  if (!m_runs.Begin(std::move(options))) return;
  // The bar runs from 0 to G because progress reports generations reproduced.
  m_form.SetRange("pgb_muller", 0, parameters.generations);
  m_form.SetValue("pgb_muller", 0);
  Runs::Pace pace;
  pace.progress = [this](std::int64_t generations_done) {
    m_form.SetValue("pgb_muller", static_cast<int>(generations_done));
  };
  m_runs.Run<RatchetRun>(
      std::make_unique<RatchetRun>(parameters, m_runs.LeasedRandom(), m_work_budget),
      [this, generations = parameters.generations](RatchetRun& run) {
        RatchetResult result = run.TakeResult();
        // The budget stop clears the result's histogram, so m_result, the chart and the list keep
        // the previous complete run.
        if (result.stopped_after) {
          // The last complete run stays, with its bars and its progress.
          m_runs.PutBackProgressBar();
          m_runs.Finish();
          TellRefusals(m_form, m_user, RatchetStopped(*result.stopped_after, generations));
          return;
        }
        // m_result is replaced before drawing because plot reads its bars from it.
        m_result = std::move(result);
        m_form.Plot("pct_muller").ClearSurface();
        plot(m_result.generations);
        fillpick(m_result.generations);
        // The items just added end with G, the generation drawn.
        m_drawn_item = static_cast<int>(m_form.Items("cmb_pick").size()) - 1;
        m_form.SetCurrentItem("cmb_pick", m_drawn_item);
      },
      std::move(pace));
}

void MullerPresenter::plot(int generation) {
  DrawLoadBars(m_result, generation, m_form.Plot("pct_muller"));
}

void MullerPresenter::fillpick(int generations) {
  // Each complete run adds its generations after those of the runs before.
  std::vector<std::string> items = m_form.Items("cmb_pick");
  for (std::string& item : RatchetPickItems(generations)) items.push_back(std::move(item));
  m_form.SetItems("cmb_pick", items);
  m_form.SetVisible("lbl_pick", true);
  m_form.SetVisible("cmb_pick", true);
}

void MullerPresenter::cmb_pick_Click() {
  const int index = m_form.CurrentItem("cmb_pick");
  if (index < 0) return;
  const int generation = PickedGeneration(index);
  // Items added by earlier runs can name generations past this run's G; such a pick is refused and
  // the list snaps back to the drawn item.
  if (TellRefusals(m_form, m_user, CheckPickedGeneration(m_result, generation))) {
    m_form.SetCurrentItem("cmb_pick", m_drawn_item);
    return;
  }
  m_form.Plot("pct_muller").ClearSurface();
  plot(generation);
  // This is updated only after drawing, so the export follows what the chart shows.
  m_drawn_item = index;
}

}  // namespace maravel
