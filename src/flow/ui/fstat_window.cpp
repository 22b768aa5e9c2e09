#include "flow/ui/fstat_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "flow/fstat_report.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

// Pixel layout: the inputs in a frame across the top, the two 349 x 377
// surfaces side by side below it, the surface commands underneath.
constexpr int kMargin = 8;
constexpr int kPlotWidth = 349;
constexpr int kPlotHeight = 377;
constexpr int kFrameHeight = 128;
constexpr int kPlotTop = kMargin + kFrameHeight + 8;
constexpr int kButtonTop = kPlotTop + kPlotHeight + 8;
constexpr int kButtonHeight = 28;
constexpr int kWindowWidth = kMargin + kPlotWidth + 8 + kPlotWidth + kMargin;
constexpr int kWindowHeight = kButtonTop + kButtonHeight + kMargin;
constexpr int kRowTop = 22;
constexpr int kRowStep = 26;
constexpr int kRowHeight = 21;
constexpr int kBoxWidth = 64;
constexpr int kUpDownWidth = 16;
constexpr int kGenerationStep = 10;
constexpr int kMaxCount = 32767;

PlotWidget* MakePlot(const char* name, QWidget* parent, int left, const QColor& paper) {
  auto* plot = new PlotWidget(QString::fromLatin1(name), parent);
  plot->setGeometry(left, kPlotTop, kPlotWidth, kPlotHeight);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  plot->setFont(font);
  plot->SetCrossCursor(true);
  plot->SetBackColor(Rgb{paper.red(), paper.green(), paper.blue()});
  plot->ClearSurface();
  return plot;
}

}  // namespace

FStatWindow::FStatWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_run(context.runs, this) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("F Statistics"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(kWindowWidth, kWindowHeight);
  BuildControls();
  SetFStatScales(*pct_drift, *pct_f);
  cartesianF(*pct_drift, *pct_f);
}

void FStatWindow::BuildControls() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(kMargin, kMargin, kWindowWidth - 2 * kMargin, kFrameHeight);

  // Two columns of labelled boxes; the spinner sits right of the generations box.
  const int label1 = 12, box1 = 172;
  const int label2 = box1 + kBoxWidth + kUpDownWidth + 20, box2 = label2 + 222;
  auto row = [](int k) { return kRowTop + k * kRowStep; };
  MakeLabel(frame, "Label1", QStringLiteral("Number of nuclear loci"),
            QRect(label1, row(0), box1 - label1 - 4, kRowHeight));
  MakeLabel(frame, "Label2", QStringLiteral("Population size"),
            QRect(label1, row(1), box1 - label1 - 4, kRowHeight));
  MakeLabel(frame, "Label3", QStringLiteral("Number of populations"),
            QRect(label1, row(2), box1 - label1 - 4, kRowHeight));
  MakeLabel(frame, "Label4", QStringLiteral("Generations to run"),
            QRect(label1, row(3), box1 - label1 - 4, kRowHeight));
  MakeLabel(frame, "Label5", QStringLiteral("m "),
            QRect(label2, row(0), box2 - label2 - 4, kRowHeight));
  MakeLabel(frame, "Label6", QStringLiteral("f"),
            QRect(label2, row(1), box2 - label2 - 4, kRowHeight));
  MakeLabel(frame, "Label7", QStringLiteral("Initial frequency"),
            QRect(label2, row(2), box2 - label2 - 4, kRowHeight));
  MakeLabel(frame, "Label8", QStringLiteral("Number of populations to plot (drift)"),
            QRect(label2, row(3), box2 - label2 - 4, kRowHeight));

  txt_nloci = MakeBox(frame, "txt_nloci", QStringLiteral("1"), QString(),
                      QRect(box1, row(0), kBoxWidth, kRowHeight));
  txt_n = MakeBox(frame, "txt_n", QStringLiteral("10"), QString(),
                  QRect(box1, row(1), kBoxWidth, kRowHeight));
  txt_pops = MakeBox(frame, "txt_pops", QStringLiteral("200"), QString(),
                     QRect(box1, row(2), kBoxWidth, kRowHeight));
  txt_gen = MakeBox(frame, "txt_gen", QStringLiteral("50"), QString(),
                    QRect(box1, row(3), kBoxWidth, kRowHeight));
  txt_m = MakeBox(frame, "txt_m", QStringLiteral("0.1"), QString(),
                  QRect(box2, row(0), kBoxWidth, kRowHeight));
  txt_f = MakeBox(frame, "txt_f", QStringLiteral("-0.1"), QString(),
                  QRect(box2, row(1), kBoxWidth, kRowHeight));
  txt_freq = MakeBox(frame, "txt_freq", QStringLiteral("0.5"), QString(),
                     QRect(box2, row(2), kBoxWidth, kRowHeight));
  txt_nplot = MakeBox(frame, "txt_nplot", QStringLiteral("20"), QString(),
                      QRect(box2, row(3), kBoxWidth, kRowHeight));

  // UpDown1 stands at the right edge of the generations box.
  auto* updown =
      new UpDown(QStringLiteral("UpDown1"), txt_gen, kGenerationStep, 1, kMaxCount, frame);
  updown->setGeometry(box1 + kBoxWidth, row(3), kUpDownWidth, kRowHeight);

  const int buttons = box2 + kBoxWidth + 24;
  const int button_width = frame->width() - buttons - 12;
  cmd_ok = MakeButton(frame, "cmd_ok", QStringLiteral("Ok"), QString(),
                      QRect(buttons, row(0), button_width, kRowStep + kRowHeight));
  cmd_ok->setToolTip(QStringLiteral("Click here to start"));
  auto* cmd_clear = MakeButton(frame, "cmd_clear", QStringLiteral("Clear fields"), QString(),
                               QRect(buttons, row(2), button_width, kRowStep + kRowHeight));
  // While a run lasts, Stop stands where "Clear fields" is, under "Ok".
  m_run.PlaceStopButton(QRect(cmd_clear->mapTo(this, QPoint(0, 0)), cmd_clear->size()));

  const QColor paper = palette().color(QPalette::HighlightedText);
  pct_drift = MakePlot("pct_drift", this, kMargin, paper);
  pct_f = MakePlot("pct_f", this, kMargin + kPlotWidth + 8, paper);

  const int button = 110;
  auto* cmd_clear_screen = MakeButton(this, "cmd_clear_screen", QStringLiteral("Clear Screen"),
                                      QString(), QRect(kMargin, kButtonTop, button, kButtonHeight));
  auto* cmd_savepic =
      MakeButton(this, "cmd_savepic", QStringLiteral("Save picture"), QString(),
                 QRect(kWindowWidth - kMargin - 2 * button - 8, kButtonTop, button, kButtonHeight));
  auto* cmd_savefile =
      MakeButton(this, "cmd_savefile", QStringLiteral("Save File"), QString(),
                 QRect(kWindowWidth - kMargin - button, kButtonTop, button, kButtonHeight));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_savepic, 6);
  SetHelpTopic(cmd_savefile, 7);
  SetHelpTopic(cmd_clear, 8);
  SetHelpTopic(cmd_clear_screen, 8);
  SetHelpTopic(txt_gen, 17);

  connect(cmd_ok, &QPushButton::clicked, this, &FStatWindow::RunOk);
  connect(cmd_clear, &QPushButton::clicked, this, &FStatWindow::ClearFields);
  connect(cmd_clear_screen, &QPushButton::clicked, this, &FStatWindow::ClearScreen);
  connect(cmd_savepic, &QPushButton::clicked, this, &FStatWindow::SavePicture);
  connect(cmd_savefile, &QPushButton::clicked, this, &FStatWindow::SaveFile);
}

QLineEdit* FStatWindow::BoxOf(FStatInput input) const {
  switch (input) {
    case FStatInput::kLoci:
      return txt_nloci;
    case FStatInput::kSize:
      return txt_n;
    case FStatInput::kMigration:
      return txt_m;
    case FStatInput::kFrequency:
      return txt_freq;
    case FStatInput::kInbreeding:
      return txt_f;
    case FStatInput::kGenerations:
      return txt_gen;
    case FStatInput::kPopulations:
      return txt_pops;
    case FStatInput::kPlotted:
      return txt_nplot;
  }
  return txt_nloci;
}

void FStatWindow::RunOk() {
  Interaction& io = m_context.interaction;
  FStatTypedInputs typed;
  typed.loci = ReadBox(txt_nloci);
  typed.size = ReadBox(txt_n);
  typed.m = ReadBox(txt_m);
  typed.p0 = ReadBox(txt_freq);
  typed.f = ReadBox(txt_f);
  typed.generations = ReadBox(txt_gen);
  typed.populations = ReadBox(txt_pops);
  typed.plotted = ReadBox(txt_nplot);
  const FStatInputCheck check = CheckFStatInputs(typed);
  if (!check.Accepted()) {
    for (const FStatInputFailure& failure : check.failures) {
      io.ShowMessage(ToQString(failure.message), MessageKind::Warning, kAppTitle);
      if (failure.clears_box) BoxOf(failure.input)->clear();
    }
    BoxOf(check.failures.front().input)->setFocus();
    return;
  }

  // The run fills a state of its own, which becomes the window's once it is
  // drawn: a run stopped or short of memory leaves the last one in place.
  RunSession::Options options;
  options.uses_random = true;
  options.plots = {pct_drift, pct_f};
  if (!m_run.Begin(std::move(options))) return;
  RunSession::Phase simulate;
  simulate.job = std::make_unique<FStatSimulation>(m_context.state.random(), check.parameters);
  simulate.done = [this](SteppedJob& job) {
    auto& simulation = static_cast<FStatSimulation&>(job);
    DrawRun(std::make_shared<FStatState>(std::move(simulation.state())), simulation.picks());
  };
  m_run.Run(std::move(simulate));
}

void FStatWindow::DrawRun(const std::shared_ptr<FStatState>& result,
                          const std::vector<int>& picks) {
  // Steps of a few milliseconds: a generation of the F curves is six drawing
  // calls, a path segment a small part of one.
  constexpr int kCurveGenerationsPerStep = 256;
  constexpr std::int64_t kSegmentsPerStep = 4096;
  const int generations = result->run.generations;
  const int curve_steps = kCurveGenerationsPerStep;
  const std::int64_t paths_per_step = std::max<std::int64_t>(1, kSegmentsPerStep / generations);
  const std::int64_t paths = DriftPathCount(*result, picks);
  auto drawing = std::make_unique<StepSequence>();
  drawing->Add((generations + curve_steps - 1) / curve_steps,
               [this, result, curve_steps](std::int64_t step) {
                 const int first = static_cast<int>(step) * curve_steps + 1;
                 PrintFGenerations(*result, *pct_f, first, first + curve_steps - 1);
               });
  drawing->Then([this] { PrintFLegend(*pct_f); });
  drawing->Add((paths + paths_per_step - 1) / paths_per_step,
               [this, result, picks, paths_per_step](std::int64_t step) {
                 DrawDriftPaths(*result, picks, *pct_drift, step * paths_per_step, paths_per_step);
               });
  RunSession::Phase draw;
  draw.job = std::move(drawing);
  draw.on_worker = false;
  draw.done = [this, result](SteppedJob&) {
    m_state = std::move(*result);
    m_has_run = true;
  };
  m_run.Run(std::move(draw));
}

void FStatWindow::ClearFields() {
  for (QLineEdit* box : {txt_nloci, txt_n, txt_m, txt_freq, txt_f, txt_gen, txt_pops, txt_nplot}) {
    box->clear();
  }
  txt_nloci->setFocus();
}

void FStatWindow::ClearScreen() {
  pct_drift->ClearSurface();
  pct_f->ClearSurface();
  cartesianF(*pct_drift, *pct_f);
}

void FStatWindow::SaveFile() {
  Interaction& io = m_context.interaction;
  if (m_has_run) {
    if (const auto refused = CheckFStatReportSize(m_state)) {
      io.ShowMessage(ToQString(*refused), MessageKind::Warning, kAppTitle);
      return;
    }
  }
  SaveReportInRun(m_run, io, m_has_run,
                  [this] { return FStatReportStream(m_state, LocaleDecimal()); });
}

void FStatWindow::SavePicture() {
  Interaction& io = m_context.interaction;
  const QString path = SavePictureDialog(io);
  if (path.isEmpty() || !pct_drift->IsSurfaceVisible() || !pct_f->IsSurfaceVisible()) return;
  // Both surfaces as they stand side by side in the window.
  const QImage left = pct_drift->LogicalImage();
  const QImage right = pct_f->LogicalImage();
  QImage picture(left.width() + right.width(), std::max(left.height(), right.height()),
                 QImage::Format_RGB32);
  picture.fill(palette().color(QPalette::HighlightedText));
  {
    QPainter painter(&picture);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
  }
  WritePictureFile(io, picture, path);
}

}  // namespace maravel
