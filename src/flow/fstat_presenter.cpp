/*
 * Runs the F statistics window. The constructor binds the five buttons, sets both surfaces' scales
 * and frames, and gives the file helper callbacks that build "Copy data" tables from m_state and
 * m_picks. "Ok" reads the eight boxes and lets CheckFStatInputs refuse them. It then runs an
 * FStatSimulation as a job, whose finish moves the state out and hands it to DrawRun. DrawRun
 * draws the curves, legend and paths in paced steps. Only the drawing job's finish commits the
 * result to m_state and m_picks and sets m_has_run, so saving and copying see a run only once it
 * is fully drawn.
 */
#include "flow/fstat_presenter.h"

#include <algorithm>
#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"
#include "flow/fstat_report.h"

namespace maravel {

namespace {

// Same order as the refusals CheckFStatInputs reports; "Clear" empties exactly these boxes.
constexpr const char* kBoxes[] = {"txt_nloci", "txt_n",   "txt_m",    "txt_freq",
                                  "txt_f",     "txt_gen", "txt_pops", "txt_nplot"};

}  // namespace

FStatPresenter::FStatPresenter(const Face& face) : Presenter(face) {
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_clear_screen", [this] { cmd_clear_screen_Click(); });
  On(Event::kClick, "cmd_savepic", [this] { cmd_savepic_Click(); });
  On(Event::kClick, "cmd_savefile", [this] { cmd_savefile_Click(); });

  PlotSurface& pct_drift = m_form.Plot("pct_drift");
  PlotSurface& pct_f = m_form.Plot("pct_f");
  SetFStatScales(pct_drift, pct_f);
  cartesianF(pct_drift, pct_f);
  // Both lambdas read m_state and m_picks when the data is copied, so before any run they see the
  // default, empty state.
  m_files.SetPlotData("pct_drift", [this] { return FStatPathsTable(m_state, m_picks); });
  m_files.SetPlotData("pct_f", [this] { return FCurvesTable(m_state); });
}

void FStatPresenter::cmd_ok_Click() {
  // Text that is not a number is refused before any box is read as one.
  if (RefuseTypedNumbers(m_form, m_user)) return;
  FStatTypedInputs typed;
  typed.loci = ReadBox(m_form, "txt_nloci");
  typed.size = ReadBox(m_form, "txt_n");
  typed.m = ReadBox(m_form, "txt_m");
  typed.p0 = ReadBox(m_form, "txt_freq");
  typed.f = ReadBox(m_form, "txt_f");
  typed.generations = ReadBox(m_form, "txt_gen");
  typed.populations = ReadBox(m_form, "txt_pops");
  typed.plotted = ReadBox(m_form, "txt_nplot");
  const FStatInputCheck check = CheckFStatInputs(typed);
  if (TellRefusals(m_form, m_user, check.refusals)) return;

  // The run fills a state of its own, which becomes the window's once it is
  // drawn: a run stopped or short of memory leaves the last one in place.
  Runs::Options options;
  options.uses_random = true;
  options.plots = {"pct_drift", "pct_f"};
  // If Begin declines, nothing is started and the current state stays.
  if (!m_runs.Begin(std::move(options))) return;
  m_runs.Run<FStatSimulation>(
      std::make_unique<FStatSimulation>(m_runs.LeasedRandom(), check.parameters),
      [this](FStatSimulation& simulation) {
        // The state is moved into a shared pointer so that every drawing step and the commit
        // lambda can hold it while the drawing job runs.
        DrawRun(std::make_shared<FStatState>(std::move(simulation.State())), simulation.Picks());
      });
}

void FStatPresenter::DrawRun(const std::shared_ptr<FStatState>& result,
                             const std::vector<int>& picks) {
  // Steps of a few milliseconds: a generation of the F curves is six drawing
  // calls, a path segment a small part of one.
  constexpr int kCurveGenerationsPerStep = 256;
  constexpr std::int64_t kSegmentsPerStep = 4096;
  const int generations = result->run.generations;
  const int curve_steps = kCurveGenerationsPerStep;
  // Each path costs T segments. With T = 50, 4096 / 50 gives 81 paths a step; with T = 5000 the
  // quotient is 0 and is raised to 1.
  const std::int64_t paths_per_step = std::max<std::int64_t>(1, kSegmentsPerStep / generations);
  const std::int64_t paths = DriftPathCount(*result, picks);
  PlotSurface& pct_drift = m_form.Plot("pct_drift");
  PlotSurface& pct_f = m_form.Plot("pct_f");
  auto drawing = std::make_unique<StepSequence>();
  // Ceiling division with steps starting at generation 1. T = 600 gives 3 steps covering 1..256,
  // 257..512 and 513..768.
  drawing->Add((generations + curve_steps - 1) / curve_steps,
               [&pct_f, result, curve_steps](std::int64_t step) {
                 const int first = static_cast<int>(step) * curve_steps + 1;
                 PrintFGenerations(*result, pct_f, first, first + curve_steps - 1);
               });
  drawing->Then([&pct_f] { PrintFLegend(pct_f); });
  // The paths follow the legend, again by ceiling division; for the last step, `step *
  // paths_per_step` plus the count may pass `paths`.
  drawing->Add((paths + paths_per_step - 1) / paths_per_step,
               [&pct_drift, result, picks, paths_per_step](std::int64_t step) {
                 DrawDriftPaths(*result, picks, pct_drift, step * paths_per_step, paths_per_step);
               });
  Runs::Pace here;
  // The drawing steps are not run on the worker.
  here.on_worker = false;
  m_runs.Run<StepSequence>(
      std::move(drawing),
      [this, result, picks](StepSequence&) {
        // The window's state is replaced only after every drawing step has run; the shared result
        // is left moved-from.
        m_state = std::move(*result);
        m_picks = picks;
        m_has_run = true;
      },
      std::move(here));
}

void FStatPresenter::cmd_clear_Click() {
  // Only the boxes are emptied; the surfaces and the last run stay.
  for (const char* box : kBoxes) m_form.SetText(box, "");
  m_form.Focus("txt_nloci");
}

void FStatPresenter::cmd_clear_screen_Click() {
  PlotSurface& pct_drift = m_form.Plot("pct_drift");
  PlotSurface& pct_f = m_form.Plot("pct_f");
  pct_drift.ClearSurface();
  pct_f.ClearSurface();
  // The frames come back after wiping. m_state and m_has_run are untouched, so "Save File" still
  // writes the last run.
  cartesianF(pct_drift, pct_f);
}

void FStatPresenter::cmd_savefile_Click() {
  // The size check is made only when there is a run; with none, SaveReportInRun is told so through
  // m_has_run.
  if (m_has_run && TellRefusals(m_form, m_user, CheckFStatReportSize(m_state))) return;
  // The decimal separator is taken at click time and captured for the stream's formatting.
  const char decimal = m_form.Decimal();
  m_files.SaveReportInRun(
      m_has_run, [this, decimal] { return FStatReportStream(m_state, decimal); },
      [this] { return FStatTable(m_state); });
}

void FStatPresenter::cmd_savepic_Click() {
  // Both surfaces edge to edge, without the gap that parts them in the window.
  m_files.SavePictures({"pct_drift", "pct_f"}, true);
}

}  // namespace maravel
