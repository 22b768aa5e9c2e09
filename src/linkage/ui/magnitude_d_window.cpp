#include "linkage/ui/magnitude_d_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"
#include "ui_magnitude_d_window.h"

namespace maravel {

MagnitudeDWindow::MagnitudeDWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::MagnitudeDWindow& ui = *m_ui;
  ui.upd_gen_D->SetBuddy(ui.txt_gentorun);
  PlotWidget& pct_D = *ui.pct_D;
  pct_D.SetBackColor(Rgb{255, 255, 255});
  SetDecayScale(pct_D);

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] { cmd_savefile_Click(); });
  connect(ui.cmd_savepic, &QPushButton::clicked, this, [this] { cmd_savepic_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(&pct_D, &PlotWidget::MouseMove, this, [&pct_D](double x, double y) {
    pct_D.SetToolTip(DecayPointerText(x, y, LocaleDecimal()));
  });
  SetPlotTable(pct_D, [this] {
    return HasDecayData ? DecayCurveTable(m_context.state.Linkage().decay) : DataTable();
  });
}

MagnitudeDWindow::~MagnitudeDWindow() = default;

void MagnitudeDWindow::cmd_savepic_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_D);
}

void MagnitudeDWindow::cmd_clear_Click() { m_ui->pct_D->ClearSurface(); }

void MagnitudeDWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  // The curve's colour is random: the generator belongs to another window's
  // run until it ends.
  if (!m_context.runs.RandomAvailable()) return;
  DecayState& decay = m_context.state.Linkage().decay;
  const Ui::MagnitudeDWindow& ui = *m_ui;
  const double d0 = ReadBox(ui.txt_d);
  if (ShowRefusals(
          m_context.interaction, *this,
          TakeDecayInputs(decay, ReadBox(ui.txt_r), d0, RoundToInt16(ReadBox(ui.txt_gentorun)),
                          ui.chk_points->isChecked()))) {
    return;
  }
  PlotWidget& chart = *ui.pct_D;
  if (ShowRefusals(m_context.interaction, *this, DecayGenerationsNotice(decay))) {
    chart.ClearSurface();
  }
  if (ShowRefusals(m_context.interaction, *this, DecaySignNotice(ReferenceD, d0))) {
    chart.ClearSurface();
  } else if (ReferenceD == 0) {
    ReferenceD = d0;
  }

  RunDecay(decay, m_context.state.random());
  if (d0 >= 0) {
    DrawPositiveDAxes(chart, decay.DecayGenerations);
    DrawPositiveDecay(chart, decay);
  } else {
    DrawNegativeDAxes(chart, decay.DecayGenerations);
    DrawNegativeDecay(chart, decay);
  }
  HasDecayData = true;
}

void MagnitudeDWindow::cmd_savefile_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  if (!HasDecayData) {
    m_context.interaction.ShowMessage(ToQString(kNoDataToSave), MessageKind::Plain, kAppTitle);
    return;
  }
  const DecayState& decay = m_context.state.Linkage().decay;
  SaveReportCommand(
      m_context.interaction, true,
      [&] {
        return DecayReport(ReadBox(m_ui->txt_r), ReadBox(m_ui->txt_d), ReadBox(m_ui->txt_gentorun),
                           decay, LocaleDecimal());
      },
      [&] { return DecayTable(ReadBox(m_ui->txt_gentorun), decay); });
}

}  // namespace maravel
