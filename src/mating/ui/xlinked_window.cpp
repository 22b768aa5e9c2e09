#include "mating/ui/xlinked_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mating/xlinked.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_xlinked_window.h"

namespace maravel {

XLinkedWindow::XLinkedWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_state(context.state.XLinked()) {
  const Ui::XLinkedWindow& ui = *m_ui;
  m_values = {ui.lbl_value1, ui.lbl_value2, ui.lbl_value3, ui.lbl_value4,
              ui.lbl_value5, ui.lbl_value6, ui.lbl_value7};
  ui.pct_xlinked->SetBackColor(Rgb{255, 255, 255});
  const QColor window_colour = palette().color(QPalette::Base);
  ui.pct_xdelta->SetBackColor(
      Rgb{window_colour.red(), window_colour.green(), window_colour.blue()});
  SetXLinkedScales(*ui.pct_xlinked, *ui.pct_xdelta);

  m_state.XLinkedHasRun = false;
  m_state.XLinkedInputError = false;

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *m_ui->pct_xlinked); });
  connect(ui.cmd_save, &QPushButton::clicked, this, [this] { cmd_save_Click(); });
  connect(ui.pct_xlinked, &PlotWidget::MouseMove, this, [this](double x, double y) {
    m_ui->pct_xlinked->SetToolTip(XLinkedPointerText(x, y, LocaleDecimal()));
  });
  // The last complete run: a refused one draws only its frame.
  SetPlotTable(*ui.pct_xlinked, [this] {
    return m_completed.XLinkedHasRun ? XLinkedFrequencyTable(m_completed) : DataTable();
  });
  SetPlotTable(*ui.pct_xdelta, [this] {
    return m_completed.XLinkedHasRun ? XLinkedDifferenceTable(m_completed) : DataTable();
  });
}

XLinkedWindow::~XLinkedWindow() = default;

void XLinkedWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::XLinkedWindow& ui = *m_ui;
  StartXLinkedRun(m_state, ReadBox(ui.txt_pf), ReadBox(ui.txt_pm));
  ShowZeroWhenEmpty({ui.txt_pm, ui.txt_pf});
  DrawXLinkedFrame(m_state, *ui.pct_xlinked, *ui.pct_xdelta);
  if (ShowRefusals(m_context.interaction, *this, CheckXLinkedInputs(m_state))) return;
  RunXLinkedGenerations(m_state);
  DrawXLinkedGenerations(m_state, *ui.pct_xlinked, *ui.pct_xdelta);
  ui.fra_values->show();
  const auto texts = ShowXLinkedFrequencies(m_state, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
  m_state.XLinkedHasRun = true;
  m_completed = m_state;
}

void XLinkedWindow::cmd_clear_Click() {
  const Ui::XLinkedWindow& ui = *m_ui;
  ui.pct_xlinked->ClearSurface();
  ui.pct_xdelta->ClearSurface();
  ui.fra_values->hide();
}

void XLinkedWindow::cmd_save_Click() {
  SaveReportCommand(
      m_context.interaction, m_state.XLinkedHasRun,
      [this] { return XLinkedReport(m_completed, LocaleDecimal()); },
      [this] { return XLinkedTable(m_completed); });
}

}  // namespace maravel
