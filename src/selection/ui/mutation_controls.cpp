/*
 * Desktop helpers that the mutation windows share. One prepares the plot and the spinner's box.
 * The other runs the mutation model on the four boxes under a wait cursor and, when the run
 * completes, shows the frequency panel and its two labels.
 */
#include "selection/ui/mutation_controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "selection/mutation.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

void SetUpMutationControls(const MutationControls& c) {
  PlotWidget* plot = c.plot;
  plot->SetBackColor(Rgb{255, 255, 255});
  SetMutationScale(*plot);
  c.UpDown1->SetBuddy(c.txt_gen);
  QObject::connect(plot, &PlotWidget::MouseMove, plot, [plot](double x, double y) {
    plot->SetToolTip(MutationToolTip(x, y, LocaleDecimal()));
  });
}

void RunMutationCommand(QWidget& form, const MutationControls& c, MutationState& state,
                        MutationWindowState& window, Interaction& interaction,
                        const QString& title) {
  // When RefuseTypedNumbers reports a refusal, no box is read and the model does not run.
  if (RefuseTypedNumbers(interaction, form, title)) return;
  const MutationOkInputs in{BoxText(c.txt_p), BoxText(c.txt_rate_m), BoxText(c.txt_rate_v),
                            BoxText(c.txt_gen)};
  // MutationOk reports each refusal it raises during the run through this callback, which the
  // title and form reach from here.
  auto tell = [&](const Refusal& refusal) {
    // The pointer is busy only while the model runs, not while a box is open.
    QApplication::restoreOverrideCursor();
    ShowRefusals(interaction, form, {refusal}, title);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const MutationOkOutcome out = MutationOk(state, window, in, *c.plot, LocaleDecimal(), tell);
  QApplication::restoreOverrideCursor();
  // A run that does not complete leaves the frequency panel and the labels as they were.
  if (!out.completed) return;
  c.frm_mut_freqs->show();
  c.lbl_p->setText(ToQString(out.labels[0]));
  c.lbl_q->setText(ToQString(out.labels[1]));
}

}  // namespace maravel
