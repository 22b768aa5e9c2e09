#include "drift/ui/freqmut_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "drift/drift_plot.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

FreqMutWindow::FreqMutWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Neutral mutation"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(FormClientSize(10890, 6915));
  BuildControls();
}

void FreqMutWindow::BuildControls() {
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(TwipsRect(120, 120, 3000, 3600));
  MakeLabel(frame1, "Label1", QStringLiteral("Ne"), TwipsRect(120, 180, 2760, 255));
  txt_ne =
      MakeBox(frame1, "txt_ne", QStringLiteral("10"), QString(), TwipsRect(120, 450, 1215, 330));
  MakeLabel(frame1, "Label2", QStringLiteral("Gen. Interval between mutations"),
            TwipsRect(120, 930, 2760, 255));
  txt_int =
      MakeBox(frame1, "txt_int", QStringLiteral("30"), QString(), TwipsRect(120, 1200, 1215, 330));
  MakeLabel(frame1, "Label6", QStringLiteral("Generations to run"),
            TwipsRect(120, 1680, 2760, 255));
  txt_gen =
      MakeBox(frame1, "txt_gen", QStringLiteral("200"), QString(), TwipsRect(120, 1950, 1215, 330));

  // UpDown1 stands beside the generations box but is bound to no box: its
  // arrows change nothing.
  auto* updown = new QWidget(frame1);
  updown->setObjectName(QStringLiteral("UpDown1"));
  const QRect box = txt_gen->geometry();
  updown->setGeometry(box.right() + 1, box.top(), 16, box.height());
  auto* up = new QToolButton(updown);
  up->setObjectName(QStringLiteral("UpDown1_up"));
  up->setArrowType(Qt::UpArrow);
  up->setGeometry(0, 0, 16, box.height() / 2);
  auto* down = new QToolButton(updown);
  down->setObjectName(QStringLiteral("UpDown1_down"));
  down->setArrowType(Qt::DownArrow);
  down->setGeometry(0, box.height() / 2, 16, box.height() - box.height() / 2);

  cmd_ok = MakeButton(frame1, "cmd_ok", QStringLiteral("Ok"), QStringLiteral("Click here to start"),
                      TwipsRect(120, 2640, 1215, 735));

  auto* cmd_clear =
      MakeButton(this, "cmd_clear", QStringLiteral("Clear Screen"),
                 QStringLiteral("Clears the screen"), TwipsRect(120, 3960, 1455, 495));
  auto* cmd_savefile = MakeButton(this, "cmd_savefile", QStringLiteral("Save File"), QString(),
                                  TwipsRect(1665, 3960, 1455, 495));
  cmd_savefile->setEnabled(false);
  auto* cmd_save_pic = MakeButton(this, "cmd_save_pic", QStringLiteral("Save Picture"),
                                  QStringLiteral("Saves the picture in a BMP file"),
                                  TwipsRect(120, 4560, 1455, 495));

  pct_freqmut = new PlotWidget(QStringLiteral("pct_freqmut"), this);
  pct_freqmut->setGeometry(TwipsRect(3240, 240, 7275, 6195));
  QFont plot_font(QStringLiteral("Arial"));
  plot_font.setPointSizeF(8.25);
  pct_freqmut->setFont(plot_font);
  pct_freqmut->SetCrossCursor(true);
  pct_freqmut->SetBackColor({255, 255, 255});
  pct_freqmut->ClearSurface();
  SetFreqMutScale(*pct_freqmut);

  connect(cmd_ok, &QPushButton::clicked, this, &FreqMutWindow::RunOk);
  connect(cmd_clear, &QPushButton::clicked, this, &FreqMutWindow::ClearScreen);
  connect(cmd_save_pic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_freqmut); });
  // The same read-out as the drift plot: the p under the pointer.
  connect(pct_freqmut, &PlotWidget::MouseMove, this,
          [this](double x, double y) { pct_freqmut->SetToolTip(DriftPointerText(x, y)); });
}

void FreqMutWindow::RunOk() {
  // The generator belongs to another window's run until it ends.
  if (!m_context.runs.RandomAvailable()) return;
  Interaction& io = m_context.interaction;
  const FreqMutCheck check = SettleFreqMutInputs(
      ReadBox(txt_ne), ReadBox(txt_int), ReadBox(txt_gen), m_effective_size, m_mutation_interval);
  if (!check.refusals.empty()) {
    for (const FreqMutRefusal& refusal : check.refusals) {
      io.ShowMessage(ToQString(refusal.message), MessageKind::Warning, kAppTitle);
      QLineEdit* box = txt_ne;
      if (refusal.input == FreqMutInput::kInterval) box = txt_int;
      if (refusal.input == FreqMutInput::kGenerations) box = txt_gen;
      box->clear();
      box->setFocus();
    }
    return;
  }
  const FreqMutSettings& settings = check.settings;
  m_effective_size = settings.effective_size;
  m_mutation_interval = settings.interval;
  if (m_previous_generation_count > 0 && m_previous_generation_count != settings.generations) {
    io.ShowMessage(QString::fromLatin1(kFreqMutGraphClearedMessage), MessageKind::Plain, kAppTitle);
    m_previous_generation_count = settings.generations;
    pct_freqmut->ClearSurface();
  }
  if (m_previous_generation_count == 0) m_previous_generation_count = settings.generations;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  NeutralMutationRun run = NewMutationPaths(settings);
  mutPoints(run);
  cartesian_freqmut(*pct_freqmut);
  driftMut(run, m_context.state.random());
  cartesian_plot_freqmut(run, *pct_freqmut);
  m_run = std::move(run);
  QApplication::restoreOverrideCursor();
}

void FreqMutWindow::ClearScreen() {
  pct_freqmut->ClearSurface();
  cartesian_freqmut(*pct_freqmut);
}

}  // namespace maravel
