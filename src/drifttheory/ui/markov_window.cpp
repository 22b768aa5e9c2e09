#include "drifttheory/ui/markov_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/number_format.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

// A distribution of a run is shown this long at the least.
constexpr int kFrameMs = 16;

// A data grid whose first row and column are fixed headers, addressed by row
// and column like the cells under them.
QTableWidget* MakeGrid(const char* name, QWidget* parent, const QRect& place) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setGeometry(place);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->setDefaultSectionSize(58);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setWordWrap(false);
  return grid;
}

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
    : QWidget(parent), m_context(context), m_run(context.runs, this) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Markov process"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(980, 600);
  BuildControls();
}

void MarkovWindow::BuildControls() {
  frm_size = new QGroupBox(QStringLiteral("Population size"), this);
  frm_size->setObjectName(QStringLiteral("frm_size"));
  frm_size->setGeometry(8, 4, 300, 262);
  txt_n = new QLineEdit(frm_size);
  txt_n->setObjectName(QStringLiteral("txt_n"));
  txt_n->setToolTip(QStringLiteral("Enter the population size"));
  txt_n->setGeometry(12, 26, 90, 24);
  cmd_ok = MakeButton(frm_size, "cmd_ok", QStringLiteral("Ok"),
                      QStringLiteral("Click here to start"), QRect(112, 24, 80, 28));
  lbl_size = MakeLabel(frm_size, "lbl_size", QString(), QRect(12, 58, 278, 150));
  lbl_size->setWordWrap(true);
  lbl_size->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cmb_freq = new QComboBox(frm_size);
  cmb_freq->setObjectName(QStringLiteral("cmb_freq"));
  cmb_freq->setGeometry(12, 222, 100, 26);
  cmb_freq->hide();
  cmd_ok2 =
      MakeButton(frm_size, "cmd_ok2", QStringLiteral("Ok"),
                 QStringLiteral("Click here after you select frequency state at generation 0"),
                 QRect(120, 221, 76, 28));
  cmd_ok2->hide();
  cmd_cancel = MakeButton(frm_size, "cmd_cancel", QStringLiteral("Cancel"),
                          QStringLiteral("Cancel run"), QRect(204, 221, 84, 28));
  cmd_cancel->hide();

  fra_gen = new QGroupBox(this);
  fra_gen->setObjectName(QStringLiteral("fra_gen"));
  fra_gen->setGeometry(8, 274, 300, 128);
  MakeLabel(fra_gen, "Label3", QStringLiteral("Generations to run"), QRect(12, 16, 140, 24));
  txt_gen = new QLineEdit(QStringLiteral("1"), fra_gen);
  txt_gen->setObjectName(QStringLiteral("txt_gen"));
  txt_gen->setToolTip(QStringLiteral("Enter the number of generations to run"));
  txt_gen->setAlignment(Qt::AlignRight);
  txt_gen->setGeometry(160, 16, 80, 24);
  txt_gen->setEnabled(false);
  cmd_start =
      MakeButton(fra_gen, "cmd_start", QStringLiteral("Start"), QString(), QRect(12, 50, 100, 28));
  cmd_start->setEnabled(false);
  cmd_cancel2 = MakeButton(fra_gen, "cmd_cancel2", QStringLiteral("Cancel / Restart"),
                           QStringLiteral("Cancel run and restarts"), QRect(122, 50, 166, 28));
  cmd_cancel2->setEnabled(false);
  // While "Start" runs, Stop stands where "Cancel / Restart" is, beside it.
  m_run.PlaceStopButton(QRect(fra_gen->mapTo(this, cmd_cancel2->pos()), cmd_cancel2->size()));
  MakeLabel(fra_gen, "Label4", QStringLiteral("Total number of genererations run:"),
            QRect(12, 92, 210, 24));
  lbl_rungen = MakeLabel(fra_gen, "lbl_rungen", QStringLiteral("0"), QRect(224, 92, 64, 24));
  lbl_rungen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* cmd_save_picture =
      MakeButton(this, "cmd_save_picture", QStringLiteral("Save Picture"),
                 QStringLiteral("Save picture in a BMP file"), QRect(8, 412, 146, 32));
  auto* cmd_save_file =
      MakeButton(this, "cmd_save_file", QStringLiteral("Save File"),
                 QStringLiteral("Save calculated value in a ASCII file"), QRect(162, 412, 146, 32));

  MakeLabel(this, "Label1", QStringLiteral("Probabilities vector"), QRect(318, 4, 150, 20));
  grd_vector = MakeGrid("grd_vector", this, QRect(318, 26, 150, 566));
  MakeLabel(this, "Label2", QStringLiteral("Transition matrix"), QRect(478, 322, 200, 20));
  grd_matrix = MakeGrid("grd_matrix", this, QRect(478, 344, 494, 248));

  pct_markov = new PlotWidget(QStringLiteral("pct_markov"), this);
  pct_markov->setGeometry(478, 8, 494, 306);
  pct_markov->setFont(QFont(QStringLiteral("Arial"), 8));
  const QColor window_color = palette().color(QPalette::Window);
  pct_markov->SetBackColor({window_color.red(), window_color.green(), window_color.blue()});
  pct_markov->ClearSurface();
  SetMarkovChartScale(*pct_markov);
  DrawMarkovFrame(*pct_markov, true);

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_save_picture, 6);
  SetHelpTopic(cmd_save_file, 7);
  SetHelpTopic(txt_gen, 17);
  SetHelpTopic(txt_n, 33);

  connect(cmd_ok, &QPushButton::clicked, this, &MarkovWindow::BuildChain);
  connect(cmd_ok2, &QPushButton::clicked, this, &MarkovWindow::ChooseStart);
  connect(cmd_start, &QPushButton::clicked, this, &MarkovWindow::Start);
  connect(cmd_cancel, &QPushButton::clicked, this, &MarkovWindow::Cancel);
  connect(cmd_cancel2, &QPushButton::clicked, this, &MarkovWindow::CancelRestart);
  connect(cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_markov); });
  connect(cmd_save_file, &QPushButton::clicked, this, &MarkovWindow::SaveFile);
}

void MarkovWindow::BuildChain() {
  cmb_freq->clear();
  const double typed = ReadBox(txt_n);
  const MarkovSize size = CheckMarkovSize(typed);
  if (size.refusal) {
    m_context.interaction.ShowMessage(ToQString(*size.refusal), MessageKind::Plain, kAppTitle);
    return;
  }
  const int s = size.state_count;
  m_population = typed;
  lbl_size->setText(ToQString(MarkovStatesText(s)));
  cmb_freq->show();
  cmd_ok2->show();
  for (const std::string& item : MarkovFrequencyItems(s, LocaleDecimal()))
    cmb_freq->addItem(ToQString(item));
  m_matrix = TransitionMatrix(s);
  m_probabilities.clear();
  m_running = false;
  DrawMarkovFrame(*pct_markov, false);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShapeGrid(grd_matrix, s + 1, s + 1);
  ShapeGrid(grd_vector, s + 1, 2);
  SetCell(grd_matrix, 0, 0, QStringLiteral("State"), true);
  SetCell(grd_vector, 0, 0, QStringLiteral("State"), true);
  for (int t = 0; t < s; ++t) {
    const QString state = QString::number(t);
    SetCell(grd_matrix, t + 1, 0, state, true);
    SetCell(grd_matrix, 0, t + 1, state, true);
    SetCell(grd_vector, t + 1, 0, state, true);
  }
  const char decimal = LocaleDecimal();
  for (int r = 0; r < s; ++r) {
    for (int c = 0; c < s; ++c) {
      SetCell(grd_matrix, r + 1, c + 1, ToQString(FormatNumber(m_matrix(r, c), "0.0000", decimal)));
    }
  }
  QApplication::restoreOverrideCursor();
  DrawMarkovTicks(*pct_markov, s);

  cmd_ok->setEnabled(false);
  cmd_cancel->show();
  cmd_cancel->setEnabled(true);
  cmd_ok2->setEnabled(true);
  cmb_freq->setFocus();
  txt_n->setReadOnly(true);
}

void MarkovWindow::ChooseStart() {
  const int a = cmb_freq->currentIndex();
  // Nothing chosen, or a list that no longer matches the chain: no step.
  if (a < 0 || a >= m_matrix.size()) return;
  m_probabilities.assign(static_cast<std::size_t>(m_matrix.size()), 0.0);
  m_probabilities[static_cast<std::size_t>(a)] = 1;
  for (int t = 0; t < m_matrix.size(); ++t) {
    SetCell(grd_vector, t + 1, 1, t == a ? QStringLiteral("1") : QStringLiteral("0"));
  }
  RedrawMarkovChart(*pct_markov, m_probabilities);
  m_running = true;

  cmd_start->setEnabled(true);
  txt_gen->setEnabled(true);
  cmd_ok2->setEnabled(false);
  cmd_cancel->setEnabled(false);
  txt_gen->setFocus();
  cmd_cancel2->setEnabled(true);
}

void MarkovWindow::Start() {
  const std::optional<std::int16_t> generations = RoundToInt16(ReadBox(txt_gen));
  if (!generations || *generations < 0) {
    m_context.interaction.ShowMessage(QString::fromLatin1(kMarkovGenerationsMessage),
                                      MessageKind::Plain, kAppTitle);
    txt_gen->setFocus();
    return;
  }
  if (*generations == 0) return;

  // The grid is put back as it read, "1" and "0" included, if the run stops.
  QStringList column;
  for (int t = 0; t < m_matrix.size(); ++t) {
    const QTableWidgetItem* item = grd_vector->item(t + 1, 1);
    column << (item == nullptr ? QString() : item->text());
  }
  RunSession::Options options;
  options.plots = {pct_markov};
  options.on_stopped = [this, column] {
    for (int t = 0; t < column.size(); ++t) SetCell(grd_vector, t + 1, 1, column[t]);
  };
  if (!m_run.Begin(std::move(options))) return;

  // The distributions kept along the run are drawn one a frame: while the
  // chain is computed, then any it has outrun, so a short run is watched over
  // half a second and a long one takes no longer than its computing.
  auto shown = std::make_shared<std::size_t>(0);
  const auto show = [this, shown](const std::vector<std::vector<double>>& kept) {
    if (*shown >= kept.size()) return;
    RedrawMarkovChart(*pct_markov, kept[*shown]);
    ShowVector(kept[*shown]);
    ++*shown;
  };
  RunSession::Phase advance;
  advance.job = std::make_unique<MarkovAdvance>(m_matrix, m_probabilities, *generations);
  advance.frame = [show](const SteppedJob& job) {
    show(static_cast<const MarkovAdvance&>(job).frame());
  };
  advance.done = [this, show, shown, count = *generations](SteppedJob& job) {
    auto computed = std::make_shared<std::vector<std::vector<double>>>(
        static_cast<MarkovAdvance&>(job).shown());
    m_probabilities = static_cast<MarkovAdvance&>(job).probabilities();
    auto rest = std::make_unique<StepSequence>();
    rest->Add(static_cast<std::int64_t>(computed->size() - std::min(*shown, computed->size())),
              [show, computed](std::int64_t) { show(*computed); });
    RunSession::Phase replay;
    replay.job = std::move(rest);
    replay.paced_ms = kFrameMs;
    replay.done = [this, count](SteppedJob&) {
      RedrawMarkovChart(*pct_markov, m_probabilities);
      ShowVector(m_probabilities);
      m_total_generations += count;
      lbl_rungen->setText(QString::number(m_total_generations));
    };
    m_run.Run(std::move(replay));
  };
  m_run.Run(std::move(advance));
}

void MarkovWindow::ShowVector(const std::vector<double>& probabilities) {
  for (int t = 0; t < m_matrix.size(); ++t) {
    SetCell(grd_vector, t + 1, 1,
            ToQString(FormatNumber(probabilities[static_cast<std::size_t>(t)], "0.0000",
                                   LocaleDecimal())));
  }
}

void MarkovWindow::Cancel() {
  cmb_freq->clear();
  cmd_ok2->setEnabled(false);
  cmd_ok->setEnabled(true);
  txt_n->setReadOnly(false);
  pct_markov->ClearSurface();
  grd_vector->clearContents();
  grd_matrix->clearContents();
  cmd_cancel->setEnabled(false);
  DrawMarkovFrame(*pct_markov, false);
}

void MarkovWindow::CancelRestart() {
  cmd_ok->setEnabled(true);
  txt_n->setReadOnly(false);
  txt_n->clear();
  txt_gen->setEnabled(false);
  cmd_start->setEnabled(false);
  cmd_cancel2->setEnabled(false);
  m_total_generations = 0;
  lbl_rungen->setText(QStringLiteral("0"));
  grd_vector->clearContents();
  grd_matrix->clearContents();
  cmb_freq->clear();
  m_running = false;
  txt_n->setFocus();
}

void MarkovWindow::SaveFile() {
  SaveReportCommand(m_context.interaction, m_running, [this] {
    return MarkovReport(m_population, m_matrix, m_probabilities, m_total_generations,
                        LocaleDecimal());
  });
}

}  // namespace maravel
