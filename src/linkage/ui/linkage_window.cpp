#include "linkage/ui/linkage_window.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/numeric_input.h"
#include "linkage/ui/linkage_histogram_window.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QLineEdit* ResultBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFixedWidth(84);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QLabel* Heading(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  return label;
}

}  // namespace

LinkageWindow::LinkageWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Linkage: 2 loci, 4 Alleles");
  setFont(QFont("Arial", 9));

  const char* gametes[] = {"AB", "Ab", "aB", "ab"};
  auto* observed = new QGroupBox("Observed frequencies", this);
  auto* observed_grid = new QGridLayout(observed);
  auto* guide = new QLabel("Enter the numbers of each gamete (integer value)", observed);
  guide->setWordWrap(true);
  observed_grid->addWidget(guide, 0, 0, 1, 2);
  for (int k = 0; k < 4; ++k) {
    auto* box = new QLineEdit(observed);
    box->setObjectName(QStringLiteral("txt_link%1").arg(k + 1));
    box->setFixedWidth(84);
    observed_grid->addWidget(new QLabel(QStringLiteral("N(%1)").arg(gametes[k]), observed), k + 1,
                             0);
    observed_grid->addWidget(box, k + 1, 1);
    m_link[static_cast<std::size_t>(k)] = box;
    SetHelpTopic(box, 19 + k);
  }
  auto* cmd_ok = new QPushButton("Ok", observed);
  cmd_ok->setObjectName("cmd_ok");
  cmd_ok->setToolTip("Click here to start");
  observed_grid->addWidget(cmd_ok, 5, 0, 1, 2, Qt::AlignHCenter);
  SetHelpTopic(cmd_ok, 5);

  auto* results = new QGroupBox("Results", this);
  auto* grid = new QGridLayout(results);
  grid->addWidget(Heading("Exepected frequencies", results), 0, 1);
  grid->addWidget(Heading("Expected numbers of gametes (N*EP)", results), 0, 2);
  grid->addWidget(Heading("Observed - Expected", results), 0, 3);
  for (int k = 0; k < 4; ++k) {
    const auto i = static_cast<std::size_t>(k);
    grid->addWidget(new QLabel(QStringLiteral("EP(%1)").arg(gametes[k]), results), k + 1, 0);
    m_linkR[i] = ResultBox(QStringLiteral("txt_linkR%1").arg(k + 1), results);
    m_linkA[i] = ResultBox(QStringLiteral("txt_linkA%1").arg(k + 1), results);
    m_diff[i] = ResultBox(QStringLiteral("txtDiff%1").arg(k + 1), results);
    grid->addWidget(m_linkR[i], k + 1, 1, Qt::AlignHCenter);
    grid->addWidget(m_linkA[i], k + 1, 2, Qt::AlignHCenter);
    grid->addWidget(m_diff[i], k + 1, 3, Qt::AlignHCenter);
  }
  grid->addWidget(Heading("Disequilibrium coefficient", results), 5, 1);
  grid->addWidget(Heading("Chi-square value", results), 5, 2);
  txt_D = ResultBox("txt_D", results);
  txt_chi = ResultBox("txt_chi", results);
  grid->addWidget(txt_D, 6, 1, Qt::AlignHCenter);
  grid->addWidget(txt_chi, 6, 2, Qt::AlignHCenter);
  auto* df = new QLabel("d.f. = 1", results);
  auto* critical = new QLabel("Critical value = 3.84", results);
  auto* chi_notes = new QVBoxLayout;
  chi_notes->addWidget(df);
  chi_notes->addWidget(critical);
  grid->addLayout(chi_notes, 6, 3);
  auto* Label17 = new QLabel(
      "In the expected frequencies each allele is considered to have a 0.25 frequency", results);
  Label17->setObjectName("Label17");
  Label17->setWordWrap(true);
  grid->addWidget(Label17, 7, 0, 1, 4);

  cmd_histo = new QPushButton("Histogram", this);
  cmd_histo->setObjectName("cmd_histo");
  cmd_histo->setToolTip("Displays the histogram with value comparison");
  cmd_histo->setEnabled(false);
  auto* cmd_save_file = new QPushButton("Save File", this);
  cmd_save_file->setObjectName("cmd_save_file");
  SetHelpTopic(cmd_save_file, 7);

  auto* left = new QVBoxLayout;
  left->addWidget(observed);
  left->addWidget(cmd_histo);
  left->addWidget(cmd_save_file);
  left->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addWidget(results);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_ok, &QPushButton::clicked, this, &LinkageWindow::cmd_ok_Click);
  connect(cmd_histo, &QPushButton::clicked, this, &LinkageWindow::cmd_histo_Click);
  connect(cmd_save_file, &QPushButton::clicked, this, &LinkageWindow::cmd_save_file_Click);
}

void LinkageWindow::cmd_ok_Click() {
  std::array<std::string, 4> typed;
  for (std::size_t k = 0; k < 4; ++k) typed[k] = ToStd(m_link[k]->text());
  const LinkageOutcome outcome = CalculateLinkage(GameteFrequency, typed, LocaleDecimal());
  if (!outcome.texts) {
    m_context.interaction.ShowMessage(ToQString(outcome.refusal), MessageKind::Plain, kAppTitle);
    return;
  }
  const LinkageTexts& t = *outcome.texts;
  txt_D->setText(ToQString(t.D));
  for (std::size_t k = 0; k < 4; ++k) {
    m_linkR[k]->setText(ToQString(t.expectedFrequency[k]));
    m_linkA[k]->setText(ToQString(t.expectedNumber[k]));
    m_diff[k]->setText(ToQString(t.difference[k]));
  }
  txt_chi->setText(ToQString(t.chi));
  cmd_histo->setEnabled(true);
  HasLinkageData = true;
}

void LinkageWindow::cmd_histo_Click() {
  GameteArray observed{};
  GameteArray expected{};
  for (std::size_t k = 0; k < 4; ++k) {
    observed[k] = ReadNumber(ToStd(m_link[k]->text()));
    expected[k] = ReadDisplayed(ToStd(m_linkA[k]->text()), LocaleDecimal());
  }
  LinkageHistogramWindow* histogram = m_context.launcher.Open<LinkageHistogramWindow>();
  histogram->Draw(observed, expected);
}

void LinkageWindow::cmd_save_file_Click() {
  if (!HasLinkageData) {
    m_context.interaction.ShowMessage("No data to save", MessageKind::Plain, kAppTitle);
    return;
  }
  SaveReportCommand(m_context.interaction, true, [this] {
    LinkageReportTexts texts;
    for (std::size_t k = 0; k < 4; ++k) {
      texts.observed[k] = ToStd(m_link[k]->text());
      texts.expectedNumber[k] = ToStd(m_linkA[k]->text());
      texts.expectedFrequency[k] = ToStd(m_linkR[k]->text());
    }
    texts.chi = ToStd(txt_chi->text());
    texts.D = ToStd(txt_D->text());
    return LinkageReport(texts, LocaleDecimal());
  });
}

}  // namespace maravel
