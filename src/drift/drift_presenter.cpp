/*
 * Connects the drift window to the engine: the constructor binds the Enter keys, buttons, menus
 * and plot data to handlers on this presenter. A click on cmd_ok reads and checks the boxes,
 * builds DriftRunParameters and starts a DriftSimulation through m_runs, with the progress bar
 * following the generations done. When the simulation finishes, DrawRun draws its state in steps
 * of 16 paths. Only after that does the state replace m_drift, which is shared with the rest of
 * the program, and set m_has_run. The save menus read m_drift and refuse until a run has finished;
 * the selection and mutation flags are read from their owners at each click.
 */
#include "drift/drift_presenter.h"

#include <optional>
#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/numeric_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"
#include "common/stepped_job.h"
#include "drift/drift_engine.h"
#include "drift/drift_plot.h"
#include "drift/drift_report.h"
#include "drift/mutation_check.h"

namespace maravel {

DriftPresenter::DriftPresenter(const Face& face, DriftState& drift, const bool& with_selection,
                               const bool& with_mutation)
    : Presenter(face),
      m_drift(drift),
      m_with_selection(with_selection),
      m_with_mutation(with_mutation),
      m_fitness_frame_left(m_form.Place("fra_sel").left),
      m_mutation_frame_left(m_form.Place("fra_mut").left) {
  // Until a run sets its own scale, pct_drift uses the scale of a 100-generation run, width 120.
  SetDriftPlotScale(m_form.Plot("pct_drift"), 100);
  PlotSurface& histogram = m_form.Plot("pct_aux2");
  histogram.ClearSurface();
  SetHistogramScale(histogram);

  // Enter walks the boxes in the order a user fills them, then runs.
  On(Event::kEnter, "txt_population", [this] { m_form.Focus("txt_generation"); });
  On(Event::kEnter, "txt_generation", [this] { m_form.Focus("txt_size"); });
  On(Event::kEnter, "txt_size", [this] { m_form.Focus("txt_frequency"); });
  // Enter in the last box moves the focus to cmd_ok and runs as if it had been clicked.
  On(Event::kEnter, "txt_frequency", [this] {
    m_form.Focus("cmd_ok");
    cmd_ok_Click();
  });
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_clear_screen", [this] { cmd_clear_screen_Click(); });
  On(Event::kClick, "cmd_savepic", [this] { m_files.SavePicture("pct_drift"); });
  On(Event::kClick, "mnu_saveall", [this] { mnu_saveall_Click(); });
  On(Event::kClick, "mnu_finalvalues", [this] { mnu_finalvalues_Click(); });
  On(Event::kClick, "mnu_gensel", [this] { mnu_gensel_Click(); });
  // The Copy data tables are built when asked, from m_drift as it is then, so they follow the last
  // run that finished drawing.
  m_files.SetPlotData("pct_drift", [this] { return DriftPathsTable(m_drift); });
  m_files.SetPlotData("pct_aux2", [this] { return FinalFrequencyTable(m_drift); });
}

// Only pct_drift has a tooltip; pointer moves over other plots are ignored.
void DriftPresenter::PointerMove(std::string_view plot, double x, double y) {
  if (plot == "pct_drift") m_form.Plot(plot).SetToolTip(DriftPointerText(x, y));
}

void DriftPresenter::ShowSelectionFrame(bool shown) {
  m_form.SetVisible("fra_sel", shown);
  KeepFramesApart();
}

// A hidden mutation frame is moved to the fitness frame's left before it is shown; a visible one
// keeps its place. Either way, an overlap with a visible selection frame is then resolved.
void DriftPresenter::ShowMutationFrameInFitnessPlace() {
  if (!m_form.Visible("fra_mut")) {
    m_form.Move("fra_mut", m_fitness_frame_left, m_form.Place("fra_mut").top);
    m_form.SetVisible("fra_mut", true);
  }
  KeepFramesApart();
}

void DriftPresenter::ShowMutationFrame() {
  m_form.SetVisible("fra_mut", true);
  KeepFramesApart();
}

// fra_mut goes back to the left it had at construction, keeping its top, only when both frames are
// visible and overlap.
void DriftPresenter::KeepFramesApart() {
  const Bounds mutation = m_form.Place("fra_mut");
  if (m_form.Visible("fra_sel") && m_form.Visible("fra_mut") &&
      mutation.Overlaps(m_form.Place("fra_sel"))) {
    m_form.Move("fra_mut", m_mutation_frame_left, mutation.top);
  }
}

// The checks run in order: typed numbers, then sizes and frequency, then fitnesses with selection,
// then mutation rates with mutation. Any refusal returns before anything is drawn or started.
void DriftPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;

  // RoundToInt16 gives nullopt for a value outside 16 bits, which CheckDriftInputs refuses, so the
  // dereferences below run only on accepted counts.
  const std::optional<std::int16_t> populations = RoundToInt16(ReadBox(m_form, "txt_population"));
  const std::optional<std::int16_t> generations = RoundToInt16(ReadBox(m_form, "txt_generation"));
  // The box holds individuals N and the engine takes 2N gene copies, so 50.5 becomes 101.
  const double gene_copies = 2 * ReadBox(m_form, "txt_size");
  const double initial = ReadBox(m_form, "txt_frequency");
  // A refused run leaves the plots as they were, but for the histogram.
  const auto refused = [this](const Refusals& refusals) {
    if (refusals.empty()) return false;
    m_form.Plot("pct_aux2").ClearSurface();
    return TellRefusals(m_form, m_user, refusals);
  };
  if (refused(CheckDriftInputs(populations, generations, gene_copies, initial))) return;

  DriftRunParameters run;
  run.populations = *populations;
  run.generations = *generations;
  run.gene_copies = gene_copies;
  run.initial_frequency = initial;
  run.with_selection = m_with_selection;
  run.with_mutation = m_with_mutation;
  // Fitnesses are read and checked only with selection, then scaled so the largest is 1: 2, 1 and
  // 0.5 become 1, 0.5 and 0.25.
  if (run.with_selection) {
    const double w1 = ReadBox(m_form, "txt_w1"), w2 = ReadBox(m_form, "txt_w2"),
                 w3 = ReadBox(m_form, "txt_w3");
    if (refused(CheckFitnesses(w1, w2, w3))) return;
    const Fitnesses w = NormaliseFitnesses(w1, w2, w3);
    run.w1 = w.w1;
    run.w2 = w.w2;
    run.w3 = w.w3;
  }
  if (run.with_mutation) {
    run.m = ReadBox(m_form, "txt_m");
    run.v = ReadBox(m_form, "txt_v");
    if (refused(CheckMutationRates(run.m, run.v))) return;
  }

  Runs::Options options;
  options.uses_random = true;
  options.plots = {"pct_drift", "pct_aux2"};
  options.progress_bar = "pgb_drift";
  // If m_runs does not begin the run, nothing is drawn and no job starts.
  if (!m_runs.Begin(std::move(options))) return;

  // Before the job starts, the histogram is cleared, pct_drift is rescaled for this G and axes and
  // labels are drawn over earlier paths. run.step records the spacing that the path drawing will
  // use.
  PlotSurface& paths = m_form.Plot("pct_drift");
  PlotSurface& histogram = m_form.Plot("pct_aux2");
  histogram.ClearSurface();
  run.step = SetDriftPlotScale(paths, run.generations);
  DrawDriftAxes(paths, histogram);
  PrintDriftAxisLabels(paths);
  // The bar's range 0 .. G matches the simulation's Progress, which counts the generations done.
  m_form.SetRange("pgb_drift", 0, run.generations);
  m_form.SetValue("pgb_drift", 0);

  // The run fills a state of its own, which replaces the program's once its
  // paths are drawn: a stopped run leaves the last one and the counters alone.
  DriftState start;
  // Only the counters are carried over, so the run adds its fixed and lost populations to the
  // totals so far.
  start.FixedCount = m_drift.FixedCount;
  start.LostCount = m_drift.LostCount;
  Runs::Pace pace;
  pace.progress = [this](std::int64_t generations_done) {
    m_form.SetValue("pgb_drift", static_cast<int>(generations_done));
  };
  // The finish callback moves the state out of the simulation into a shared_ptr, which the drawing
  // steps and DrawRun's own finish callback both hold.
  m_runs.Run<DriftSimulation>(
      std::make_unique<DriftSimulation>(m_runs.LeasedRandom(), run, std::move(start)),
      [this](DriftSimulation& simulation) {
        DrawRun(std::make_shared<DriftState>(simulation.TakeState()));
      },
      std::move(pace));
}

// The paths are split into ceil(populations / 16) steps: 40 populations give 3 steps of 16, 16 and
// 8, the last clamped by PlotDriftPaths. The steps run with on_worker cleared.
void DriftPresenter::DrawRun(const std::shared_ptr<DriftState>& result) {
  constexpr int kPathsPerStep = 16;
  const int populations = result->run.populations;
  auto drawing = std::make_unique<StepSequence>();
  drawing->Add((populations + kPathsPerStep - 1) / kPathsPerStep,
               [this, result](std::int64_t block) {
                 PlotDriftPaths(*result, m_form.Plot("pct_drift"),
                                static_cast<int>(block) * kPathsPerStep, kPathsPerStep);
               });
  Runs::Pace here;
  here.on_worker = false;
  m_runs.Run<StepSequence>(
      std::move(drawing),
      [this, result](StepSequence&) {
        // Only once every path is drawn does the result replace m_drift; the counters, m_has_run
        // and the histogram then follow from the new state.
        m_drift = std::move(*result);
        ShowCounters();
        m_has_run = true;
        DrawFinalFrequencyHistogram(m_drift, m_form.Plot("pct_aux2"));
      },
      std::move(here));
}

void DriftPresenter::ShowCounters() {
  m_form.SetText("lbl_fixed", std::to_string(m_drift.FixedCount));
  m_form.SetText("lbl_lost", std::to_string(m_drift.LostCount));
}

// Only the four run boxes are emptied; the fitness and mutation boxes keep their text.
void DriftPresenter::cmd_clear_Click() {
  for (const char* box : {"txt_population", "txt_generation", "txt_size", "txt_frequency"}) {
    m_form.SetText(box, "");
  }
  m_form.Focus("txt_population");
}

// m_has_run is left as it is, so the save menus still work after the screen is cleared.
void DriftPresenter::cmd_clear_screen_Click() {
  m_form.Plot("pct_drift").ClearSurface();
  m_form.Plot("pct_aux2").ClearSurface();
  m_form.SetValue("pgb_drift", 0);
  m_drift.ClearCounters();
  m_form.SetText("lbl_fixed", "");
  m_form.SetText("lbl_lost", "");
}

// The save starts only in the continuation, after the user has read the message; both factories
// are moved into it.
void DriftPresenter::SaveReport(std::function<std::unique_ptr<ReportStream>()> make_report,
                                std::function<DataTable()> make_table) {
  m_user.Tell(kSavingLastRunMessage, Tone::kInformation, kProgramTitle,
              [this, make_report = std::move(make_report), make_table = std::move(make_table)] {
                m_files.SaveReportInRun(true, make_report, make_table, "pgb_drift");
              });
}

// Warns and returns true when no run has finished drawing yet.
bool DriftPresenter::NoDataToSave() {
  if (m_has_run) return false;
  m_user.Tell(kNoDataToSave, Tone::kWarning, kProgramTitle);
  return true;
}

void DriftPresenter::mnu_saveall_Click() {
  if (NoDataToSave()) return;
  // The decimal separator is read at click time and captured by value for the report.
  const char decimal = m_form.Decimal();
  SaveReport([this, decimal] { return DriftAllValuesStream(m_drift, decimal); },
             [this] { return DriftAllValuesTable(m_drift); });
}

void DriftPresenter::mnu_finalvalues_Click() {
  if (NoDataToSave()) return;
  const char decimal = m_form.Decimal();
  SaveReport([this, decimal] { return DriftFinalValuesStream(m_drift, decimal); },
             [this] { return DriftFinalValuesTable(m_drift); });
}

void DriftPresenter::mnu_gensel_Click() {
  // NoDataToSave is checked inside the answer, after the prompt. An answer that
  // ReadSelectedGeneration cannot read ends the command without a message, and a generation that
  // CheckSelectedGeneration refuses is told to the user.
  m_user.Ask(kSelectGenerationPrompt, kSelectGenerationTitle, [this](const std::string& answer) {
    if (NoDataToSave()) return;
    const std::optional<std::int64_t> generation = ReadSelectedGeneration(answer);
    if (!generation) return;
    if (TellRefusals(m_form, m_user, CheckSelectedGeneration(m_drift, *generation))) return;
    const char decimal = m_form.Decimal();
    SaveReport([this, decimal,
                at = *generation] { return DriftSelectedGenerationStream(m_drift, at, decimal); },
               [this, at = *generation] { return DriftSelectedGenerationTable(m_drift, at); });
  });
}

}  // namespace maravel
