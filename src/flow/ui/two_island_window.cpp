#include "flow/ui/two_island_window.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numeric_input.h"
#include "flow/migration_plot.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

TwoIslandWindow::TwoIslandWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Island-island model of migration");
  setFont(QFont("Arial", 9));

  auto* inputs = new QGridLayout;
  auto add_box = [&](int row, const char* name, const char* caption, const char* text) {
    auto* box = new QLineEdit(text, this);
    box->setObjectName(name);
    box->setFixedWidth(60);
    auto* label = new QLabel(caption, this);
    label->setWordWrap(true);
    inputs->addWidget(label, row, 0);
    inputs->addWidget(box, row, 1);
    return box;
  };
  txt_island1 = add_box(0, "txt_island1", "Island 1 population allele frequency (p1)", "0.9");
  txt_island2 = add_box(1, "txt_island2", "Island 2 population allele frequency (p2)", "0.1");
  txt_m1 = add_box(2, "txt_m1", "Immigration replacement rate m1 (Island 1 -> Island 2)", "0.05");
  txt_m2 = add_box(3, "txt_m2", "Immigration replacement rate m2 (Island 2 -> Island 1)", "0.05");
  txt_gen = add_box(4, "txt_gen", "Generations to run", "100");
  txt_gen->setReadOnly(true);
  inputs->addWidget(new UpDown("UpDown1", txt_gen, 10, 0, 10000, this), 4, 2);
  inputs->setColumnMinimumWidth(0, 190);

  auto* cmd_ok = new QPushButton("Ok", this);
  cmd_ok->setObjectName("cmd_ok");
  cmd_ok->setToolTip("Click here to start");

  m_results = MakeFrequencyFrame(this, "Island 1", QColor(255, 0, 0), "Island 2", QColor(0, 0, 255),
                                 {{{"lbl_p1", "lbl_i1_p2", "lbl_i1_2pq", "lbl_i1_q2"},
                                   {"lbl_p2", "lbl_i2_p2", "lbl_i2_2pq", "lbl_i2_q2"}}});

  pct_twoisland = new PlotWidget("pct_twoisland", this);
  pct_twoisland->setFixedSize(453, 421);
  QFont plot_font("Arial");
  plot_font.setPointSizeF(8.25);
  pct_twoisland->setFont(plot_font);
  pct_twoisland->SetBackColor(Rgb{255, 255, 255});
  pct_twoisland->SetCrossCursor(true);
  SetMigrationScale(*pct_twoisland, MigrationFrameKind::kIsland);

  auto* cmd_save_picture = new QPushButton("Save Picture", this);
  cmd_save_picture->setObjectName("cmd_save_picture");
  cmd_save_picture->setToolTip("Saves the picture in BMP format");
  auto* cmd_save_file = new QPushButton("Save File", this);
  cmd_save_file->setObjectName("cmd_save_file");
  cmd_save_file->setToolTip("Saves the calculated values");
  auto* cmd_clear_screen = new QPushButton("Clear Screen", this);
  cmd_clear_screen->setObjectName("cmd_clear_screen");
  cmd_clear_screen->setToolTip("Clears the screen");

  auto* left = new QVBoxLayout;
  left->addLayout(inputs);
  left->addWidget(cmd_ok, 0, Qt::AlignLeft);
  left->addWidget(m_results.frame);
  left->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmd_save_picture);
  buttons->addWidget(cmd_save_file);
  buttons->addWidget(cmd_clear_screen);
  auto* right = new QVBoxLayout;
  right->addWidget(pct_twoisland);
  right->addLayout(buttons);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_ok, &QPushButton::clicked, this, &TwoIslandWindow::cmd_ok_Click);
  connect(cmd_save_file, &QPushButton::clicked, this, &TwoIslandWindow::cmd_save_file_Click);
  connect(cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_twoisland); });
  connect(cmd_clear_screen, &QPushButton::clicked, this, [this] { pct_twoisland->ClearSurface(); });
  connect(pct_twoisland, &PlotWidget::MouseMove, this,
          [this](double x, double y) { pct_twoisland->SetToolTip(MigrationPointerText(x, y)); });
}

void TwoIslandWindow::cmd_ok_Click() {
  QLineEdit* boxes[] = {txt_island1, txt_island2, txt_m1, txt_m2};
  float* stored[] = {&m_stored.p1, &m_stored.p2, &m_stored.m1, &m_stored.m2};
  std::array<double, 4> typed{};
  for (std::size_t i = 0; i < 4; ++i) typed[i] = ReadBox(boxes[i]);
  const auto refusal = CheckTwoIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  const int passed = refusal ? refusal->field : 4;
  for (int i = 0; i < passed; ++i)
    *stored[i] = static_cast<float>(typed[static_cast<std::size_t>(i)]);
  if (refusal) {
    m_context.interaction.ShowMessage(ToQString(refusal->message), MessageKind::Plain, kAppTitle);
    QLineEdit* box = boxes[refusal->field];
    box->setFocus();
    box->clear();
    return;
  }
  // The box only changes through its spinner, which keeps it within 0 .. 10000.
  m_storedGenerations = std::clamp<int>(RoundToInt16(ReadBox(txt_gen)).value_or(0), 0, 10000);
  TwoIslandSeries& series = m_context.state.flow().twoIsland;
  DrawTwoIslandAxes(*pct_twoisland, m_storedGenerations);
  RunTwoIsland(series, m_stored.p1, m_stored.p2, m_stored.m1, m_stored.m2, m_storedGenerations,
               *pct_twoisland);
  ShowFrequencyTexts(m_results, ShowTwoIslandGenotypes(series, LocaleDecimal()));
  m_hasRun = true;
}

void TwoIslandWindow::cmd_save_file_Click() {
  SaveReportCommand(m_context.interaction, m_hasRun, [this] {
    return TwoIslandReport(m_stored, m_context.state.flow().twoIsland, LocaleDecimal());
  });
}

}  // namespace maravel
