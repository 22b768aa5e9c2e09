/*
 * Runs the Markov-chain window in three stages tied together by member state. The first Ok checks
 * N, builds m_matrix, fills grd_matrix and lists the starting states in cmb_freq. The second Ok
 * turns the chosen item into a unit vector in m_probabilities, and in this code it is the only
 * handler that enables cmd_start. Start advances that vector through m_runs and writes it back
 * only once both the run and its replay have finished. The cancel handlers step back, and saving
 * reads whatever matrix and vector are current.
 */
#include "drifttheory/markov_presenter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"
#include "report/number_format.h"

namespace maravel {

namespace {

// A distribution of a run is shown this long at the least.
constexpr int kFrameMs = 16;

using Rows = std::vector<std::vector<std::string>>;

}  // namespace

// The data source is a lambda, so the exported table is built from m_probabilities as it stands
// when the data is asked for.
MarkovPresenter::MarkovPresenter(const Face& face) : Presenter(face) {
  PlotSurface& chart = m_form.Plot("pct_markov");
  chart.ClearSurface();
  SetMarkovChartScale(chart);
  DrawMarkovFrame(chart, true);

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_ok2", [this] { cmd_ok2_Click(); });
  On(Event::kClick, "cmd_start", [this] { cmd_start_Click(); });
  On(Event::kClick, "cmd_cancel", [this] { cmd_cancel_Click(); });
  On(Event::kClick, "cmd_cancel2", [this] { cmd_cancel2_Click(); });
  On(Event::kClick, "cmd_save_picture", [this] { m_files.SavePicture("pct_markov"); });
  On(Event::kClick, "cmd_save_file", [this] { cmd_save_file_Click(); });
  m_files.SetPlotData("pct_markov", [this] { return MarkovDistributionTable(m_probabilities); });
}

void MarkovPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  // Emptied before N is checked, so a refused size leaves no starting states from the previous
  // chain to choose.
  m_form.SetItems("cmb_freq", {});
  const double typed = ReadBox(m_form, "txt_n");
  const MarkovSize size = CheckMarkovSize(typed);
  if (TellRefusals(m_form, m_user, size.refusals)) return;
  const int s = size.state_count;
  // The typed value is kept for the report; the state count s sizes everything else.
  m_population = typed;
  m_form.SetText("lbl_size", MarkovStatesText(s));
  m_form.SetVisible("cmb_freq", true);
  m_form.SetVisible("cmd_ok2", true);
  const char decimal = m_form.Decimal();
  m_form.SetItems("cmb_freq", MarkovFrequencyItems(s, decimal));
  // A new chain drops the old vector and clears m_running, so a save made before the second Ok
  // passes false to SaveReport.
  m_matrix = TransitionMatrix(s);
  m_probabilities.clear();
  m_running = false;
  PlotSurface& chart = m_form.Plot("pct_markov");
  DrawMarkovFrame(chart, false);

  m_form.SetBusy(true);
  // One header row and one header column of state numbers surround the s by s probabilities, so
  // three states give four rows of four cells with State in the corner.
  Rows matrix(static_cast<std::size_t>(s) + 1);
  matrix[0].push_back("State");
  for (int t = 0; t < s; ++t) matrix[0].push_back(std::to_string(t));
  for (int r = 0; r < s; ++r) {
    std::vector<std::string>& row = matrix[static_cast<std::size_t>(r) + 1];
    row.push_back(std::to_string(r));
    for (int c = 0; c < s; ++c) row.push_back(FormatNumber(m_matrix(r, c), "0.0000", decimal));
  }
  m_form.SetRows("grd_matrix", matrix, {1, 1});
  // s blank values give grd_vector one empty row per state and reset m_column to blanks.
  ShowColumn(std::vector<std::string>(static_cast<std::size_t>(s)));
  m_form.SetBusy(false);
  DrawMarkovTicks(chart, s);

  m_form.SetEnabled("cmd_ok", false);
  m_form.SetVisible("cmd_cancel", true);
  m_form.SetEnabled("cmd_cancel", true);
  m_form.SetEnabled("cmd_ok2", true);
  m_form.Focus("cmb_freq");
  m_form.SetReadOnly("txt_n", true);
}

void MarkovPresenter::ShowColumn(std::vector<std::string> column) {
  // Kept so that cmd_start_Click can capture the column as it reads when a run begins.
  m_column = std::move(column);
  Rows rows{{"State", ""}};
  for (std::size_t t = 0; t < m_column.size(); ++t)
    rows.push_back({std::to_string(t), m_column[t]});
  m_form.SetRows("grd_vector", rows, {0, 1});
}

void MarkovPresenter::ShowVector(const std::vector<double>& probabilities) {
  std::vector<std::string> column;
  const char decimal = m_form.Decimal();
  // Reads the first m_matrix.Size() values, so probabilities must hold at least that many.
  for (int t = 0; t < m_matrix.Size(); ++t) {
    column.push_back(FormatNumber(probabilities[static_cast<std::size_t>(t)], "0.0000", decimal));
  }
  ShowColumn(std::move(column));
}

void MarkovPresenter::EmptyGrids() {
  // Before the first chain there is no size to lay the grids out by, so they are left as they are.
  if (m_matrix.Size() == 0) return;
  const auto lines = static_cast<std::size_t>(m_matrix.Size()) + 1;
  m_column.assign(lines - 1, "");
  m_form.SetRows("grd_vector", Rows(lines, std::vector<std::string>(2)));
  m_form.SetRows("grd_matrix", Rows(lines, std::vector<std::string>(lines)));
}

void MarkovPresenter::cmd_ok2_Click() {
  const int a = m_form.CurrentItem("cmb_freq");
  // Nothing chosen, or a list that no longer matches the chain: no step.
  if (a < 0 || a >= m_matrix.Size()) return;
  // A unit vector: with three states and item 1 chosen it is {0, 1, 0}, shown as 0, 1, 0.
  m_probabilities.assign(static_cast<std::size_t>(m_matrix.Size()), 0.0);
  m_probabilities[static_cast<std::size_t>(a)] = 1;
  std::vector<std::string> column;
  for (int t = 0; t < m_matrix.Size(); ++t) column.emplace_back(t == a ? "1" : "0");
  ShowColumn(std::move(column));
  RedrawMarkovChart(m_form.Plot("pct_markov"), m_probabilities);
  // Only this handler sets the flag to true; building a new chain or restarting clears it.
  m_running = true;

  m_form.SetEnabled("cmd_start", true);
  m_form.SetEnabled("txt_gen", true);
  m_form.SetEnabled("cmd_ok2", false);
  m_form.SetEnabled("cmd_cancel", false);
  m_form.Focus("txt_gen");
  m_form.SetEnabled("cmd_cancel2", true);
}

void MarkovPresenter::cmd_start_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const MarkovGenerations generations = CheckMarkovGenerations(ReadBox(m_form, "txt_gen"));
  if (TellRefusals(m_form, m_user, generations.refusals)) return;
  if (generations.count == 0) return;

  Runs::Options options;
  options.plots = {"pct_markov"};
  // The grid is put back as it read, "1" and "0" included, if the run stops.
  options.on_stopped = [this, column = m_column] { ShowColumn(column); };
  // If the run cannot begin, nothing has changed yet. m_probabilities is written only in the
  // innermost completion below, so a stop at any point leaves the starting vector in place.
  if (!m_runs.Begin(std::move(options))) return;

  // The distributions kept along the run are drawn one a frame: while the
  // chain is computed, then any it has outrun, so a short run is watched over
  // half a second and a long one takes no longer than its computing.
  auto shown = std::make_shared<std::size_t>(0);
  // shown is shared by the pace callback and the replay, so the replay picks up where the
  // computing left off. Each call draws the next kept distribution, or nothing once all have been
  // drawn.
  const auto show = [this, shown](const std::vector<std::vector<double>>& kept) {
    if (*shown >= kept.size()) return;
    RedrawMarkovChart(m_form.Plot("pct_markov"), kept[*shown]);
    ShowVector(kept[*shown]);
    ++*shown;
  };
  auto job = std::make_unique<MarkovAdvance>(m_matrix, m_probabilities, generations.count);
  Runs::Pace pace;
  // The reference is bound before job is moved. Moving the unique_ptr leaves the MarkovAdvance
  // where it is, so the reference still points at the job m_runs runs.
  pace.frame = [show, &advance = *job] { show(advance.Frame()); };
  m_runs.Run<MarkovAdvance>(
      std::move(job),
      [this, show, shown, count = generations.count](MarkovAdvance& advance) {
        // Both copies go into shared pointers so that the replay's closures own them after this
        // callback returns.
        auto computed = std::make_shared<std::vector<std::vector<double>>>(advance.Shown());
        // Kept aside until the replay is over: a stop during it commits nothing.
        auto advanced = std::make_shared<std::vector<double>>(advance.Probabilities());
        auto rest = std::make_unique<StepSequence>();
        // Steps left to replay: 31 kept and 12 already drawn give 19 steps, each drawing the next
        // one. The min keeps the count from going below zero.
        rest->Add(static_cast<std::int64_t>(computed->size() - std::min(*shown, computed->size())),
                  [show, computed](std::int64_t) { show(*computed); });
        Runs::Pace replay;
        // Each replay step lasts at least kFrameMs, so those 19 steps take at least 304 ms.
        replay.paced_ms = kFrameMs;
        m_runs.Run<StepSequence>(
            std::move(rest),
            [this, count, advanced](StepSequence&) {
              // Committed only here, after the replay; count is added to a total that runs across
              // Start clicks.
              m_probabilities = std::move(*advanced);
              RedrawMarkovChart(m_form.Plot("pct_markov"), m_probabilities);
              ShowVector(m_probabilities);
              m_total_generations += count;
              m_form.SetText("lbl_rungen", std::to_string(m_total_generations));
            },
            std::move(replay));
      },
      std::move(pace));
}

void MarkovPresenter::cmd_cancel_Click() {
  // Steps back from choosing a starting state. m_matrix stays, so EmptyGrids lays the grids out
  // for the chain already built, while the chart is cleared and framed afresh.
  m_form.SetItems("cmb_freq", {});
  m_form.SetEnabled("cmd_ok2", false);
  m_form.SetEnabled("cmd_ok", true);
  m_form.SetReadOnly("txt_n", false);
  PlotSurface& chart = m_form.Plot("pct_markov");
  chart.ClearSurface();
  EmptyGrids();
  m_form.SetEnabled("cmd_cancel", false);
  DrawMarkovFrame(chart, false);
}

void MarkovPresenter::cmd_cancel2_Click() {
  // Back to the first step from after a start: N is emptied and the total reset. The chart,
  // m_matrix and m_probabilities are left as they are.
  m_form.SetEnabled("cmd_ok", true);
  m_form.SetReadOnly("txt_n", false);
  m_form.SetText("txt_n", "");
  m_form.SetEnabled("txt_gen", false);
  m_form.SetEnabled("cmd_start", false);
  m_form.SetEnabled("cmd_cancel2", false);
  m_total_generations = 0;
  m_form.SetText("lbl_rungen", "0");
  EmptyGrids();
  m_form.SetItems("cmb_freq", {});
  m_running = false;
  m_form.Focus("txt_n");
}

void MarkovPresenter::cmd_save_file_Click() {
  const char decimal = m_form.Decimal();
  // The separator is read at the click, but the report and table are built from the members only
  // when SaveReport calls them.
  m_files.SaveReport(
      m_running,
      [this, decimal] {
        return MarkovReport(m_population, m_matrix, m_probabilities, m_total_generations, decimal);
      },
      [this] { return MarkovTable(m_matrix, m_probabilities); });
}

}  // namespace maravel
