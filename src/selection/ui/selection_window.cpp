#include "selection/ui/selection_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/selection.h"
#include "selection/ui/cart_selection_window.h"
#include "selection/ui/deltaq_window.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {}  // namespace

SelectionWindow::SelectionWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Selection"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(952, 440);

  Frame1 = new QGroupBox(QStringLiteral("Fitness"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(8, 8, 200, 112);
  const char* fitness_names[] = {"txt_w1", "txt_w2", "txt_w3"};
  const char* fitness_captions[] = {"W1", "W2", "W3"};
  QLineEdit* fitness[3];
  for (int i = 0; i < 3; ++i) {
    MakeLabel(Frame1, QString(), QString::fromLatin1(fitness_captions[i]),
              QRect(12, 26 + 28 * i, 30, 20));
    fitness[i] =
        MakeBox(Frame1, fitness_names[i], QString(), QString(), QRect(50, 24 + 28 * i, 138, 22));
    SetHelpTopic(fitness[i], 28 + i);
  }
  txt_w1 = fitness[0];
  txt_w2 = fitness[1];
  txt_w3 = fitness[2];

  fra_t = new QGroupBox(this);
  fra_t->setObjectName(QStringLiteral("fra_t"));
  fra_t->setGeometry(8, 124, 200, 44);
  MakeLabel(fra_t, QString(), QStringLiteral("t"), QRect(12, 14, 30, 20));
  txt_t = MakeBox(fra_t, "txt_t", QString(), QString(), QRect(50, 12, 138, 22));
  SetHelpTopic(txt_t, 34);
  fra_t->hide();

  MakeLabel(this, QString(), QStringLiteral("P(AA)"), QRect(8, 182, 60, 20));
  txt_d = MakeBox(this, "txt_d", QString(), QString(), QRect(70, 180, 138, 22));
  txt_d->setToolTip(QStringLiteral("Enter the frequency of AA individuals"));
  SetHelpTopic(txt_d, 1);
  MakeLabel(this, QString(), QStringLiteral("P(Aa)"), QRect(8, 212, 60, 20));
  txt_h = MakeBox(this, "txt_h", QString(), QString(), QRect(70, 210, 138, 22));
  txt_h->setToolTip(QStringLiteral("Enter the frequency of Aa individuals"));
  SetHelpTopic(txt_h, 10);

  MakeLabel(this, QString(), QStringLiteral("Generations to run"), QRect(8, 246, 200, 20));
  txt_gentorun = MakeBox(this, "txt_gentorun", QString(), QString(), QRect(8, 268, 110, 22));
  txt_gentorun->setText(QStringLiteral("100"));
  txt_gentorun->setToolTip(QStringLiteral("Number of generations to run"));
  SetHelpTopic(txt_gentorun, 17);
  UpDown1 = new UpDown(QStringLiteral("UpDown1"), txt_gentorun, 10, 0, 10000, this);
  UpDown1->setGeometry(118, 268, 18, 22);

  cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"), QStringLiteral("Click here to start"),
                      QRect(8, 304, 200, 30));
  SetHelpTopic(cmd_ok, 5);

  pct_triangle = new PlotWidget(QStringLiteral("pct_triangle"), this);
  pct_triangle->setGeometry(216, 8, 420, 420);
  pct_triangle->SetBackColor(Rgb{255, 255, 255});
  pct_triangle->setFont(QFont(QStringLiteral("Arial"), 8));
  pct_triangle->SetCrossCursor(true);
  SetSelectionTriangleScale(*pct_triangle);

  sst_selection = new QTabWidget(this);
  sst_selection->setObjectName(QStringLiteral("sst_selection"));
  sst_selection->setGeometry(644, 8, 300, 190);
  const char* label_names[10] = {"lbl_pred",  "lbl_preh",  "lbl_prer",  "lbl_prep",  "lbl_preq",
                                 "lbl_postd", "lbl_posth", "lbl_postr", "lbl_postp", "lbl_postq"};
  const char* row_captions[5] = {"P(AA) = ", "P(Aa) = ", "P(aa) =", "p = ", "q = "};
  const char* page_titles[2] = {"Pre Selection Values", "Post Selection Values"};
  for (int page = 0; page < 2; ++page) {
    auto* tab = new QWidget;
    for (int row = 0; row < 5; ++row) {
      MakeLabel(tab, QString(), QString::fromLatin1(row_captions[row]),
                QRect(12, 12 + 28 * row, 70, 20));
      QLabel*& label = m_labels[page * 5 + row];
      label = MakeLabel(tab, QString(), QString(), QRect(90, 12 + 28 * row, 120, 20));
      label->setObjectName(QString::fromLatin1(label_names[page * 5 + row]));
    }
    sst_selection->addTab(tab, QString::fromLatin1(page_titles[page]));
  }
  sst_selection->hide();

  cmd_save_picture =
      MakeButton(this, "cmd_save_picture", QStringLiteral("Save Picture"),
                 QStringLiteral("Saves the picture in a BMP file"), QRect(644, 262, 300, 30));
  SetHelpTopic(cmd_save_picture, 6);
  cmd_save_file = MakeButton(this, "cmd_save_file", QStringLiteral("Save File"),
                             QStringLiteral("Saves the calculated values in an ASCII file"),
                             QRect(644, 298, 300, 30));
  SetHelpTopic(cmd_save_file, 7);
  cmd_cartesian = MakeButton(this, "cmd_cartesian", QStringLiteral("Cartesian Graph"),
                             QStringLiteral("Plots the Cartesian graph"), QRect(644, 334, 300, 30));
  cmd_delta = MakeButton(this, "cmd_delta", QStringLiteral("Delta q"),
                         QStringLiteral("Shows Delta q graph"), QRect(644, 370, 300, 30));
  cmd_cartesian->setEnabled(false);
  cmd_delta->setEnabled(false);

  connect(cmd_ok, &QPushButton::clicked, this, &SelectionWindow::cmd_ok_Click);
  connect(cmd_save_picture, &QPushButton::clicked, this, &SelectionWindow::cmd_save_picture_Click);
  connect(cmd_save_file, &QPushButton::clicked, this, &SelectionWindow::cmd_save_file_Click);
  connect(cmd_cartesian, &QPushButton::clicked, this, &SelectionWindow::cmd_cartesian_Click);
  connect(cmd_delta, &QPushButton::clicked, this, &SelectionWindow::cmd_delta_Click);

  // Loaded in the frequency-dependent mode, the fitnesses are the model's own.
  if (m_context.state.flags().FrequencyDependentSelection) {
    for (QLineEdit* box : {txt_w1, txt_w2, txt_w3}) {
      box->setReadOnly(true);
      box->setText(QStringLiteral("0"));
    }
    fra_t->show();
  }
}

void SelectionWindow::ApplyFrequencyDependentMode() {
  setWindowTitle(QStringLiteral("Frequency Dependent Selection"));
  for (QLineEdit* box : {txt_w1, txt_w2, txt_w3}) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
    box->setPalette(palette);
    box->setFocusPolicy(Qt::ClickFocus);
  }
  txt_d->setFocus();
  cmd_delta->hide();
}

void SelectionWindow::closeEvent(QCloseEvent* event) {
  m_context.state.flags().FrequencyDependentSelection = false;
  QWidget::closeEvent(event);
}

void SelectionWindow::cmd_ok_Click() {
  SelectionOkInputs in;
  in.frequency_dependent = m_context.state.flags().FrequencyDependentSelection;
  in.w1 = ToStd(txt_w1->text());
  in.w2 = ToStd(txt_w2->text());
  in.w3 = ToStd(txt_w3->text());
  in.t = ToStd(txt_t->text());
  in.d = ToStd(txt_d->text());
  in.h = ToStd(txt_h->text());
  in.generations = ToStd(txt_gentorun->text());

  SelectionState& state = m_context.state.selection().selection;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SelectionOkOutcome out = SelectionOk(state, in, *pct_triangle, LocaleDecimal());
  QApplication::restoreOverrideCursor();

  if (out.zero_d) txt_d->setText(QStringLiteral("0"));
  if (out.zero_h) txt_h->setText(QStringLiteral("0"));
  for (const std::string& warning : out.warnings) {
    m_context.interaction.ShowMessage(ToQString(warning), MessageKind::Warning, kAppTitle);
  }
  if (out.empty_d) txt_d->clear();
  if (out.empty_h) txt_h->clear();
  if (out.empty_generations) txt_gentorun->clear();
  switch (out.focus) {
    case SelectionBox::kD:
      txt_d->setFocus();
      break;
    case SelectionBox::kH:
      txt_h->setFocus();
      break;
    case SelectionBox::kGenerations:
      txt_gentorun->setFocus();
      break;
    case SelectionBox::kNone:
      break;
  }
  if (!out.fitness_texts[0].empty()) {
    txt_w1->setText(ToQString(out.fitness_texts[0]));
    txt_w2->setText(ToQString(out.fitness_texts[1]));
    txt_w3->setText(ToQString(out.fitness_texts[2]));
  }
  if (!out.completed) return;
  for (int i = 0; i < 10; ++i) m_labels[i]->setText(ToQString(out.labels[i]));
  sst_selection->show();
  cmd_cartesian->setEnabled(true);
  cmd_delta->setEnabled(true);
  m_last_run = state.run;
  m_has_run = true;
}

void SelectionWindow::cmd_save_picture_Click() {
  SavePictureCommand(m_context.interaction, *pct_triangle);
}

void SelectionWindow::cmd_save_file_Click() {
  SaveReportCommand(m_context.interaction, m_has_run,
                    [this] { return SelectionReport(m_last_run, LocaleDecimal()); });
}

void SelectionWindow::cmd_cartesian_Click() {
  m_context.launcher.Open<CartesianSelectionWindow>()->DrawSelectionCartesian();
}

void SelectionWindow::cmd_delta_Click() { m_context.launcher.Open<DeltaQWindow>()->DrawDeltaQ(); }

}  // namespace maravel
