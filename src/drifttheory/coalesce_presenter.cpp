/*
 * Wires frm_coalesce's buttons to the coalescent core and holds its state: m_parameters as last
 * read, m_genealogy as last simulated and m_history of accepted runs. "Ok" fills them; the plot
 * data, the labels and "Save File" read them back through callbacks at the moment they are used,
 * so what is copied or saved follows the latest run and is emptied by "Clear Screen".
 */
#include "drifttheory/coalesce_presenter.h"

#include <cstdint>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"
#include "report/number_format.h"

namespace maravel {

CoalescePresenter::CoalescePresenter(const Face& face) : Presenter(face) {
  for (const char* plot : {"pct_hist", "pct_tree"}) {
    m_form.Plot(plot).SetBackColor({255, 255, 255});
    m_form.Plot(plot).ClearSurface();
  }

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_save", [this] {
    const char decimal = m_form.Decimal();
    // The report is offered only once the history holds a run; both writers read m_history at save
    // time, not when the button was wired.
    m_files.SaveReport(
        !m_history.Empty(), [this, decimal] { return CoalescenceReport(m_history, decimal); },
        [this] { return CoalescenceTable(m_history); });
  });
  On(Event::kClick, "cmd_picture", [this] {
    m_files.SavePictures({"pct_tree", "pct_hist"}, false);
  });
  // Current() is read when the data is copied, so this one callback serves every later run without
  // being reset.
  m_files.SetPlotData("pct_hist", [this] { return TmrcaHistogramTable(m_history.Current()); });
}

void CoalescePresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  // The genealogy is random: not while another window's run holds the generator.
  Random* random = m_runs.BorrowRandom();
  // With no generator the click does nothing: boxes, plots, labels and history stay as they were.
  if (random == nullptr) return;
  m_parameters =
      ReadCoalescenceParameters(BoxText(m_form, "txt_gen"), BoxText(m_form, "txt_lineages"),
                                BoxText(m_form, "txt_increments"), BoxText(m_form, "txt_ne"));
  CoalescenceSettings settings;
  // m_parameters keeps the typed values even when refused; settings is filled only on acceptance.
  if (TellRefusals(m_form, m_user, CheckCoalescenceParameters(m_parameters, &settings))) return;
  m_genealogy = SimulateGenealogy(*random, settings.lineages, settings.effective_size);
  // Recorded before drawing, so the histogram and the mean already include this run.
  const bool new_tally = m_history.Add(settings, m_genealogy);

  PlotSurface& tree = m_form.Plot("pct_tree");
  tree.ClearSurface();
  DrawGenealogy(m_genealogy, settings.generations, settings.increments, tree);
  // G is captured by value and the genealogy read through this, so copying after "Clear Screen"
  // gives an empty table.
  m_files.SetPlotData("pct_tree", [this, generations = settings.generations] {
    return GenealogyTable(m_genealogy, generations);
  });
  PlotSurface& histogram = m_form.Plot("pct_hist");
  histogram.ClearSurface();
  DrawTmrcaHistogram(m_history.Current(), histogram);
  m_form.SetText("lbl_tmrca", TmrcaText(m_genealogy));
  m_form.SetText("lbl_remaining", RemainingText(m_genealogy, settings.generations));
  m_form.SetText("lbl_tally", new_tally ? kCoalescenceNewTally : "");
  const char decimal = m_form.Decimal();
  m_form.SetText("lbl_expected",
                 KingmanTmrcaText(settings.lineages, settings.effective_size, decimal));
  m_form.SetText("lbl_exact", ExactTmrcaText(settings.lineages, settings.effective_size, decimal));
  ShowTally();
}

void CoalescePresenter::cmd_clear_Click() {
  // An empty history makes Current() the empty tally, so ShowTally shows 0 runs and no mean.
  m_history = {};
  m_genealogy = {};
  m_form.Plot("pct_tree").ClearSurface();
  m_form.Plot("pct_hist").ClearSurface();
  for (const char* label : {"lbl_tmrca", "lbl_remaining", "lbl_tally", "lbl_expected", "lbl_exact"})
    m_form.SetText(label, "");
  ShowTally();
}

void CoalescePresenter::ShowTally() {
  const CoalescenceTally& tally = m_history.Current();
  m_form.SetText("lbl_runs", NumberText(static_cast<std::int64_t>(tally.runs.size())));
  m_form.SetText("lbl_mean", MeanTmrcaText(tally, m_form.Decimal()));
}

}  // namespace maravel
