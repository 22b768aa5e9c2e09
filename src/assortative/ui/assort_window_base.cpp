#include "assortative/ui/assort_window_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cmath>
#include <map>

#include "assortative/assort_drawing.h"
#include "assortative/ui/assort_cartesian_window.h"
#include "assortative/ui/assort_equilibrium_window.h"
#include "assortative/ui/mating_matrix_panel.h"
#include "common/genotype_check.h"
#include "common/genotype_triangle.h"
#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"
#include "ui_assort_window.h"

namespace maravel {

AssortPresenter::Views AssortViews(const ToolContext& context) {
  return {[context] { RequestAssortCartesianView(context); },
          [context](const AssortModel& model) {
            RequestEquilibriumView(context, model.kind, model.type);
          }};
}

bool StepSpinnerFromKey(QScrollBar& spinner, const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const int step = spinner.singleStep();
  const std::map<int, int> steps = {{Qt::Key_Up, step},
                                    {Qt::Key_Down, -step},
                                    {Qt::Key_PageUp, UpDown::kPageSteps * step},
                                    {Qt::Key_PageDown, -UpDown::kPageSteps * step}};
  const auto found = steps.find(key.key());
  if (found == steps.end()) return false;
  spinner.setValue(spinner.value() + found->second);
  return true;
}

AssortWindow::AssortWindow(const ToolContext& context, const char* form_name,
                           const MakePresenter& make)
    : PresenterWindow(
          context,
          // The windows share the form; each carries its own name.
          [form_name](QWidget& window, Ui::AssortWindowBase&) {
            window.setObjectName(QLatin1String(form_name));
          },
          make) {
  Ui::AssortWindowBase& ui = Widgets();
  connect(ui.upd_gen_assort, &QScrollBar::valueChanged, this,
          [this](int value) { Widgets().txt_gentorun->setText(QString::number(value)); });
  ui.txt_gentorun->installEventFilter(this);
}

AssortWindow::~AssortWindow() = default;

bool AssortWindow::eventFilter(QObject* watched, QEvent* event) {
  QScrollBar& spinner = *Widgets().upd_gen_assort;
  if (watched != Widgets().txt_gentorun || event->type() != QEvent::KeyPress ||
      !spinner.isEnabled()) {
    return PresenterWindow::eventFilter(watched, event);
  }
  return StepSpinnerFromKey(spinner, static_cast<const QKeyEvent&>(*event));
}

MatingMatrixPanel& AssortWindow::Matrix() { return *Widgets().widget; }

namespace {

// The progress bar counts tenths, since a run starts at 0.1 of G + 1.1.
int Tenths(double value) { return static_cast<int>(std::lround(value * 10)); }

}  // namespace

AssortWindowBase::AssortWindowBase(const ToolContext& context, const char* form_name,
                                   QWidget* parent)
    : FormWindow(context, parent) {
  // The four windows share the form; each carries its own name.
  setObjectName(QLatin1String(form_name));
  const Ui::AssortWindowBase& ui = *m_ui;
  m_matrix = ui.widget;
  m_values = {ui.lbl_value1, ui.lbl_value2, ui.lbl_value3, ui.lbl_value4, ui.lbl_value5};
  ui.pct_triangle->SetBackColor(Rgb{255, 255, 255});
  ui.pct_triangle->SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                                kTriangleScaleSize);

  connect(ui.upd_gen_assort, &QScrollBar::valueChanged, this,
          [this](int value) { m_ui->txt_gentorun->setText(QString::number(value)); });
  ui.txt_gentorun->installEventFilter(this);
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_triangle); });
  connect(ui.cmd_cartesian, &QPushButton::clicked, this,
          [this] { RequestAssortCartesianView(m_context); });
  connect(ui.cmd_equilibrium, &QPushButton::clicked, this, [this] { cmd_equilibrium_Click(); });
  SetPlotTable(*ui.pct_triangle, [this] {
    return m_has_run ? AssortTrajectoryTable(m_context.state.Assortative()) : DataTable();
  });
}

AssortWindowBase::~AssortWindowBase() = default;

bool AssortWindowBase::eventFilter(QObject* watched, QEvent* event) {
  QScrollBar& spinner = *m_ui->upd_gen_assort;
  if (watched != m_ui->txt_gentorun || event->type() != QEvent::KeyPress || !spinner.isEnabled()) {
    return FormWindow::eventFilter(watched, event);
  }
  return StepSpinnerFromKey(spinner, static_cast<const QKeyEvent&>(*event));
}

void AssortWindowBase::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::AssortWindowBase& ui = *m_ui;
  const AssortModelChoice choice = ModelForRun();
  if (ShowRefusals(m_context.interaction, *this, choice.refusals)) return;
  const AssortModel& model = choice.model;
  TakeLinkPoints(ui.chk_points->isChecked());

  const double d = ReadBox(ui.txt_d);
  const double h = ReadBox(ui.txt_h);
  ShowZeroWhenEmpty({ui.txt_d, ui.txt_h});
  if (ShowRefusals(m_context.interaction, *this, GenotypeRefusals(d, h))) return;
  // The box is read-only and follows the spinner, so it always holds 0..10000.
  const int generations = RoundToInt32(ReadBox(ui.txt_gentorun)).value_or(0);

  DrawRestrictedTriangle(*ui.pct_triangle);
  ui.sst_assortative->show();

  BeforeRun();
  AssortativeState& shared = m_context.state.Assortative();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const RestrictedRun run = RunRestrictedMating(
      shared, model.kind, model.type, d, h, generations, [&ui](double value, double maximum) {
        QProgressBar& bar = *ui.pgb_status;
        if (bar.maximum() != Tenths(maximum)) bar.setRange(0, Tenths(maximum));
        bar.setValue(std::min(Tenths(value), bar.maximum()));
      });
  QApplication::restoreOverrideCursor();
  if (!run.refusals.empty()) {
    ui.pgb_status->setValue(0);
    ShowRefusals(m_context.interaction, *this, run.refusals);
    return;
  }
  const auto texts = ShowRestrictedFrequencies(run.final.D, run.final.H, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
  PlotRestrictedTrajectory(*ui.pct_triangle, shared, LinkPoints());

  m_has_run = true;
  ui.cmd_cartesian->setEnabled(true);
  ui.cmd_equilibrium->setEnabled(true);
}

void AssortWindowBase::cmd_clear_Click() { m_ui->pct_triangle->ClearSurface(); }

void AssortWindowBase::cmd_equilibrium_Click() {
  const AssortModel model = EquilibriumModel();
  RequestEquilibriumView(m_context, model.kind, model.type);
}

void AssortWindowBase::SaveReport() {
  SaveReportCommand(
      m_context.interaction, m_has_run,
      [this] { return AssortReport(m_context.state.Assortative(), LocaleDecimal()); },
      [this] { return AssortTable(m_context.state.Assortative()); });
}

}  // namespace maravel
