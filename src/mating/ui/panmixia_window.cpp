#include "mating/ui/panmixia_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/genotype_check.h"
#include "mating/panmixia.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_panmixia_window.h"

namespace maravel {
namespace {

const QString kSavePictureTitle = QStringLiteral("Save (Panmixia)");

}  // namespace

PanmixiaWindow::PanmixiaWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::PanmixiaWindow& ui = *m_ui;
  m_values = {ui.lbl_value1, ui.lbl_value2, ui.lbl_value3, ui.lbl_value4, ui.lbl_value5,
              ui.lbl_value6, ui.lbl_value7, ui.lbl_value8, ui.lbl_value9, ui.lbl_value10};
  ui.pct_triangle->SetBackColor(Rgb{255, 255, 255});
  SetPanmixiaScale(*ui.pct_triangle);
  OfferPictureSaving(*this, m_context.interaction, kAppTitle, kSavePictureTitle);

  connect(ui.txt_d, &QLineEdit::returnPressed, this, [this] { m_ui->txt_h->setFocus(); });
  connect(ui.txt_h, &QLineEdit::returnPressed, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_save_picture, &QPushButton::clicked, this, [this] { cmd_save_picture_Click(); });
  connect(ui.pct_triangle, &PlotWidget::MouseMove, this, [this](double x, double) {
    m_ui->pct_triangle->SetToolTip(PanmixiaPointerText(x, LocaleDecimal()));
  });
}

PanmixiaWindow::~PanmixiaWindow() = default;

void PanmixiaWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_watching_activation) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub == nullptr) {
    // Not inside the main window (a bare window): the first show is the activation.
    m_watching_activation = true;
    Form_Activate();
    return;
  }
  m_watching_activation = true;
  connect(sub, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates old_state, Qt::WindowStates new_state) {
            if (!(old_state & Qt::WindowActive) && (new_state & Qt::WindowActive)) Form_Activate();
          });
  if (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub) Form_Activate();
}

void PanmixiaWindow::Form_Activate() {
  const Ui::PanmixiaWindow& ui = *m_ui;
  DrawPanmixiaTriangle(*ui.pct_triangle);
  ui.txt_d->setFocus();
}

void PanmixiaWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::PanmixiaWindow& ui = *m_ui;
  const double d = ReadBox(ui.txt_d);
  const double h = ReadBox(ui.txt_h);
  const double p = h / 2 + d;
  ShowZeroWhenEmpty({ui.txt_d, ui.txt_h});
  if (ShowRefusals(m_context.interaction, *this, GenotypeRefusals(d, h))) return;

  PlotInitialGenotypes(*ui.pct_triangle, p, h);
  PlotPanmicticGenotypes(*ui.pct_triangle, p, h);
  SetPlotTable(*ui.pct_triangle, [d, h] { return PanmixiaTable(d, h); });
  ui.fra_values->show();
  const auto texts = ShowPanmixiaFrequencies(d, h, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
}

void PanmixiaWindow::cmd_clear_Click() {
  const Ui::PanmixiaWindow& ui = *m_ui;
  ui.pct_triangle->ClearSurface();
  ui.fra_values->hide();
  DrawPanmixiaTriangle(*ui.pct_triangle);
  ui.txt_d->setFocus();
}

void PanmixiaWindow::cmd_save_picture_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_triangle, kAppTitle, kSavePictureTitle);
}

}  // namespace maravel
