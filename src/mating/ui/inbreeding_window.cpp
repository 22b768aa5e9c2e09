#include "mating/ui/inbreeding_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mating/inbreeding.h"
#include "mating/panmixia.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_inbreeding_window.h"

namespace maravel {

InbreedingWindow::InbreedingWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::InbreedingWindow& ui = *m_ui;
  m_values = {ui.lbl_value1, ui.lbl_value2, ui.lbl_value3,
              ui.lbl_value4, ui.lbl_value5, ui.lbl_value6};
  ui.pct_triangle->SetBackColor(Rgb{255, 255, 255});
  SetPanmixiaScale(*ui.pct_triangle);
  DrawPanmixiaTriangle(*ui.pct_triangle);

  connect(ui.txt_p, &QLineEdit::returnPressed, this, [this] { m_ui->txt_f->setFocus(); });
  connect(ui.txt_f, &QLineEdit::returnPressed, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_triangle); });
  connect(ui.cmd_save, &QPushButton::clicked, this, [this] { cmd_save_Click(); });
  connect(ui.pct_triangle, &PlotWidget::MouseMove, this, [this](double x, double) {
    m_ui->pct_triangle->SetToolTip(PanmixiaPointerText(x, LocaleDecimal()));
  });
  SetPlotTable(*ui.pct_triangle,
               [this] { return m_has_run ? InbreedingTable(m_p, m_f) : DataTable(); });
}

InbreedingWindow::~InbreedingWindow() = default;

void InbreedingWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::InbreedingWindow& ui = *m_ui;
  const double p = ReadBox(ui.txt_p);
  const double f = ReadBox(ui.txt_f);
  ShowZeroWhenEmpty({ui.txt_p, ui.txt_f});
  if (ShowRefusals(m_context.interaction, *this, CheckInbreedingInputs(p, f))) return;
  m_p = p;
  m_f = f;
  m_has_run = true;
  PlotInbreedingGenotypes(*ui.pct_triangle, p, f);
  ui.Frame1->show();
  const auto texts = ShowInbreedingFrequencies(p, f, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
}

void InbreedingWindow::cmd_clear_Click() {
  const Ui::InbreedingWindow& ui = *m_ui;
  ui.pct_triangle->ClearSurface();
  ui.Frame1->hide();
  DrawPanmixiaTriangle(*ui.pct_triangle);
  ui.txt_p->setFocus();
}

void InbreedingWindow::cmd_save_Click() {
  SaveReportCommand(
      m_context.interaction, m_has_run,
      [this] { return InbreedingReport(m_p, m_f, LocaleDecimal()); },
      [this] { return InbreedingTable(m_p, m_f); });
}

}  // namespace maravel
