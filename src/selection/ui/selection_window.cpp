#include "selection/ui/selection_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "selection/selection.h"
#include "selection/ui/cart_selection_window.h"
#include "selection/ui/deltaq_window.h"
#include "shell/program_state.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"
#include "ui_selection_window.h"

namespace maravel {
SelectionWindow::SelectionWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::SelectionWindow& ui = *m_ui;
  m_labels = {ui.lbl_pred,  ui.lbl_preh,  ui.lbl_prer,  ui.lbl_prep,  ui.lbl_preq,
              ui.lbl_postd, ui.lbl_posth, ui.lbl_postr, ui.lbl_postp, ui.lbl_postq};
  ui.UpDown1->SetBuddy(ui.txt_gentorun);
  PlotWidget& pct_triangle = *ui.pct_triangle;
  pct_triangle.SetBackColor(Rgb{255, 255, 255});
  SetSelectionTriangleScale(pct_triangle);

  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(ui.cmd_save_picture, &QPushButton::clicked, this, [this] { cmd_save_picture_Click(); });
  connect(ui.cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
  connect(ui.cmd_cartesian, &QPushButton::clicked, this, [this] { cmd_cartesian_Click(); });
  connect(ui.cmd_delta, &QPushButton::clicked, this, [this] { cmd_delta_Click(); });

  // Loaded in the frequency-dependent mode, the fitnesses are the model's own.
  if (m_context.state.flags().FrequencyDependentSelection) {
    for (QLineEdit* box : {ui.txt_w1, ui.txt_w2, ui.txt_w3}) {
      box->setReadOnly(true);
      box->setText(QStringLiteral("0"));
    }
    ui.fra_t->show();
  }
}

SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::ApplyFrequencyDependentMode() {
  setWindowTitle(QStringLiteral("Frequency Dependent Selection"));
  for (QLineEdit* box : {m_ui->txt_w1, m_ui->txt_w2, m_ui->txt_w3}) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
    box->setPalette(palette);
    box->setFocusPolicy(Qt::ClickFocus);
  }
  m_ui->txt_d->setFocus();
  m_ui->cmd_delta->hide();
}

void SelectionWindow::closeEvent(QCloseEvent* event) {
  m_context.state.flags().FrequencyDependentSelection = false;
  QWidget::closeEvent(event);
}

void SelectionWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  SelectionOkInputs in;
  in.frequency_dependent = m_context.state.flags().FrequencyDependentSelection;
  in.w1 = BoxText(m_ui->txt_w1);
  in.w2 = BoxText(m_ui->txt_w2);
  in.w3 = BoxText(m_ui->txt_w3);
  in.t = BoxText(m_ui->txt_t);
  in.d = BoxText(m_ui->txt_d);
  in.h = BoxText(m_ui->txt_h);
  in.generations = BoxText(m_ui->txt_gentorun);

  SelectionState& state = m_context.state.selection().selection;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SelectionOkOutcome out = SelectionOk(state, in, *m_ui->pct_triangle, LocaleDecimal());
  QApplication::restoreOverrideCursor();
  SetPlotTable(*m_ui->pct_triangle, [run = &state.run] { return SelectionPathTable(*run); });

  if (out.zero_d) m_ui->txt_d->setText(QStringLiteral("0"));
  if (out.zero_h) m_ui->txt_h->setText(QStringLiteral("0"));
  ShowRefusals(m_context.interaction, *this, out.refusals);
  if (!out.fitness_texts[0].empty()) {
    m_ui->txt_w1->setText(ToQString(out.fitness_texts[0]));
    m_ui->txt_w2->setText(ToQString(out.fitness_texts[1]));
    m_ui->txt_w3->setText(ToQString(out.fitness_texts[2]));
  }
  if (!out.completed) return;
  for (std::size_t i = 0; i < m_labels.size(); ++i) m_labels[i]->setText(ToQString(out.labels[i]));
  m_ui->sst_selection->show();
  m_ui->cmd_cartesian->setEnabled(true);
  m_ui->cmd_delta->setEnabled(true);
  m_last_run = state.run;
  m_has_run = true;
}

void SelectionWindow::cmd_save_picture_Click() {
  SavePictureCommand(m_context.interaction, *m_ui->pct_triangle);
}

void SelectionWindow::cmd_save_file_Click() {
  SaveReportCommand(
      m_context.interaction, m_has_run,
      [this] { return SelectionReport(m_last_run, LocaleDecimal()); },
      [this] { return SelectionTable(m_last_run); });
}

void SelectionWindow::cmd_cartesian_Click() { ShowSelectionCartesian(m_context); }

void SelectionWindow::cmd_delta_Click() { ShowDeltaQ(m_context); }

}  // namespace maravel
