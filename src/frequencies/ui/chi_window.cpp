#include "frequencies/ui/chi_window.h"

#include "frequencies/chi_square.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_chi_window.h"

namespace maravel {

ChiWindow::ChiWindow(const ToolContext& context, QWidget* parent) : FormWindow(context, parent) {
  const Ui::ChiWindow& ui = *m_ui;
  m_counts = {ui.txt_1, ui.txt_2, ui.txt_3};
  m_observed = {ui.txt_obs1, ui.txt_obs2, ui.txt_obs3};
  m_expected = {ui.txt_Exp1, ui.txt_Exp2, ui.txt_Exp3};
  m_expected_counts = {ui.txt_ExpN1, ui.txt_ExpN2, ui.txt_ExpN3};
  m_chi = {ui.txt_chi1, ui.txt_chi2, ui.txt_chi3};

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
  connect(ui.cmd_saveValue, &QPushButton::clicked, this, [this] { cmd_saveValue_Click(); });
}

ChiWindow::~ChiWindow() = default;

void ChiWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  std::array<std::string, 3> counts;
  for (int i = 0; i < 3; ++i) counts[i] = BoxText(m_counts[i]);
  const ChiSquareOutcome out = ChiSquareCompute(counts);
  if (ShowRefusals(m_context.interaction, *this, out.refusals)) return;
  m_has_run = true;
  const ChiSquareBoxes& b = out.boxes;
  m_ui->txt_totalExp->setText(ToQString(b.totalExp));
  for (int i = 0; i < 3; ++i) {
    m_observed[i]->setText(ToQString(b.obs[i]));
    m_expected[i]->setText(ToQString(b.exp[i]));
    m_expected_counts[i]->setText(ToQString(b.expN[i]));
    m_chi[i]->setText(ToQString(b.chi[i]));
  }
  m_ui->txt_totalchi->setText(ToQString(b.totalChi));
}

void ChiWindow::cmd_clear_Click() {
  for (const auto* column : {&m_counts, &m_observed, &m_expected, &m_expected_counts, &m_chi}) {
    for (QLineEdit* box : *column) box->clear();
  }
  m_ui->txt_totalExp->clear();
  m_ui->txt_totalchi->clear();
}

void ChiWindow::cmd_saveValue_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  if (!m_has_run) {
    m_context.interaction.ShowMessage(QStringLiteral("Nothing to save"), MessageKind::Plain,
                                      kAppTitle);
    return;
  }
  std::array<std::string, 3> counts;
  ChiSquareBoxes boxes;
  for (int i = 0; i < 3; ++i) {
    counts[i] = BoxText(m_counts[i]);
    boxes.obs[i] = ToStd(m_observed[i]->text());
    boxes.exp[i] = ToStd(m_expected[i]->text());
    boxes.expN[i] = ToStd(m_expected_counts[i]->text());
    boxes.chi[i] = ToStd(m_chi[i]->text());
  }
  boxes.totalExp = ToStd(m_ui->txt_totalExp->text());
  boxes.totalChi = ToStd(m_ui->txt_totalchi->text());
  SaveReportCommand(
      m_context.interaction, true, [&] { return ChiSquareReport(counts, boxes, LocaleDecimal()); },
      [&] { return ChiSquareTable(counts, boxes); });
}

}  // namespace maravel
