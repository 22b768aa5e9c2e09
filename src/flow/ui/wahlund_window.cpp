#include "flow/ui/wahlund_window.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QLabel* ValueLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(56);
  return label;
}

}  // namespace

WahlundWindow::WahlundWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Wahlund Effect");
  setFont(QFont("Arial", 9));

  auto* fra_inputs = new QGroupBox(this);
  fra_inputs->setObjectName("fra_inputs");
  auto* input_grid = new QGridLayout(fra_inputs);
  auto* Label7 = new QLabel(
      "Enter the allele frequency of A in 5 different populations and the inbreeding "
      "coefficient f",
      fra_inputs);
  Label7->setObjectName("Label7");
  Label7->setWordWrap(true);
  input_grid->addWidget(Label7, 0, 0, 1, 6);
  const char* defaults[] = {"0.9", "0.8", "0.7", "0.6", "0.5", "0"};
  for (int i = 0; i < 6; ++i) {
    const QString caption = i < 5 ? QStringLiteral("p%1").arg(i + 1) : QStringLiteral("f");
    const QString name = i < 5 ? QStringLiteral("txt_p%1").arg(i + 1) : QStringLiteral("txt_f");
    auto* box = new QLineEdit(defaults[i], fra_inputs);
    box->setObjectName(name);
    box->setFixedWidth(56);
    auto* label = new QLabel(caption, fra_inputs);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    input_grid->addWidget(label, 1 + i % 3, (i / 3) * 2);
    input_grid->addWidget(box, 1 + i % 3, (i / 3) * 2 + 1);
    m_inputs[static_cast<std::size_t>(i)] = box;
  }
  auto* cmd_ok = new QPushButton("Ok", fra_inputs);
  cmd_ok->setObjectName("cmd_ok");
  input_grid->addWidget(cmd_ok, 1, 5, 3, 1, Qt::AlignCenter);
  input_grid->setColumnStretch(4, 1);

  auto* fra_results = new QGroupBox(this);
  fra_results->setObjectName("fra_results");
  auto* grid = new QGridLayout(fra_results);
  const char* columns[] = {"AA", "Aa", "aa"};
  for (int c = 0; c < 3; ++c) {
    auto* heading = new QLabel(columns[c], fra_results);
    heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(heading, 0, c + 1);
  }
  const char letters[] = {'a', 'b', 'c'};
  for (int k = 0; k < 5; ++k) {
    grid->addWidget(new QLabel(QStringLiteral("Population %1").arg(k + 1), fra_results), k + 1, 0);
    for (int c = 0; c < 3; ++c) {
      QLabel* label =
          ValueLabel(QStringLiteral("lbl_%1%2").arg(letters[c]).arg(k + 1), fra_results);
      grid->addWidget(label, k + 1, c + 1);
      m_populations[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = label;
    }
  }
  grid->addWidget(new QLabel("Expected", fra_results), 6, 0);
  grid->addWidget(new QLabel("Observed", fra_results), 7, 0);
  for (int c = 0; c < 3; ++c) {
    m_expected[static_cast<std::size_t>(c)] =
        ValueLabel(QStringLiteral("lbl_e%1").arg(c + 1), fra_results);
    m_observed[static_cast<std::size_t>(c)] =
        ValueLabel(QStringLiteral("lbl_o%1").arg(c + 1), fra_results);
    grid->addWidget(m_expected[static_cast<std::size_t>(c)], 6, c + 1);
    grid->addWidget(m_observed[static_cast<std::size_t>(c)], 7, c + 1);
  }
  auto* indices = new QGridLayout;
  auto add_index = [&](int row, const char* caption, const char* name) {
    indices->addWidget(new QLabel(caption, fra_results), row, 0);
    QLabel* label = ValueLabel(name, fra_results);
    indices->addWidget(label, row, 1);
    return label;
  };
  lbl_avgp = add_index(0, "avg p:", "lbl_avgp");
  lbl_varp = add_index(1, "var(p):", "lbl_varp");
  lbl_fst = add_index(2, "Fst:", "lbl_fst");
  lbl_fit = add_index(3, "Fit:", "lbl_fit");
  lbl_fis = add_index(4, "Fis:", "lbl_fis");
  grid->addLayout(indices, 1, 5, 7, 1, Qt::AlignTop);
  grid->setColumnMinimumWidth(4, 16);

  auto* top = new QVBoxLayout(this);
  top->addWidget(fra_inputs);
  top->addWidget(fra_results);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_ok, &QPushButton::clicked, this, &WahlundWindow::cmd_ok_Click);
}

void WahlundWindow::cmd_ok_Click() {
  WahlundInputs typed{};
  for (std::size_t i = 0; i < 6; ++i) typed[i] = ReadBox(m_inputs[i]);
  const auto refusal = CheckWahlundInputs(typed);
  const int passed = refusal ? refusal->field : 6;
  for (int i = 0; i < passed; ++i) {
    m_stored[static_cast<std::size_t>(i)] = typed[static_cast<std::size_t>(i)];
  }
  if (refusal) {
    m_context.interaction.ShowMessage(ToQString(refusal->message), MessageKind::Plain, kAppTitle);
    m_inputs[static_cast<std::size_t>(refusal->field)]->setFocus();
    return;
  }
  const WahlundResult r = calculus(m_stored, LocaleDecimal());
  auto set = [](QLabel* label, const std::string& text) { label->setText(ToQString(text)); };
  set(lbl_avgp, r.avgP);
  set(lbl_varp, r.varP);
  for (std::size_t k = 0; k < 5; ++k) {
    for (std::size_t c = 0; c < 3; ++c) set(m_populations[k][c], r.populations[k][c]);
  }
  for (std::size_t c = 0; c < 3; ++c) {
    set(m_expected[c], r.expected[c]);
    set(m_observed[c], r.observed[c]);
  }
  set(lbl_fst, r.fst);
  set(lbl_fit, r.fit);
  set(lbl_fis, r.fis);
}

}  // namespace maravel
