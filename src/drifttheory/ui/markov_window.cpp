#include "drifttheory/ui/markov_window.h"

#include <QApplication>
#include <QStringList>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/number_format.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_markov_window.h"

namespace maravel {

namespace {

// A distribution of a run is shown this long at the least.
constexpr int kFrameMs = 16;

void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool fixed = false) {
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  item->setText(text);
  if (fixed) item->setBackground(grid->palette().color(QPalette::Button));
}

void ShapeGrid(QTableWidget* grid, int rows, int columns) {
  grid->clearContents();
  grid->setRowCount(rows);
  grid->setColumnCount(columns);
}

}  // namespace

MarkovWindow::MarkovWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_run(context.runs, this) {
  const Ui::MarkovWindow& ui = *m_ui;
  // While "Start" runs, Stop stands where "Cancel / Restart" is, beside it.
  m_run.PlaceStopButton(
      QRect(ui.fra_gen->mapTo(this, ui.cmd_cancel2->pos()), ui.cmd_cancel2->size()));
  // Once a run ends, the focus leaves Stop for what follows "Cancel / Restart".
  setTabOrder(ui.cmd_cancel2, m_run.StopButton());

  const QColor window_color = palette().color(QPalette::Window);
  ui.pct_markov->SetBackColor({window_color.red(), window_color.green(), window_color.blue()});
  ui.pct_markov->ClearSurface();
  SetMarkovChartScale(*ui.pct_markov);
  DrawMarkovFrame(*ui.pct_markov, true);

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_ok2, &QPushButton::clicked, this, [this] { cmd_ok2_Click(); });
  connect(ui.cmd_start, &QPushButton::clicked, this, [this] { cmd_start_Click(); });
  connect(ui.cmd_cancel, &QPushButton::clicked, this, [this] { cmd_cancel_Click(); });
  connect(ui.cmd_cancel2, &QPushButton::clicked, this, [this] { cmd_cancel2_Click(); });
  connect(ui.cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_markov); });
  connect(ui.cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
  SetPlotTable(*ui.pct_markov, [this] { return MarkovDistributionTable(m_probabilities); });
}

MarkovWindow::~MarkovWindow() = default;

void MarkovWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  m_ui->cmb_freq->clear();
  const double typed = ReadBox(m_ui->txt_n);
  const MarkovSize size = CheckMarkovSize(typed);
  if (ShowRefusals(m_context.interaction, *this, size.refusals)) return;
  const int s = size.state_count;
  m_population = typed;
  m_ui->lbl_size->setText(ToQString(MarkovStatesText(s)));
  m_ui->cmb_freq->show();
  m_ui->cmd_ok2->show();
  for (const std::string& item : MarkovFrequencyItems(s, LocaleDecimal()))
    m_ui->cmb_freq->addItem(ToQString(item));
  m_matrix = TransitionMatrix(s);
  m_probabilities.clear();
  m_running = false;
  DrawMarkovFrame(*m_ui->pct_markov, false);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShapeGrid(m_ui->grd_matrix, s + 1, s + 1);
  ShapeGrid(m_ui->grd_vector, s + 1, 2);
  SetCell(m_ui->grd_matrix, 0, 0, QStringLiteral("State"), true);
  SetCell(m_ui->grd_vector, 0, 0, QStringLiteral("State"), true);
  for (int t = 0; t < s; ++t) {
    const QString state = QString::number(t);
    SetCell(m_ui->grd_matrix, t + 1, 0, state, true);
    SetCell(m_ui->grd_matrix, 0, t + 1, state, true);
    SetCell(m_ui->grd_vector, t + 1, 0, state, true);
  }
  const char decimal = LocaleDecimal();
  for (int r = 0; r < s; ++r) {
    for (int c = 0; c < s; ++c) {
      SetCell(m_ui->grd_matrix, r + 1, c + 1,
              ToQString(FormatNumber(m_matrix(r, c), "0.0000", decimal)));
    }
  }
  QApplication::restoreOverrideCursor();
  DrawMarkovTicks(*m_ui->pct_markov, s);

  m_ui->cmd_ok->setEnabled(false);
  m_ui->cmd_cancel->show();
  m_ui->cmd_cancel->setEnabled(true);
  m_ui->cmd_ok2->setEnabled(true);
  m_ui->cmb_freq->setFocus();
  m_ui->txt_n->setReadOnly(true);
}

void MarkovWindow::cmd_ok2_Click() {
  const int a = m_ui->cmb_freq->currentIndex();
  // Nothing chosen, or a list that no longer matches the chain: no step.
  if (a < 0 || a >= m_matrix.Size()) return;
  m_probabilities.assign(static_cast<std::size_t>(m_matrix.Size()), 0.0);
  m_probabilities[static_cast<std::size_t>(a)] = 1;
  for (int t = 0; t < m_matrix.Size(); ++t) {
    SetCell(m_ui->grd_vector, t + 1, 1, t == a ? QStringLiteral("1") : QStringLiteral("0"));
  }
  RedrawMarkovChart(*m_ui->pct_markov, m_probabilities);
  m_running = true;

  m_ui->cmd_start->setEnabled(true);
  m_ui->txt_gen->setEnabled(true);
  m_ui->cmd_ok2->setEnabled(false);
  m_ui->cmd_cancel->setEnabled(false);
  m_ui->txt_gen->setFocus();
  m_ui->cmd_cancel2->setEnabled(true);
}

void MarkovWindow::cmd_start_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const MarkovGenerations generations = CheckMarkovGenerations(ReadBox(m_ui->txt_gen));
  if (ShowRefusals(m_context.interaction, *this, generations.refusals)) return;
  if (generations.count == 0) return;

  // The grid is put back as it read, "1" and "0" included, if the run stops.
  QStringList column;
  for (int t = 0; t < m_matrix.Size(); ++t) {
    const QTableWidgetItem* item = m_ui->grd_vector->item(t + 1, 1);
    column << (item == nullptr ? QString() : item->text());
  }
  RunSession::Options options;
  options.plots = {m_ui->pct_markov};
  options.on_stopped = [this, column] {
    for (int t = 0; t < column.size(); ++t) SetCell(m_ui->grd_vector, t + 1, 1, column[t]);
  };
  if (!m_run.Begin(std::move(options))) return;

  // The distributions kept along the run are drawn one a frame: while the
  // chain is computed, then any it has outrun, so a short run is watched over
  // half a second and a long one takes no longer than its computing.
  auto shown = std::make_shared<std::size_t>(0);
  const auto show = [this, shown](const std::vector<std::vector<double>>& kept) {
    if (*shown >= kept.size()) return;
    RedrawMarkovChart(*m_ui->pct_markov, kept[*shown]);
    ShowVector(kept[*shown]);
    ++*shown;
  };
  RunSession::Phase advance;
  advance.job = std::make_unique<MarkovAdvance>(m_matrix, m_probabilities, generations.count);
  advance.frame = [show](const SteppedJob& job) {
    show(static_cast<const MarkovAdvance&>(job).Frame());
  };
  advance.done = [this, show, shown, count = generations.count](SteppedJob& job) {
    auto computed = std::make_shared<std::vector<std::vector<double>>>(
        static_cast<MarkovAdvance&>(job).Shown());
    // Kept aside until the replay is over: a stop during it commits nothing.
    auto advanced =
        std::make_shared<std::vector<double>>(static_cast<MarkovAdvance&>(job).Probabilities());
    auto rest = std::make_unique<StepSequence>();
    rest->Add(static_cast<std::int64_t>(computed->size() - std::min(*shown, computed->size())),
              [show, computed](std::int64_t) { show(*computed); });
    RunSession::Phase replay;
    replay.job = std::move(rest);
    replay.paced_ms = kFrameMs;
    replay.done = [this, count, advanced](SteppedJob&) {
      m_probabilities = std::move(*advanced);
      RedrawMarkovChart(*m_ui->pct_markov, m_probabilities);
      ShowVector(m_probabilities);
      m_total_generations += count;
      m_ui->lbl_rungen->setText(QString::number(m_total_generations));
    };
    m_run.Run(std::move(replay));
  };
  m_run.Run(std::move(advance));
}

void MarkovWindow::ShowVector(const std::vector<double>& probabilities) {
  for (int t = 0; t < m_matrix.Size(); ++t) {
    SetCell(m_ui->grd_vector, t + 1, 1,
            ToQString(FormatNumber(probabilities[static_cast<std::size_t>(t)], "0.0000",
                                   LocaleDecimal())));
  }
}

void MarkovWindow::cmd_cancel_Click() {
  m_ui->cmb_freq->clear();
  m_ui->cmd_ok2->setEnabled(false);
  m_ui->cmd_ok->setEnabled(true);
  m_ui->txt_n->setReadOnly(false);
  m_ui->pct_markov->ClearSurface();
  m_ui->grd_vector->clearContents();
  m_ui->grd_matrix->clearContents();
  m_ui->cmd_cancel->setEnabled(false);
  DrawMarkovFrame(*m_ui->pct_markov, false);
}

void MarkovWindow::cmd_cancel2_Click() {
  m_ui->cmd_ok->setEnabled(true);
  m_ui->txt_n->setReadOnly(false);
  m_ui->txt_n->clear();
  m_ui->txt_gen->setEnabled(false);
  m_ui->cmd_start->setEnabled(false);
  m_ui->cmd_cancel2->setEnabled(false);
  m_total_generations = 0;
  m_ui->lbl_rungen->setText(QStringLiteral("0"));
  m_ui->grd_vector->clearContents();
  m_ui->grd_matrix->clearContents();
  m_ui->cmb_freq->clear();
  m_running = false;
  m_ui->txt_n->setFocus();
}

void MarkovWindow::cmd_save_file_Click() {
  SaveReportCommand(
      m_context.interaction, m_running,
      [this] {
        return MarkovReport(m_population, m_matrix, m_probabilities, m_total_generations,
                            LocaleDecimal());
      },
      [this] { return MarkovTable(m_matrix, m_probabilities); });
}

}  // namespace maravel
