#pragma once

// frm_markov: drift as a Markov chain, in three steps. "Ok" reads N, builds
// the transition matrix (shown in grd_matrix) and offers the starting states
// in cmb_freq; the second "Ok" puts all probability on the chosen state
// (grd_vector, pct_markov); "Start" advances that vector through the matrix
// as a run, redrawing the grid and the bar chart as the generations go by,
// one frame every 16 ms at the most (every generation of a run of up to 31,
// else 31 spread evenly), and keeps the vector it ends with; a stopped run
// keeps the one it started from. The two cancel buttons lead back to the
// first step. All state is the window's own.

#include <cstdint>
#include <string>
#include <vector>

#include "common/presenter.h"
#include "drifttheory/markov.h"

namespace maravel {

class MarkovPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_markov";
  explicit MarkovPresenter(const Face& face);

  const TransitionMatrix& Matrix() const { return m_matrix; }
  const std::vector<double>& StateProbabilities() const { return m_probabilities; }
  std::int64_t TotalGenerationsRun() const { return m_total_generations; }

 private:
  void cmd_ok_Click();
  void cmd_ok2_Click();
  void cmd_start_Click();
  void cmd_cancel_Click();
  void cmd_cancel2_Click();
  void cmd_save_file_Click();
  void ShowVector(const std::vector<double>& probabilities);
  // grd_vector with `column` beside the states.
  void ShowColumn(std::vector<std::string> column);
  // Both grids as wide and long as the chain, every cell empty.
  void EmptyGrids();

  double m_population = 0;
  TransitionMatrix m_matrix;
  std::vector<double> m_probabilities;
  // What grd_vector shows beside each state, put back as it read if a run
  // stops.
  std::vector<std::string> m_column;
  // Clicks of "Start" add up beyond 16 bits without wrapping.
  std::int64_t m_total_generations = 0;
  // A starting state has been chosen since the chain was built.
  bool m_running = false;
};

}  // namespace maravel
