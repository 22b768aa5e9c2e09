#include "drift/ui/drift_window.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "common/numeric_input.h"
#include "drift/drift_engine.h"
#include "drift/drift_plot.h"
#include "drift/drift_report.h"
#include "drift/mutation_check.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

constexpr int kFitnessFrameLeft = 7920;
constexpr int kMutationFrameLeft = 10080;
constexpr int kFrameTop = 120;

}  // namespace

DriftWindow::DriftWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_run(context.runs, this) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Genetic Drift"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(FormClientSize(13245, 8685));
  BuildControls();
}

void DriftWindow::BuildControls() {
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(TwipsRect(240, 120, 7575, 1815));
  MakeLabel(frame1, "Label1", QStringLiteral("Number of populations"),
            TwipsRect(180, 270, 2040, 330));
  MakeLabel(frame1, "Label2", QStringLiteral("Population size"), TwipsRect(120, 750, 2100, 330));
  MakeLabel(frame1, "Label4", QStringLiteral("Initial frequency [P(A)]"),
            TwipsRect(120, 1230, 2100, 330));
  MakeLabel(frame1, "Label5", QStringLiteral("Number of generations"),
            TwipsRect(3720, 270, 2000, 330));
  txt_population = MakeBox(frame1, "txt_population", QStringLiteral("10"),
                           QStringLiteral("Number of populations to be simulated"),
                           TwipsRect(2280, 240, 1215, 330));
  txt_size = MakeBox(frame1, "txt_size", QStringLiteral("100"),
                     QStringLiteral("Size of each population"), TwipsRect(2280, 720, 1215, 330));
  txt_frequency = MakeBox(frame1, "txt_frequency", QStringLiteral("0.5"),
                          QStringLiteral("Initial frequency of the allele A"),
                          TwipsRect(2280, 1200, 1215, 330));
  txt_generation =
      MakeBox(frame1, "txt_generation", QStringLiteral("100"),
              QStringLiteral("Number of generations to run"), TwipsRect(5760, 240, 1215, 330));

  // UpDown1 stands at the right edge of the generations box.
  auto* updown = new UpDown(QStringLiteral("UpDown1"), txt_generation, 10, 0, 550, frame1);
  const QRect box = txt_generation->geometry();
  updown->setGeometry(box.right() + 1, box.top(), 16, box.height());

  auto* cmd_clear =
      MakeButton(frame1, "cmd_clear", QStringLiteral("Clear fields"),
                 QStringLiteral("Clears the fileds"), TwipsRect(4440, 720, 1215, 855));
  cmd_ok = MakeButton(frame1, "cmd_ok", QStringLiteral("Ok"), QStringLiteral("Click here to start"),
                      TwipsRect(6000, 720, 1215, 855));

  fra_sel = new QGroupBox(QStringLiteral("Fitness coefficients"), this);
  fra_sel->setObjectName(QStringLiteral("fra_sel"));
  fra_sel->setGeometry(TwipsRect(kFitnessFrameLeft, kFrameTop, 2055, 1815));
  MakeLabel(fra_sel, "Label8", QStringLiteral("w1"), TwipsRect(240, 390, 500, 330));
  MakeLabel(fra_sel, "Label9", QStringLiteral("w2"), TwipsRect(240, 870, 500, 330));
  MakeLabel(fra_sel, "Label10", QStringLiteral("w3"), TwipsRect(240, 1350, 500, 330));
  txt_w1 = MakeBox(fra_sel, "txt_w1", QStringLiteral("1"),
                   QStringLiteral("Fitness coefficient of AA"), TwipsRect(840, 360, 975, 330));
  txt_w2 = MakeBox(fra_sel, "txt_w2", QStringLiteral("1"),
                   QStringLiteral("Fitness coefficient of Aa"), TwipsRect(840, 840, 975, 330));
  txt_w3 = MakeBox(fra_sel, "txt_w3", QStringLiteral("1"),
                   QStringLiteral("Fitness coefficient of aa"), TwipsRect(840, 1320, 975, 330));
  fra_sel->hide();

  fra_mut = new QGroupBox(QStringLiteral("Mutation rates"), this);
  fra_mut->setObjectName(QStringLiteral("fra_mut"));
  fra_mut->setGeometry(TwipsRect(kMutationFrameLeft, kFrameTop, 1935, 1815));
  MakeLabel(fra_mut, "Label12", QStringLiteral("m"), TwipsRect(240, 510, 400, 330));
  MakeLabel(fra_mut, "Label11", QStringLiteral("v"), TwipsRect(240, 1110, 400, 330));
  txt_m = MakeBox(fra_mut, "txt_m", QStringLiteral("0"), QStringLiteral("Mutation rate of A -> a"),
                  TwipsRect(720, 480, 975, 330));
  txt_v = MakeBox(fra_mut, "txt_v", QStringLiteral("0"), QStringLiteral("Mutation rate of a->A"),
                  TwipsRect(720, 1080, 975, 330));
  fra_mut->hide();

  const QColor paper = palette().color(QPalette::HighlightedText);
  const Rgb background{paper.red(), paper.green(), paper.blue()};
  pct_drift = new PlotWidget(QStringLiteral("pct_drift"), this);
  pct_drift->setGeometry(TwipsRect(240, 2160, 6795, 5175));
  QFont plot_font(QStringLiteral("Arial"));
  plot_font.setPointSizeF(8.25);
  pct_drift->setFont(plot_font);
  pct_drift->SetCrossCursor(true);
  pct_drift->SetBackColor(background);
  pct_drift->ClearSurface();
  SetDriftPlotScale(*pct_drift, 100);

  pct_aux2 = new PlotWidget(QStringLiteral("pct_aux2"), this);
  pct_aux2->setGeometry(TwipsRect(8520, 2640, 3285, 3285));
  pct_aux2->SetBackColor(background);
  pct_aux2->ClearSurface();
  SetHistogramScale(*pct_aux2);

  MakeLabel(this, "Label3", QStringLiteral("Fixed"), TwipsRect(7200, 2160, 480, 255));
  lbl_fixed = MakeLabel(this, "lbl_fixed", QString(), TwipsRect(7680, 2160, 720, 255));
  MakeLabel(this, "Label6", QStringLiteral("Lost"), TwipsRect(7200, 7080, 480, 255));
  lbl_lost = MakeLabel(this, "lbl_lost", QString(), TwipsRect(7680, 7080, 720, 255));
  auto* label7 = MakeLabel(this, "Label7", QStringLiteral("Final frequencies of p"),
                           TwipsRect(8520, 6000, 3285, 255));
  label7->setAlignment(Qt::AlignHCenter);

  pgb_drift = new QProgressBar(this);
  pgb_drift->setObjectName(QStringLiteral("pgb_drift"));
  pgb_drift->setGeometry(TwipsRect(240, 7560, 6855, 255));
  pgb_drift->setTextVisible(false);
  pgb_drift->setRange(0, 100);
  pgb_drift->setValue(0);

  auto* cmd_savefile = MakeButton(this, "cmd_savefile", QStringLiteral("Save File"),
                                  QStringLiteral("Save the simulated values in ASCII files"),
                                  TwipsRect(8520, 6600, 1815, 435));
  auto* cmd_savepic = MakeButton(this, "cmd_savepic", QStringLiteral("Save picture"),
                                 QStringLiteral("Saves the picture in BMP format"),
                                 TwipsRect(10440, 6600, 1815, 435));
  auto* cmd_clear_screen =
      MakeButton(this, "cmd_clear_screen", QStringLiteral("Clear Screen"),
                 QStringLiteral("Clears the screen"), TwipsRect(8520, 7680, 1815, 435));

  mnu_popup = new QMenu(this);
  mnu_popup->setObjectName(QStringLiteral("mnu_popup"));
  QAction* saveall = mnu_popup->addAction(QStringLiteral("Save All values"));
  saveall->setObjectName(QStringLiteral("mnu_saveall"));
  QAction* finalvalues = mnu_popup->addAction(QStringLiteral("Save final p values"));
  finalvalues->setObjectName(QStringLiteral("mnu_finalvalues"));
  QAction* gensel = mnu_popup->addAction(QStringLiteral("Save p values for selected generation"));
  gensel->setObjectName(QStringLiteral("mnu_gensel"));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_savepic, 6);
  SetHelpTopic(cmd_savefile, 7);
  SetHelpTopic(cmd_clear_screen, 8);
  SetHelpTopic(txt_generation, 17);
  SetHelpTopic(txt_population, 25);
  SetHelpTopic(txt_size, 26);
  SetHelpTopic(txt_frequency, 27);
  SetHelpTopic(txt_w1, 28);
  SetHelpTopic(txt_w2, 29);
  SetHelpTopic(txt_w3, 30);
  SetHelpTopic(txt_m, 31);
  SetHelpTopic(txt_v, 32);

  // Enter walks the boxes in the order a user fills them, then runs.
  connect(txt_population, &QLineEdit::returnPressed, txt_generation,
          qOverload<>(&QWidget::setFocus));
  connect(txt_generation, &QLineEdit::returnPressed, txt_size, qOverload<>(&QWidget::setFocus));
  connect(txt_size, &QLineEdit::returnPressed, txt_frequency, qOverload<>(&QWidget::setFocus));
  // While a run lasts, Stop stands where "Clear fields" is, beside "Ok".
  m_run.PlaceStopButton(QRect(cmd_clear->mapTo(this, QPoint(0, 0)), cmd_clear->size()));

  connect(txt_frequency, &QLineEdit::returnPressed, this, [this] {
    cmd_ok->setFocus();
    RunOk();
  });
  connect(cmd_ok, &QPushButton::clicked, this, &DriftWindow::RunOk);
  connect(cmd_clear, &QPushButton::clicked, this, &DriftWindow::ClearFields);
  connect(cmd_clear_screen, &QPushButton::clicked, this, &DriftWindow::ClearScreen);
  connect(cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_drift); });
  connect(cmd_savefile, &QPushButton::clicked, this, [this] { mnu_popup->popup(QCursor::pos()); });
  connect(saveall, &QAction::triggered, this, &DriftWindow::SaveAllValues);
  connect(finalvalues, &QAction::triggered, this, &DriftWindow::SaveFinalValues);
  connect(gensel, &QAction::triggered, this, &DriftWindow::SaveSelectedGeneration);
  connect(pct_drift, &PlotWidget::MouseMove, this,
          [this](double x, double y) { pct_drift->SetToolTip(DriftPointerText(x, y)); });
}

void DriftWindow::ShowSelectionFrame(bool shown) {
  fra_sel->setVisible(shown);
  KeepFramesApart();
}

void DriftWindow::ShowMutationFrameInFitnessPlace() {
  if (fra_mut->isHidden()) {
    fra_mut->move(Twips(kFitnessFrameLeft), fra_mut->y());
    fra_mut->show();
  }
  KeepFramesApart();
}

void DriftWindow::ShowMutationFrame() {
  fra_mut->show();
  KeepFramesApart();
}

void DriftWindow::KeepFramesApart() {
  if (!fra_sel->isHidden() && !fra_mut->isHidden() &&
      fra_mut->geometry().intersects(fra_sel->geometry())) {
    fra_mut->move(Twips(kMutationFrameLeft), fra_mut->y());
  }
}

void DriftWindow::RunOk() {
  Interaction& io = m_context.interaction;
  ProgramState& state = m_context.state;

  const std::optional<std::int16_t> populations = RoundToInt16(ReadBox(txt_population));
  const std::optional<std::int16_t> generations = RoundToInt16(ReadBox(txt_generation));
  const double gene_copies = 2 * ReadBox(txt_size);
  const double initial = ReadBox(txt_frequency);
  const std::vector<DriftInputFailure> failures =
      CheckDriftInputs(populations, generations, gene_copies, initial);
  if (!failures.empty()) {
    pct_aux2->ClearSurface();
    for (const DriftInputFailure& failure : failures) {
      io.ShowMessage(ToQString(failure.message), MessageKind::Warning, kAppTitle);
      QLineEdit* box = txt_population;
      if (failure.input == DriftInput::kGenerations) box = txt_generation;
      if (failure.input == DriftInput::kSize) box = txt_size;
      if (failure.input == DriftInput::kFrequency) box = txt_frequency;
      box->clear();
      box->setFocus();
    }
    return;
  }

  DriftRunParameters run;
  run.populations = *populations;
  run.generations = *generations;
  run.gene_copies = gene_copies;
  run.initial_frequency = initial;
  run.with_selection = state.flags().DriftWithSelection;
  run.with_mutation = state.flags().DriftWithMutation;
  if (run.with_selection) {
    const double w1 = ReadBox(txt_w1), w2 = ReadBox(txt_w2), w3 = ReadBox(txt_w3);
    if (const auto refused = CheckFitnesses(w1, w2, w3)) {
      pct_aux2->ClearSurface();
      io.ShowMessage(ToQString(*refused), MessageKind::Warning, kAppTitle);
      txt_w1->setFocus();
      return;
    }
    const Fitnesses w = NormaliseFitnesses(w1, w2, w3);
    run.w1 = w.w1;
    run.w2 = w.w2;
    run.w3 = w.w3;
  }
  if (run.with_mutation) {
    run.m = ReadBox(txt_m);
    run.v = ReadBox(txt_v);
    if (const auto refused = CheckMutationRates(run.m, run.v)) {
      pct_aux2->ClearSurface();
      io.ShowMessage(ToQString(*refused), MessageKind::Warning, kAppTitle);
      txt_m->setFocus();
      return;
    }
  }

  RunSession::Options options;
  options.uses_random = true;
  options.plots = {pct_drift, pct_aux2};
  options.progress_bar = pgb_drift;
  if (!m_run.Begin(std::move(options))) return;

  pct_aux2->ClearSurface();
  run.step = SetDriftPlotScale(*pct_drift, run.generations);
  DrawDriftAxes(*pct_drift, *pct_aux2);
  PrintDriftAxisLabels(*pct_drift);
  pgb_drift->setRange(0, run.generations);
  pgb_drift->setValue(0);

  // The run fills a state of its own, which replaces the program's once its
  // paths are drawn: a stopped run leaves the last one and the counters alone.
  DriftState start;
  start.FixedCount = state.drift().FixedCount;
  start.LostCount = state.drift().LostCount;
  RunSession::Phase simulate;
  simulate.job = std::make_unique<DriftSimulation>(state.random(), run, std::move(start));
  simulate.progress = [this](std::int64_t generations_done) {
    pgb_drift->setValue(static_cast<int>(generations_done));
  };
  simulate.done = [this](SteppedJob& job) {
    auto result = std::make_shared<DriftState>(static_cast<DriftSimulation&>(job).TakeState());
    DrawRun(result);
  };
  m_run.Run(std::move(simulate));
}

void DriftWindow::DrawRun(const std::shared_ptr<DriftState>& result) {
  constexpr int kPathsPerStep = 16;
  const int populations = result->run.populations;
  auto drawing = std::make_unique<StepSequence>();
  drawing->Add(
      (populations + kPathsPerStep - 1) / kPathsPerStep, [this, result](std::int64_t block) {
        PlotDriftPaths(*result, *pct_drift, static_cast<int>(block) * kPathsPerStep, kPathsPerStep);
      });
  RunSession::Phase draw;
  draw.job = std::move(drawing);
  draw.on_worker = false;
  draw.done = [this, result](SteppedJob&) {
    m_context.state.drift() = std::move(*result);
    ShowCounters();
    m_has_run = true;
    DrawFinalFrequencyHistogram(m_context.state.drift(), *pct_aux2);
  };
  m_run.Run(std::move(draw));
}

void DriftWindow::ShowCounters() {
  const DriftState& drift = m_context.state.drift();
  lbl_fixed->setText(QString::number(drift.FixedCount));
  lbl_lost->setText(QString::number(drift.LostCount));
}

void DriftWindow::ClearFields() {
  txt_population->clear();
  txt_generation->clear();
  txt_size->clear();
  txt_frequency->clear();
  txt_population->setFocus();
}

void DriftWindow::ClearScreen() {
  pct_drift->ClearSurface();
  pct_aux2->ClearSurface();
  pgb_drift->setValue(0);
  m_context.state.drift().ClearCounters();
  lbl_fixed->clear();
  lbl_lost->clear();
}

void DriftWindow::SaveReport(std::unique_ptr<ReportStream> report) {
  Interaction& io = m_context.interaction;
  io.ShowMessage(QString::fromLatin1(kSavingLastRunMessage), MessageKind::Information, kAppTitle);
  const QString path = SaveTextDialog(io);
  if (path.isEmpty()) return;
  WriteReportInRun(m_run, io, path, std::move(report), pgb_drift);
}

void DriftWindow::SaveAllValues() {
  if (!m_has_run) {
    m_context.interaction.ShowMessage(QString::fromLatin1(kNoDataToSaveMessage),
                                      MessageKind::Warning, kAppTitle);
    return;
  }
  SaveReport(DriftAllValuesStream(m_context.state.drift(), LocaleDecimal()));
}

void DriftWindow::SaveFinalValues() {
  if (!m_has_run) {
    m_context.interaction.ShowMessage(QString::fromLatin1(kNoDataToSaveMessage),
                                      MessageKind::Warning, kAppTitle);
    return;
  }
  SaveReport(DriftFinalValuesStream(m_context.state.drift(), LocaleDecimal()));
}

void DriftWindow::SaveSelectedGeneration() {
  Interaction& io = m_context.interaction;
  const QString answer = io.AskInput(QString::fromLatin1(kSelectGenerationPrompt),
                                     QString::fromLatin1(kSelectGenerationTitle));
  if (!m_has_run) {
    io.ShowMessage(QString::fromLatin1(kNoDataToSaveMessage), MessageKind::Warning, kAppTitle);
    return;
  }
  const std::optional<std::int64_t> generation = ReadSelectedGeneration(ToStd(answer));
  if (!generation) return;
  const DriftState& drift = m_context.state.drift();
  if (const auto refused = CheckSelectedGeneration(drift, *generation)) {
    io.ShowMessage(ToQString(*refused), MessageKind::Warning, kAppTitle);
    return;
  }
  SaveReport(DriftSelectedGenerationStream(drift, *generation, LocaleDecimal()));
}

}  // namespace maravel
