#include "frequencies/ui/chi_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frequencies/chi_square.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& where,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(where);
  label->setAlignment(align);
  return label;
}

QLineEdit* AddResultBox(QWidget* parent, const QString& name, const QRect& where) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(where);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

ChiWindow::ChiWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Chi-Square: 2 Alleles"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(560, 330);

  AddLabel(this, QStringLiteral("Enter the observed number of individuals for each genotype:"),
           QRect(16, 10, 400, 22));
  const char* count_captions[] = {"N(AA)", "N(Aa)", "N(aa)"};
  for (int i = 0; i < 3; ++i) {
    const int left = 16 + i * 120;
    AddLabel(this, QString::fromLatin1(count_captions[i]), QRect(left, 38, 44, 22));
    m_counts[i] = new QLineEdit(this);
    m_counts[i]->setObjectName(QStringLiteral("txt_%1").arg(i + 1));
    m_counts[i]->setGeometry(left + 46, 38, 64, 22);
    SetHelpTopic(m_counts[i], 2 + i);
  }
  cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"), QString(), QRect(380, 34, 76, 30));
  cmd_ok->setToolTip(QStringLiteral("Click here to start"));
  cmd_clear =
      MakeButton(this, "cmd_clear", QStringLiteral("Clear"), QString(), QRect(466, 34, 76, 30));

  auto* fra_results = new QGroupBox(QStringLiteral("Results"), this);
  fra_results->setObjectName(QStringLiteral("fra_results"));
  fra_results->setGeometry(16, 76, 526, 200);

  // Columns: row caption, observed, expected | row caption, expected count, chi-square.
  const int box_width = 80, row_height = 30, first_row = 50;
  const int col_obs = 60, col_exp = 150, col_row2 = 250, col_expn = 300, col_chi = 400;
  AddLabel(fra_results, QStringLiteral("Observed"), QRect(col_obs, 22, box_width, 22),
           Qt::AlignCenter);
  AddLabel(fra_results, QStringLiteral("Expected"), QRect(col_exp, 22, box_width, 22),
           Qt::AlignCenter);
  AddLabel(fra_results, QStringLiteral("Chi-square"), QRect(col_chi, 22, box_width + 20, 22),
           Qt::AlignCenter);
  const char* freq_rows[] = {"P(AA)", "P(Aa)", "P(aa)"};
  for (int i = 0; i < 3; ++i) {
    const int top = first_row + i * row_height;
    const QString n = QString::number(i + 1);
    AddLabel(fra_results, QString::fromLatin1(freq_rows[i]), QRect(12, top, 44, 22));
    txt_obs[i] = AddResultBox(fra_results, QStringLiteral("txt_obs") + n,
                              QRect(col_obs, top, box_width, 22));
    txt_Exp[i] = AddResultBox(fra_results, QStringLiteral("txt_Exp") + n,
                              QRect(col_exp, top, box_width, 22));
    AddLabel(fra_results, QString::fromLatin1(count_captions[i]), QRect(col_row2, top, 46, 22));
    txt_ExpN[i] = AddResultBox(fra_results, QStringLiteral("txt_ExpN") + n,
                               QRect(col_expn, top, box_width + 10, 22));
    txt_chi[i] = AddResultBox(fra_results, QStringLiteral("txt_chi") + n,
                              QRect(col_chi, top, box_width + 20, 22));
  }
  const int total_top = first_row + 3 * row_height + 6;
  AddLabel(fra_results, QStringLiteral("Total"), QRect(col_row2, total_top, 46, 22));
  txt_totalExp = AddResultBox(fra_results, QStringLiteral("txt_totalExp"),
                              QRect(col_expn, total_top, box_width + 10, 22));
  txt_totalchi = AddResultBox(fra_results, QStringLiteral("txt_totalchi"),
                              QRect(col_chi, total_top, box_width + 20, 22));

  AddLabel(this, QStringLiteral("d.f. = 1, Critical value 3.84"), QRect(300, 284, 240, 22),
           Qt::AlignRight | Qt::AlignVCenter);
  cmd_saveValue = MakeButton(this, "cmd_saveValue", QStringLiteral("Save Values"), QString(),
                             QRect(16, 284, 110, 30));
  cmd_saveValue->setToolTip(QStringLiteral("Save calculated values"));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_saveValue, 7);
  SetHelpTopic(cmd_clear, 9);

  connect(cmd_ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cmd_clear, &QPushButton::clicked, this, [this] { Clear(); });
  connect(cmd_saveValue, &QPushButton::clicked, this, [this] { SaveValues(); });
}

void ChiWindow::Ok() {
  std::array<std::string, 3> counts;
  for (int i = 0; i < 3; ++i) counts[i] = ToStd(m_counts[i]->text());
  const ChiSquareOutcome out = ChiSquareCompute(counts);
  if (out.refusal) {
    m_context.interaction.ShowMessage(ToQString(*out.refusal), MessageKind::Plain, kAppTitle);
    m_counts[0]->setFocus();
    return;
  }
  m_has_run = true;
  const ChiSquareBoxes& b = out.boxes;
  txt_totalExp->setText(ToQString(b.totalExp));
  for (int i = 0; i < 3; ++i) txt_obs[i]->setText(ToQString(b.obs[i]));
  for (int i = 0; i < 3; ++i) txt_Exp[i]->setText(ToQString(b.exp[i]));
  for (int i = 0; i < 3; ++i) txt_ExpN[i]->setText(ToQString(b.expN[i]));
  for (int i = 0; i < 3; ++i) txt_chi[i]->setText(ToQString(b.chi[i]));
  txt_totalchi->setText(ToQString(b.totalChi));
}

void ChiWindow::Clear() {
  for (QLineEdit* box : m_counts) box->clear();
  for (const auto* column : {&txt_obs, &txt_Exp, &txt_ExpN, &txt_chi}) {
    for (QLineEdit* box : *column) box->clear();
  }
  txt_totalExp->clear();
  txt_totalchi->clear();
}

void ChiWindow::SaveValues() {
  if (!m_has_run) {
    m_context.interaction.ShowMessage(QStringLiteral("Nothing to save"), MessageKind::Plain,
                                      kAppTitle);
    return;
  }
  const QString path = SaveTextDialog(m_context.interaction);
  if (path.isEmpty()) return;
  std::array<std::string, 3> counts;
  ChiSquareBoxes boxes;
  for (int i = 0; i < 3; ++i) {
    counts[i] = ToStd(m_counts[i]->text());
    boxes.obs[i] = ToStd(txt_obs[i]->text());
    boxes.exp[i] = ToStd(txt_Exp[i]->text());
    boxes.expN[i] = ToStd(txt_ExpN[i]->text());
    boxes.chi[i] = ToStd(txt_chi[i]->text());
  }
  boxes.totalExp = ToStd(txt_totalExp->text());
  boxes.totalChi = ToStd(txt_totalchi->text());
  WriteReportFile(m_context.interaction, path, ChiSquareReport(counts, boxes, LocaleDecimal()));
}

}  // namespace maravel
