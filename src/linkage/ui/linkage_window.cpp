#include "linkage/ui/linkage_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/numeric_input.h"
#include "linkage/ui/linkage_histogram_window.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"
#include "ui_linkage_window.h"

namespace maravel {

LinkageWindow::LinkageWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::LinkageWindow& ui = *m_ui;
  m_link = {ui.txt_link1, ui.txt_link2, ui.txt_link3, ui.txt_link4};
  m_link_r = {ui.txt_linkR1, ui.txt_linkR2, ui.txt_linkR3, ui.txt_linkR4};
  m_link_a = {ui.txt_linkA1, ui.txt_linkA2, ui.txt_linkA3, ui.txt_linkA4};
  m_diff = {ui.txtDiff1, ui.txtDiff2, ui.txtDiff3, ui.txtDiff4};

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_histo, &QPushButton::clicked, this, [this] { cmd_histo_Click(); });
  connect(ui.cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
}

LinkageWindow::~LinkageWindow() = default;

void LinkageWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  std::array<std::string, 4> typed;
  for (std::size_t k = 0; k < 4; ++k) typed[k] = BoxText(m_link[k]);
  const LinkageOutcome outcome = CalculateLinkage(GameteFrequency, typed, LocaleDecimal());
  if (ShowRefusals(m_context.interaction, *this, outcome.refusals)) return;
  const LinkageTexts& t = *outcome.texts;
  m_ui->txt_D->setText(ToQString(t.D));
  for (std::size_t k = 0; k < 4; ++k) {
    m_link_r[k]->setText(ToQString(t.expectedFrequency[k]));
    m_link_a[k]->setText(ToQString(t.expectedNumber[k]));
    m_diff[k]->setText(ToQString(t.difference[k]));
  }
  m_ui->txt_chi->setText(ToQString(t.chi));
  m_ui->cmd_histo->setEnabled(true);
  HasLinkageData = true;
}

void LinkageWindow::cmd_histo_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  GameteArray observed{};
  GameteArray expected{};
  for (std::size_t k = 0; k < 4; ++k) {
    observed[k] = ReadNumber(BoxText(m_link[k]));
    expected[k] = ReadDisplayed(ToStd(m_link_a[k]->text()), LocaleDecimal());
  }
  LinkageHistogramWindow* histogram = m_context.launcher.Open<LinkageHistogramWindow>();
  histogram->Draw(observed, expected);
}

void LinkageWindow::cmd_save_file_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  if (!HasLinkageData) {
    m_context.interaction.ShowMessage(ToQString(kNoDataToSave), MessageKind::Plain, kAppTitle);
    return;
  }
  LinkageReportTexts texts;
  for (std::size_t k = 0; k < 4; ++k) {
    texts.observed[k] = BoxText(m_link[k]);
    texts.expectedNumber[k] = ToStd(m_link_a[k]->text());
    texts.expectedFrequency[k] = ToStd(m_link_r[k]->text());
  }
  texts.chi = ToStd(m_ui->txt_chi->text());
  texts.D = ToStd(m_ui->txt_D->text());
  SaveReportCommand(
      m_context.interaction, true, [&] { return LinkageReport(texts, LocaleDecimal()); },
      [&] { return LinkageTable(texts, LocaleDecimal()); });
}

}  // namespace maravel
