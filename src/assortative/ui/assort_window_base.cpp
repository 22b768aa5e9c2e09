#include "assortative/ui/assort_window_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cmath>

#include "assortative/assort_drawing.h"
#include "assortative/ui/assort_cartesian_window.h"
#include "assortative/ui/assort_equilibrium_window.h"
#include "assortative/ui/mating_matrix_panel.h"
#include "common/genotype_triangle.h"
#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QLineEdit* AddBox(QWidget* parent, const char* name, const char* caption, const char* tooltip,
                  int top, int width = 110) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setGeometry(10, top, 125, 22);
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(QString::fromLatin1(tooltip));
  box->setGeometry(140, top, width, 22);
  return box;
}

// The progress bar counts tenths, since a run starts at 0.1 of G + 1.1.
int Tenths(double value) { return static_cast<int>(std::lround(value * 10)); }

}  // namespace

AssortWindowBase::AssortWindowBase(const ToolContext& context, const char* form_name,
                                   QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(form_name));
  setWindowTitle(QStringLiteral("Assortative matings"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(900, 500);

  lbl_guide = new QLabel(this);
  lbl_guide->setObjectName(QStringLiteral("lbl_guide"));
  lbl_guide->setWordWrap(true);
  lbl_guide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbl_guide->setGeometry(10, 8, 280, 48);

  m_matrix = new MatingMatrixPanel(280, this);
  m_matrix->move(10, 60);

  fra_main = new QGroupBox(this);
  fra_main->setObjectName(QStringLiteral("fra_main"));
  fra_main->setGeometry(10, 345, 280, 145);
  txt_d = AddBox(fra_main, "txt_d", "P(AA)", "Enter value of P(AA)", 16);
  txt_h = AddBox(fra_main, "txt_h", "P(Aa)", "Enter value of P(Aa)", 44);
  txt_gentorun =
      AddBox(fra_main, "txt_gentorun", "Generations to run", "Generations to run", 72, 92);
  txt_gentorun->setReadOnly(true);
  txt_gentorun->setText(QStringLiteral("100"));
  upd_gen_assort = new QScrollBar(Qt::Vertical, fra_main);
  upd_gen_assort->setObjectName(QStringLiteral("upd_gen_assort"));
  upd_gen_assort->setGeometry(233, 72, 17, 22);
  upd_gen_assort->setRange(0, kMaxAssortGenerations);
  upd_gen_assort->setSingleStep(10);
  upd_gen_assort->setPageStep(10);
  // The up arrow raises the count.
  upd_gen_assort->setInvertedAppearance(true);
  upd_gen_assort->setInvertedControls(true);
  upd_gen_assort->setValue(100);
  chk_points = new QCheckBox(QStringLiteral("Link points"), fra_main);
  chk_points->setObjectName(QStringLiteral("chk_points"));
  chk_points->setGeometry(10, 106, 120, 24);
  cmd_ok = MakeButton(fra_main, "cmd_ok", "Ok", "Click here to run", QRect(150, 104, 100, 28));

  pct_triangle = new PlotWidget(QStringLiteral("pct_triangle"), this);
  pct_triangle->setGeometry(300, 10, 420, 420);
  pct_triangle->SetBackColor(Rgb{255, 255, 255});
  pct_triangle->SetCrossCursor(true);
  pct_triangle->SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                             kTriangleScaleSize);

  pgb_status = new QProgressBar(this);
  pgb_status->setObjectName(QStringLiteral("pgb_status"));
  pgb_status->setGeometry(300, 436, 420, 16);
  pgb_status->setTextVisible(false);
  pgb_status->setRange(0, 100);
  pgb_status->setValue(0);

  cmd_savepic =
      MakeButton(this, "cmd_savepic", "Save picture",
                 "Save the current picture in bitmap format file", QRect(300, 460, 130, 30));
  cmd_savefile = MakeButton(this, "cmd_savefile", "Save file",
                            "Save a text file with the calculated values for all generations",
                            QRect(445, 460, 130, 30));
  cmd_clear =
      MakeButton(this, "cmd_clear", "Clear Screen", "Clears the screen", QRect(590, 460, 130, 30));

  sst_assortative = new QTabWidget(this);
  sst_assortative->setObjectName(QStringLiteral("sst_assortative"));
  sst_assortative->setGeometry(730, 10, 160, 175);
  auto* page = new QWidget;
  const char* captions[5] = {"P(AA) = ", "P(Aa) = ", "P(aa) =", "p = ", "q = "};
  const char* letters[3] = {"(d)", "(h)", "(r)"};
  for (int i = 0; i < 5; ++i) {
    auto* caption = new QLabel(QString::fromLatin1(captions[i]), page);
    caption->setGeometry(8, 10 + 26 * i, 50, 20);
    m_values[i] = new QLabel(page);
    m_values[i]->setObjectName(QStringLiteral("lbl_value%1").arg(i + 1));
    m_values[i]->setGeometry(60, 10 + 26 * i, 56, 20);
    if (i < 3) {
      auto* letter = new QLabel(QString::fromLatin1(letters[i]), page);
      letter->setGeometry(118, 10 + 26 * i, 30, 20);
    }
  }
  sst_assortative->addTab(page, QStringLiteral("Frequencies"));
  sst_assortative->setTabToolTip(0, QStringLiteral("Allele and genotype frequencies"));
  sst_assortative->setToolTip(QStringLiteral("Allele and genotype frequencies"));
  sst_assortative->hide();

  cmd_cartesian = MakeButton(this, "cmd_cartesian", "Generate Cart. Graph",
                             "Generates a Cartesian graph with the allele and genotype frequencies",
                             QRect(730, 196, 160, 30));
  cmd_cartesian->setEnabled(false);
  cmd_equilibrium = MakeButton(this, "cmd_equilibrium", "Equilibrium points", QString(),
                               QRect(730, 232, 160, 30));

  SetHelpTopic(txt_d, 1);
  SetHelpTopic(txt_h, 10);
  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_savepic, 6);
  SetHelpTopic(cmd_savefile, 7);
  SetHelpTopic(cmd_clear, 8);
  SetHelpTopic(m_matrix->Matrix(), 11);
  SetHelpTopic(chk_points, 18);
  SetHelpTopic(txt_gentorun, 17);
  SetHelpTopic(cmd_cartesian, 14);

  connect(upd_gen_assort, &QScrollBar::valueChanged, this,
          [this](int value) { txt_gentorun->setText(QString::number(value)); });
  connect(cmd_ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cmd_clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
  connect(cmd_savefile, &QPushButton::clicked, this, [this] { SaveFile(); });
  connect(cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_triangle); });
  connect(cmd_cartesian, &QPushButton::clicked, this,
          [this] { RequestAssortCartesianView(m_context); });
  connect(cmd_equilibrium, &QPushButton::clicked, this, [this] {
    const AssortModel model = EquilibriumModel();
    RequestEquilibriumView(m_context, model.kind, model.type);
  });
}

void AssortWindowBase::Ok() {
  const std::optional<AssortModel> model = ModelForRun();
  if (!model) return;
  TakeLinkPoints(chk_points->isChecked());

  const double d = ReadBox(txt_d);
  const double h = ReadBox(txt_h);
  if (!CheckGenotypeBoxes(m_context.interaction, txt_d, txt_h)) return;
  // The box is read-only and follows the spinner, so it always holds 0..10000.
  const int generations = RoundToInt32(ReadBox(txt_gentorun)).value_or(0);

  DrawRestrictedTriangle(*pct_triangle);
  sst_assortative->show();

  BeforeRun();
  AssortativeState& shared = m_context.state.assortative();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<Genotypes> final = RunRestrictedMating(
      shared, model->kind, model->type, d, h, generations, [this](double value, double maximum) {
        if (pgb_status->maximum() != Tenths(maximum)) pgb_status->setRange(0, Tenths(maximum));
        pgb_status->setValue(std::min(Tenths(value), pgb_status->maximum()));
      });
  QApplication::restoreOverrideCursor();
  if (!final) {
    pgb_status->setValue(0);
    m_context.interaction.ShowMessage(ToQString(kUndefinedPopulationMessage), MessageKind::Warning,
                                      kAppTitle);
    return;
  }
  const auto texts = ShowRestrictedFrequencies(final->D, final->H, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
  PlotRestrictedTrajectory(*pct_triangle, shared, LinkPoints());

  m_has_run = true;
  cmd_cartesian->setEnabled(true);
  cmd_equilibrium->setEnabled(true);
}

void AssortWindowBase::ClearScreen() { pct_triangle->ClearSurface(); }

void AssortWindowBase::SaveReport() {
  SaveReportCommand(m_context.interaction, m_has_run, [this] {
    return AssortReport(m_context.state.assortative(), LocaleDecimal());
  });
}

}  // namespace maravel
