#include "flow/ui/gene_flow_window.h"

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

GeneFlowWindow::GeneFlowWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Gene Flow");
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
  txt_p1 = add_box(0, "txt_p1", "p Population 1 :", "1");
  txt_p2 = add_box(1, "txt_p2", "p Population 2 :", "0.05");
  txt_m1 = add_box(2, "txt_m1", "Immigration replacement rate m1", "0.03");
  txt_m1->setToolTip("Migration rate from pop1 to pop2");
  txt_m2 = add_box(3, "txt_m2", "Immigration replacement rate m2", "0.04");
  txt_m2->setToolTip("Migration rate from pop2 to pop1");
  txt_gen_flow = add_box(4, "txt_gen_flow", "Generations to run", "100");
  txt_gen_flow->setReadOnly(true);
  inputs->addWidget(new UpDown("UpDown1", txt_gen_flow, 10, 0, 10000, this), 4, 2);
  inputs->setColumnMinimumWidth(0, 190);

  auto* cmd_ok = new QPushButton("Ok", this);
  cmd_ok->setObjectName("cmd_ok");

  m_results =
      MakeFrequencyFrame(this, "Population 1", QColor(255, 0, 0), "Population 2", QColor(0, 0, 255),
                         {{{"lbl_p1_p", "lbl_p1_p2", "lbl_p1_2pq", "lbl_p1_q2"},
                           {"lbl_p2_p", "lbl_p2_p2", "lbl_p2_2pq", "lbl_p2_q2"}}});

  pct_flow = new PlotWidget("pct_flow", this);
  pct_flow->setFixedSize(453, 413);
  QFont plot_font("Arial");
  plot_font.setPointSizeF(8.25);
  pct_flow->setFont(plot_font);
  pct_flow->SetBackColor(Rgb{255, 255, 255});
  pct_flow->SetCrossCursor(true);
  SetMigrationScale(*pct_flow, MigrationFrameKind::kGeneFlow);

  auto* cmd_save_picture = new QPushButton("Save Picture", this);
  cmd_save_picture->setObjectName("cmd_save_picture");
  auto* cmd_save_file = new QPushButton("Save File", this);
  cmd_save_file->setObjectName("cmd_save_file");
  auto* cmd_clear_screen = new QPushButton("Clear Screen", this);
  cmd_clear_screen->setObjectName("cmd_clear_screen");

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_save_picture, 6);
  SetHelpTopic(cmd_save_file, 7);
  SetHelpTopic(cmd_clear_screen, 8);
  SetHelpTopic(txt_gen_flow, 17);
  SetHelpTopic(txt_p1, 36);
  SetHelpTopic(txt_p2, 37);
  SetHelpTopic(txt_m1, 38);
  SetHelpTopic(txt_m2, 39);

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
  right->addWidget(pct_flow);
  right->addLayout(buttons);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_ok, &QPushButton::clicked, this, &GeneFlowWindow::cmd_ok_Click);
  connect(cmd_save_file, &QPushButton::clicked, this, &GeneFlowWindow::cmd_save_file_Click);
  connect(cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_flow); });
  connect(cmd_clear_screen, &QPushButton::clicked, this, [this] { pct_flow->ClearSurface(); });
  connect(pct_flow, &PlotWidget::MouseMove, this,
          [this](double x, double y) { pct_flow->SetToolTip(MigrationPointerText(x, y)); });
}

int GeneFlowWindow::GenerationsInBox() const {
  // The box only changes through its spinner, which keeps it within 0 .. 10000.
  return std::clamp<int>(RoundToInt16(ReadBox(txt_gen_flow)).value_or(0), 0, 10000);
}

void GeneFlowWindow::cmd_ok_Click() {
  GeneFlowSeries& flow = m_context.state.flow().geneFlow;
  // The first run of this window compares against its own box, so that no
  // generations message precedes the first plot.
  if (!m_ranInThisWindow) PreviousFlowGenerations = static_cast<std::int16_t>(GenerationsInBox());
  m_ranInThisWindow = true;
  flow.FlowInputsValid = true;
  flow.FlowHasRun = true;

  QLineEdit* boxes[] = {txt_p1, txt_p2, txt_m1, txt_m2};
  std::array<double, 4> typed{};
  for (std::size_t i = 0; i < 4; ++i) typed[i] = ReadBox(boxes[i]);
  for (const FlowRefusal& refusal : CheckGeneFlowInputs(typed)) {
    QLineEdit* box = boxes[refusal.field];
    box->clear();
    box->setFocus();
    m_context.interaction.ShowMessage(ToQString(refusal.message), MessageKind::Information,
                                      QStringLiteral("Flow"));
    flow.FlowInputsValid = false;
  }
  if (!flow.FlowInputsValid) return;

  const int generations = GenerationsInBox();
  if (generations != PreviousFlowGenerations) {
    m_context.interaction.ShowMessage(
        "Number of generations is different from previous run. Screen will be cleared before new "
        "plot.",
        MessageKind::Plain, kAppTitle);
    pct_flow->ClearSurface();
  }
  PrepareGeneFlow(flow, generations, typed[0], typed[1], typed[2], typed[3]);
  DrawGeneFlowAxes(*pct_flow, flow);
  RunGeneFlow(flow, *pct_flow);
  ShowFrequencyTexts(m_results, ShowGeneFlowGenotypes(flow, LocaleDecimal()));
  DrawGeneFlowCaptions(*pct_flow);
  PreviousFlowGenerations = static_cast<std::int16_t>(generations);
}

void GeneFlowWindow::cmd_save_file_Click() {
  const GeneFlowSeries& flow = m_context.state.flow().geneFlow;
  if (!flow.FlowHasRun || flow.Population1Frequency.empty()) {
    m_context.interaction.ShowMessage("No data to save", MessageKind::Warning, kAppTitle);
    return;
  }
  SaveReportCommand(m_context.interaction, true,
                    [&flow] { return GeneFlowReport(flow, LocaleDecimal()); });
}

}  // namespace maravel
