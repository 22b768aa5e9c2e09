#include "flow/ui/continent_island_window.h"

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

ContinentIslandWindow::ContinentIslandWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Continent-Island model of migration");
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
  txt_continent = add_box(0, "txt_continent", "Continent population allele frequency (pC)", "0.9");
  txt_island = add_box(1, "txt_island", "Island population allele frequency (pI)", "0.1");
  txt_m = add_box(2, "txt_m", "Immigration replacement rate m", "0.1");
  txt_m->setToolTip("Migration rate from pop1 to pop2");
  txt_gen = add_box(3, "txt_gen", "Generations to run", "100");
  txt_gen->setReadOnly(true);
  auto* spinner = new UpDown("UpDown1", txt_gen, 10, 0, 10000, this);
  inputs->addWidget(spinner, 3, 2);
  inputs->setColumnMinimumWidth(0, 190);

  auto* cmd_ok = new QPushButton("Ok", this);
  cmd_ok->setObjectName("cmd_ok");
  cmd_ok->setToolTip("Click here to start");

  m_results = MakeFrequencyFrame(this, "Continent", QColor(255, 0, 0), "Island", QColor(0, 0, 255),
                                 {{{"lbl_cp", "lbl_c_p2", "lbl_c_2pq", "lbl_c_q2"},
                                   {"lbl_ip", "lbl_i_p2", "lbl_i_2pq", "lbl_i_q2"}}});

  pct_contisland = new PlotWidget("pct_contisland", this);
  pct_contisland->setFixedSize(453, 421);
  QFont plot_font("Arial");
  plot_font.setPointSizeF(8.25);
  pct_contisland->setFont(plot_font);
  pct_contisland->SetBackColor(Rgb{255, 255, 255});
  pct_contisland->SetCrossCursor(true);
  SetMigrationScale(*pct_contisland, MigrationFrameKind::kIsland);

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
  right->addWidget(pct_contisland);
  right->addLayout(buttons);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_ok, &QPushButton::clicked, this, &ContinentIslandWindow::cmd_ok_Click);
  connect(cmd_save_file, &QPushButton::clicked, this, &ContinentIslandWindow::cmd_save_file_Click);
  connect(cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_contisland); });
  connect(cmd_clear_screen, &QPushButton::clicked, this,
          [this] { pct_contisland->ClearSurface(); });
  connect(pct_contisland, &PlotWidget::MouseMove, this,
          [this](double x, double y) { pct_contisland->SetToolTip(MigrationPointerText(x, y)); });
}

void ContinentIslandWindow::cmd_ok_Click() {
  QLineEdit* boxes[] = {txt_continent, txt_island, txt_m};
  const ContinentIslandInputs typed{ReadBox(txt_continent), ReadBox(txt_island), ReadBox(txt_m)};
  const auto refusal = CheckContinentIslandInputs(typed);
  // Inputs that passed before the refused one are kept, as they were stored one by one.
  const int passed = refusal ? refusal->field : 3;
  if (passed > 0) m_stored.pC = typed.pC;
  if (passed > 1) m_stored.pI = typed.pI;
  if (passed > 2) m_stored.m = typed.m;
  if (refusal) {
    m_context.interaction.ShowMessage(ToQString(refusal->message), MessageKind::Plain, kAppTitle);
    QLineEdit* box = boxes[refusal->field];
    box->setFocus();
    box->clear();
    return;
  }
  ContinentIslandSeries& series = m_context.state.flow().continentIsland;
  // The box only changes through its spinner, which keeps it within 0 .. 10000.
  series.GenerationCount = std::clamp<int>(RoundToInt16(ReadBox(txt_gen)).value_or(0), 0, 10000);
  DrawContinentIslandAxes(*pct_contisland, series);
  RunContinentIsland(series, m_stored.pC, m_stored.pI, m_stored.m, *pct_contisland);
  ShowFrequencyTexts(m_results, ShowContinentIslandGenotypes(series, LocaleDecimal()));
  m_hasRun = true;
}

void ContinentIslandWindow::cmd_save_file_Click() {
  SaveReportCommand(m_context.interaction, m_hasRun, [this] {
    return ContinentIslandReport(m_stored, m_context.state.flow().continentIsland, LocaleDecimal());
  });
}

}  // namespace maravel
