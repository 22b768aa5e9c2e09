#include "drift/ui/muller_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

MullerWindow::MullerWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_run(context.runs, this) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Muller's Ratchet"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(FormClientSize(11685, 6780));
  BuildControls();
}

void MullerWindow::BuildControls() {
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(TwipsRect(120, 240, 4080, 4320));
  MakeLabel(frame1, "Label2", QStringLiteral("Population size of haploid chromosomes"),
            TwipsRect(120, 180, 3840, 255));
  txt_haploid = MakeBox(frame1, "txt_haploid", QStringLiteral("20"), QString(),
                        TwipsRect(120, 450, 1215, 330));
  MakeLabel(frame1, "Label1", QStringLiteral("Number of loci per individual"),
            TwipsRect(120, 900, 3840, 255));
  txt_loci =
      MakeBox(frame1, "txt_loci", QStringLiteral("10"), QString(), TwipsRect(120, 1170, 1215, 330));
  MakeLabel(frame1, "Label4", QStringLiteral("Selection coefficient "),
            TwipsRect(120, 1620, 3840, 255));
  txt_s =
      MakeBox(frame1, "txt_s", QStringLiteral("0.01"), QString(), TwipsRect(120, 1890, 1215, 330));
  MakeLabel(frame1, "Label3", QStringLiteral("Mutation chance"), TwipsRect(120, 2340, 3840, 255));
  txt_m =
      MakeBox(frame1, "txt_m", QStringLiteral("0.06"), QString(), TwipsRect(120, 2610, 1215, 330));
  MakeLabel(frame1, "Label5", QStringLiteral("Number of generations"),
            TwipsRect(120, 3060, 3840, 255));
  txt_generation = MakeBox(frame1, "txt_generation", QStringLiteral("200"), QString(),
                           TwipsRect(120, 3330, 1215, 330));

  auto* updown = new UpDown(QStringLiteral("UpDown1"), txt_generation, 10, 0, 550, frame1);
  const QRect box = txt_generation->geometry();
  updown->setGeometry(box.right() + 1, box.top(), 16, box.height());

  cmd_ok = new QPushButton(QStringLiteral("Ok"), frame1);
  cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
  cmd_ok->setToolTip(QStringLiteral("Click here to start"));
  cmd_ok->setGeometry(TwipsRect(2040, 2580, 1815, 495));
  // "Clear fields" has no command.
  auto* cmd_clear = new QPushButton(QStringLiteral("Clear fields"), frame1);
  cmd_clear->setObjectName(QStringLiteral("cmd_clear"));
  cmd_clear->setGeometry(TwipsRect(2040, 3240, 1815, 495));
  // While a run lasts, Stop stands where "Clear fields" is, under "Ok".
  m_run.PlaceStopButton(QRect(cmd_clear->mapTo(this, QPoint(0, 0)), cmd_clear->size()));

  pgb_muller = new QProgressBar(this);
  pgb_muller->setObjectName(QStringLiteral("pgb_muller"));
  pgb_muller->setGeometry(TwipsRect(120, 4680, 4080, 255));
  pgb_muller->setTextVisible(false);
  pgb_muller->setRange(0, 100);
  pgb_muller->setValue(0);

  lbl_pick = MakeLabel(this, "lbl_pick", QStringLiteral("Change plot to generation"),
                       TwipsRect(120, 5160, 4080, 255));
  cmb_pick = new QComboBox(this);
  cmb_pick->setObjectName(QStringLiteral("cmb_pick"));
  cmb_pick->setGeometry(TwipsRect(120, 5430, 2400, 330));
  cmb_pick->setPlaceholderText(QStringLiteral("Pick a generation"));
  cmb_pick->setCurrentIndex(-1);
  cmb_pick->setMaxVisibleItems(20);
  lbl_pick->hide();
  cmb_pick->hide();

  const QColor paper = palette().color(QPalette::HighlightedText);
  pct_muller = new PlotWidget(QStringLiteral("pct_muller"), this);
  pct_muller->setGeometry(TwipsRect(4320, 360, 6795, 5295));
  QFont plot_font(QStringLiteral("Arial"));
  plot_font.setPointSizeF(8.25);
  pct_muller->setFont(plot_font);
  pct_muller->SetCrossCursor(true);
  pct_muller->SetBackColor({paper.red(), paper.green(), paper.blue()});
  pct_muller->ClearSurface();
  SetRatchetScale(*pct_muller);

  connect(cmd_ok, &QPushButton::clicked, this, &MullerWindow::RunOk);
  connect(cmb_pick, &QComboBox::activated, this, &MullerWindow::PickGeneration);
}

void MullerWindow::RunOk() {
  Interaction& io = m_context.interaction;
  RatchetParameters parameters;
  const std::vector<RatchetRefusal> refusals = CheckRatchetInputs(
      RoundToInt16(ReadBox(txt_haploid)), RoundToInt16(ReadBox(txt_loci)), ReadBox(txt_s),
      ReadBox(txt_m), RoundToInt16(ReadBox(txt_generation)), &parameters);
  if (!refusals.empty()) {
    for (const RatchetRefusal& refusal : refusals) {
      io.ShowMessage(ToQString(refusal.message), MessageKind::Warning, kAppTitle);
      QLineEdit* box = txt_haploid;
      if (refusal.input == RatchetInput::kLoci) box = txt_loci;
      if (refusal.input == RatchetInput::kSelection) box = txt_s;
      if (refusal.input == RatchetInput::kGenerations) box = txt_generation;
      if (refusal.empty_box) box->clear();
      box->setFocus();
    }
    return;
  }

  RunSession::Options options;
  options.uses_random = true;
  options.plots = {pct_muller};
  options.progress_bar = pgb_muller;
  if (!m_run.Begin(std::move(options))) return;
  pgb_muller->setRange(0, parameters.generations);
  pgb_muller->setValue(0);
  RunSession::Phase simulate;
  simulate.job = std::make_unique<RatchetRun>(parameters, m_context.state.random(), m_work_budget);
  simulate.progress = [this](std::int64_t generations_done) {
    pgb_muller->setValue(static_cast<int>(generations_done));
  };
  simulate.done = [this, generations = parameters.generations](SteppedJob& job) {
    RatchetResult result = static_cast<RatchetRun&>(job).TakeResult();
    if (result.stopped_after) {
      // The last complete run stays, with its bars and its progress.
      m_run.Finish();
      pgb_muller->setRange(0, std::max(m_result.generations, 1));
      pgb_muller->setValue(m_result.generations);
      m_context.interaction.ShowMessage(
          ToQString(RatchetStoppedMessage(*result.stopped_after, generations)),
          MessageKind::Warning, kAppTitle);
      txt_generation->setFocus();
      return;
    }
    m_result = std::move(result);
    pct_muller->ClearSurface();
    plot(m_result.generations);
    fillpick(m_result.generations);
  };
  m_run.Run(std::move(simulate));
}

void MullerWindow::plot(int generation) { DrawLoadBars(m_result, generation, *pct_muller); }

void MullerWindow::fillpick(int generations) {
  for (const std::string& item : RatchetPickItems(generations)) cmb_pick->addItem(ToQString(item));
  lbl_pick->show();
  cmb_pick->show();
}

void MullerWindow::PickGeneration(int index) {
  if (index < 0) return;
  const int generation = cmb_pick->itemText(index).toInt();
  pct_muller->ClearSurface();
  // Items of earlier, longer runs stay in the list; the last run has no bars
  // beyond its own G.
  if (generation > m_result.generations) {
    m_context.interaction.ShowMessage(
        QStringLiteral("The last run has only %1 generations.").arg(m_result.generations),
        MessageKind::Information, kAppTitle);
    return;
  }
  plot(generation);
}

}  // namespace maravel
