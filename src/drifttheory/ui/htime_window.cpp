#include "drifttheory/ui/htime_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

HTimeWindow::HTimeWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_run_session(context.runs, this) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Heterozigosity decline over time"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(800, 600);
  BuildControls();
}

void HTimeWindow::BuildControls() {
  MakeLabel(this, "Label1", QStringLiteral("Effective population size"), QRect(12, 12, 190, 24));
  txt_size = MakeBox(this, "txt_size", QStringLiteral("100"), QString(), QRect(206, 12, 80, 24));
  MakeLabel(this, "Label2", QStringLiteral("Initial allele frequency P(A)"),
            QRect(12, 44, 190, 24));
  txt_p = MakeBox(this, "txt_p", QStringLiteral("0.05"),
                  QStringLiteral("Enter the frequency of allele A "), QRect(206, 44, 80, 24));
  MakeLabel(this, "Label3", QStringLiteral("Generations to run"), QRect(330, 12, 130, 24));
  txt_gen = MakeBox(this, "txt_gen", QStringLiteral("100"),
                    QStringLiteral("Number of generations to run"), QRect(464, 12, 74, 24));
  auto* updown = new UpDown(QStringLiteral("UpDown1"), txt_gen, 10, 0, 100000, this);
  const QRect box = txt_gen->geometry();
  updown->setGeometry(box.right() + 1, box.top(), 16, box.height());

  chk_drift = new QCheckBox(
      QStringLiteral("Show the heterezigosity (H) in independent replicate populations?"), this);
  chk_drift->setObjectName(QStringLiteral("chk_drift"));
  chk_drift->setGeometry(12, 80, 600, 24);
  chk_drift->setChecked(true);
  lbl_drift = MakeLabel(this, "lbl_drift", QStringLiteral("Number of populations"),
                        QRect(32, 110, 170, 24));
  lbl_drift->setEnabled(false);
  txt_drift = MakeBox(this, "txt_drift", QStringLiteral("6"), QString(), QRect(206, 110, 80, 24));

  cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"), QStringLiteral("Click here to start"),
                      QRect(640, 12, 148, 36));
  // While a run lasts, Stop stands under "Ok".
  m_run_session.PlaceStopButton(QRect(640, 56, 148, 36));

  pct_h = new PlotWidget(QStringLiteral("pct_h"), this);
  pct_h->setGeometry(8, 146, 620, 446);
  pct_h->setFont(QFont(QStringLiteral("Arial"), 8));
  pct_h->SetCrossCursor(true);
  pct_h->SetBackColor({255, 255, 255});
  pct_h->ClearSurface();
  SetHTimeScale(*pct_h);

  auto* cmd_savepic = MakeButton(this, "cmd_savepic", QStringLiteral("Save picture"),
                                 QStringLiteral("Save the current picture in bitmap format file"),
                                 QRect(640, 468, 148, 36));
  auto* cmd_clear = MakeButton(this, "cmd_clear", QStringLiteral("Clear Screen"),
                               QStringLiteral("Clears the screen"), QRect(640, 512, 148, 36));
  auto* cmd_savefile =
      MakeButton(this, "cmd_savefile", QStringLiteral("Save file"),
                 QStringLiteral("Save a text file with the calculated values for all generations"),
                 QRect(640, 556, 148, 36));

  connect(chk_drift, &QCheckBox::toggled, this, [this](bool checked) {
    lbl_drift->setEnabled(checked);
    txt_drift->setEnabled(checked);
    if (checked) txt_drift->setFocus();
  });
  connect(cmd_ok, &QPushButton::clicked, this, &HTimeWindow::RunOk);
  connect(cmd_clear, &QPushButton::clicked, this, [this] { pct_h->ClearSurface(); });
  connect(cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_h); });
  connect(cmd_savefile, &QPushButton::clicked, this, &HTimeWindow::SaveFile);
}

void HTimeWindow::RunOk() {
  // The replicates draw random numbers: not while another window's run holds
  // the generator.
  if (!m_context.runs.RandomAvailable()) return;
  HTimeInputs inputs;
  inputs.generations = ReadBox(txt_gen);
  inputs.p = ReadBox(txt_p);
  inputs.size = ReadBox(txt_size);
  inputs.replicates_enabled = txt_drift->isEnabled();
  inputs.replicates = ReadBox(txt_drift);
  const HTimePlan plan = PlanHTimeRun(inputs, m_previous_generations);
  for (const std::string& message : plan.messages) {
    m_context.interaction.ShowMessage(ToQString(message), MessageKind::Plain, kAppTitle);
  }
  if (!plan.accepted) return;
  RunSession::Options options;
  options.uses_random = true;
  options.plots = {pct_h};
  if (!m_run_session.Begin(std::move(options))) return;
  if (plan.clear_plot) pct_h->ClearSurface();
  RunSession::Phase simulate;
  simulate.job = std::make_unique<HTimeSimulation>(plan, m_context.state.random());
  simulate.done = [this, generations = plan.generations](SteppedJob& job) {
    auto run = std::make_shared<HTimeRun>(std::move(static_cast<HTimeSimulation&>(job).run()));
    RunSession::Phase draw;
    draw.job = HTimeDrawing(*run, *pct_h);
    draw.on_worker = false;
    draw.done = [this, run, generations](SteppedJob&) {
      m_run = std::move(*run);
      m_previous_generations = generations;
      m_has_run = true;
    };
    m_run_session.Run(std::move(draw));
  };
  m_run_session.Run(std::move(simulate));
}

void HTimeWindow::SaveFile() {
  SaveReportInRun(m_run_session, m_context.interaction, m_has_run,
                  [this] { return HTimeReportStream(m_run, LocaleDecimal()); });
}

}  // namespace maravel
