#pragma once

// frm_markov: drift as a Markov chain, in three steps. "Ok" reads N, builds
// the transition matrix into the window (shown in grd_matrix) and offers the
// starting states in cmb_freq; the second "Ok" puts all probability on the
// chosen state (grd_vector, pct_markov); "Start" advances that vector through
// the matrix as a run of the run driver, redrawing the grid and the bar chart
// as the generations go by, one frame every 16 ms at the most (every
// generation of a run of up to 31, else 31 spread evenly), and keeps the
// vector it ends with; a stopped run keeps the one it started from. The two cancel buttons lead back
// to the first step. All state is the window's own.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "drifttheory/markov.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/tool_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace maravel {

class PlotWidget;

class MarkovWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_markov";
  explicit MarkovWindow(const ToolContext& context, QWidget* parent = nullptr);

  const TransitionMatrix& transitionMatrix() const { return m_matrix; }
  const std::vector<double>& stateProbabilities() const { return m_probabilities; }
  std::int64_t totalGenerationsRun() const { return m_total_generations; }

 private:
  void BuildControls();
  void BuildChain();
  void ChooseStart();
  void Start();
  void Cancel();
  void CancelRestart();
  void SaveFile();
  void ShowVector(const std::vector<double>& probabilities);

  ToolContext m_context;
  double m_population = 0;
  TransitionMatrix m_matrix;
  std::vector<double> m_probabilities;
  // Clicks of "Start" add up beyond 16 bits without wrapping.
  std::int64_t m_total_generations = 0;
  // A starting state has been chosen since the chain was built.
  bool m_running = false;

  QGroupBox* frm_size;
  QLineEdit* txt_n;
  QPushButton* cmd_ok;
  QLabel* lbl_size;
  QComboBox* cmb_freq;
  QPushButton* cmd_ok2;
  QPushButton* cmd_cancel;
  QTableWidget* grd_vector;
  QTableWidget* grd_matrix;
  QGroupBox* fra_gen;
  QLineEdit* txt_gen;
  QPushButton* cmd_start;
  QPushButton* cmd_cancel2;
  QLabel* lbl_rungen;
  PlotWidget* pct_markov;

  RunSession m_run;
};

}  // namespace maravel
