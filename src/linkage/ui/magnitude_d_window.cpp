#include "linkage/ui/magnitude_d_window.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

MagnitudeDWindow::MagnitudeDWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Magnitude of D");
  setFont(QFont("Arial", 9));

  auto* frame = new QGroupBox("Disequilibrium coefficient", this);
  auto* grid = new QGridLayout(frame);
  auto add_box = [&](int row, const char* name, const char* caption, const char* text) {
    auto* box = new QLineEdit(text, frame);
    box->setObjectName(name);
    box->setFixedWidth(60);
    grid->addWidget(new QLabel(caption, frame), row, 0);
    grid->addWidget(box, row, 1);
    return box;
  };
  txt_r = add_box(0, "txt_r", "Enter value of r:", "0.1");
  txt_d = add_box(1, "txt_d", "Enter value of D0:", "0.15");
  txt_gentorun = add_box(2, "txt_gentorun", "Generations to run", "100");
  txt_gentorun->setAlignment(Qt::AlignRight);
  auto* upd_gen_D = new UpDown("upd_gen_D", txt_gentorun, 10, 0, 10000, frame);
  grid->addWidget(upd_gen_D, 2, 2);
  chk_points = new QCheckBox("Link points", frame);
  chk_points->setObjectName("chk_points");
  chk_points->setChecked(true);
  grid->addWidget(chk_points, 3, 0, 1, 3);
  auto* cmd_ok = new QPushButton("Ok", frame);
  cmd_ok->setObjectName("cmd_ok");
  cmd_ok->setToolTip("Click here to start");
  grid->addWidget(cmd_ok, 4, 0, 1, 3, Qt::AlignHCenter);

  pct_D = new PlotWidget("pct_D", this);
  pct_D->setFixedSize(457, 417);
  pct_D->setFont(QFont("Arial", 9));
  pct_D->SetBackColor(Rgb{255, 255, 255});
  pct_D->SetCrossCursor(true);
  SetDecayScale(*pct_D);

  auto* cmd_clear = new QPushButton("Clear Screen", this);
  cmd_clear->setObjectName("cmd_clear");
  auto* cmd_savepic = new QPushButton("Save picture", this);
  cmd_savepic->setObjectName("cmd_savepic");
  auto* cmd_savefile = new QPushButton("Save file", this);
  cmd_savefile->setObjectName("cmd_savefile");

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_savepic, 6);
  SetHelpTopic(cmd_savefile, 7);
  SetHelpTopic(cmd_clear, 8);
  SetHelpTopic(txt_gentorun, 17);
  SetHelpTopic(txt_r, 23);
  SetHelpTopic(txt_d, 24);

  auto* left = new QVBoxLayout;
  left->addWidget(frame);
  left->addWidget(cmd_clear);
  left->addWidget(cmd_savepic);
  left->addWidget(cmd_savefile);
  left->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addWidget(pct_D);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_ok, &QPushButton::clicked, this, &MagnitudeDWindow::cmd_ok_Click);
  connect(cmd_savefile, &QPushButton::clicked, this, &MagnitudeDWindow::cmd_savefile_Click);
  connect(cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_D); });
  connect(cmd_clear, &QPushButton::clicked, this, [this] { pct_D->ClearSurface(); });
  connect(pct_D, &PlotWidget::MouseMove, this, [this](double x, double y) {
    pct_D->SetToolTip(DecayPointerText(x, y, LocaleDecimal()));
  });
}

void MagnitudeDWindow::cmd_ok_Click() {
  // The curve's colour is random: the generator belongs to another window's
  // run until it ends.
  if (!m_context.runs.RandomAvailable()) return;
  DecayState& decay = m_context.state.linkage().decay;
  auto tell = [this](const char* text) {
    m_context.interaction.ShowMessage(QString::fromUtf8(text), MessageKind::Plain, kAppTitle);
  };
  decay.RecombinationRate = ReadBox(txt_r);
  const double d0 = ReadBox(txt_d);
  const std::optional<std::int16_t> generations = RoundToInt16(ReadBox(txt_gentorun));
  const auto refusal = CheckDecayInputs(decay.RecombinationRate, d0, generations);
  if (refusal && refusal->field == DecayField::kD) {
    tell(kDecayDRange);
    txt_d->clear();
    return;
  }
  decay.InitialDisequilibrium = d0;
  if (refusal) {
    tell(refusal->message.c_str());
    (refusal->field == DecayField::kR ? txt_r : txt_gentorun)->clear();
    return;
  }
  decay.DecayGenerations = *generations;
  decay.LinkPoints = chk_points->isChecked();

  if (decay.PreviousDecayGenerations > 0 &&
      decay.PreviousDecayGenerations != decay.DecayGenerations) {
    tell(kDecayGenerationsChanged);
    pct_D->ClearSurface();
  }
  if (const auto sign = DecaySignMessage(ReferenceD, d0)) {
    tell(sign->c_str());
    pct_D->ClearSurface();
  } else if (ReferenceD == 0) {
    ReferenceD = d0;
  }

  if (d0 >= 0) {
    DrawPositiveDAxes(*pct_D, decay.DecayGenerations);
    PlotPositiveDecay(*pct_D, decay, m_context.state.random());
  } else {
    DrawNegativeDAxes(*pct_D, decay.DecayGenerations);
    PlotNegativeDecay(*pct_D, decay, m_context.state.random());
  }
  HasDecayData = true;
}

void MagnitudeDWindow::cmd_savefile_Click() {
  if (!HasDecayData) {
    m_context.interaction.ShowMessage("No data to save", MessageKind::Plain, kAppTitle);
    return;
  }
  SaveReportCommand(m_context.interaction, true, [this] {
    return DecayReport(ReadBox(txt_r), ReadBox(txt_d), ReadBox(txt_gentorun),
                       m_context.state.linkage().decay, LocaleDecimal());
  });
}

}  // namespace maravel
