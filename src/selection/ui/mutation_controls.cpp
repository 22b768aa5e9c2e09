#include "selection/ui/mutation_controls.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "selection/mutation.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {}  // namespace

MutationControls BuildMutationControls(QWidget* window, const QString& p_caption,
                                       const QString& plot_name) {
  MutationControls c;
  c.Frame1 = new QGroupBox(window);
  c.Frame1->setObjectName(QStringLiteral("Frame1"));
  c.Frame1->setGeometry(8, 8, 230, 268);
  QWidget* f = c.Frame1;

  MakeLabel(f, QString(), p_caption, QRect(12, 16, 206, 18));
  c.txt_p = MakeBox(f, "txt_p", QString(), QStringLiteral("Enter the frequency of allele A "),
                    QRect(12, 36, 100, 22));

  MakeLabel(f, QString(), QStringLiteral("Mutation rates"), QRect(12, 68, 206, 18));
  QFont big(QStringLiteral("Arial"), 20, QFont::Bold);
  QLabel* a_upper = MakeLabel(f, QString(), QStringLiteral("A"), QRect(12, 104, 30, 40));
  a_upper->setFont(big);
  QLabel* a_lower = MakeLabel(f, QString(), QStringLiteral("a"), QRect(196, 104, 26, 40));
  a_lower->setFont(big);
  MakeLabel(f, QString(), QStringLiteral(">"), QRect(48, 94, 14, 22));
  c.txt_rate_m = MakeBox(f, "txt_rate_m", QString(), QStringLiteral("Mutation rate of A->a"),
                         QRect(64, 94, 120, 22));
  MakeLabel(f, QString(), QStringLiteral("<"), QRect(48, 134, 14, 22));
  c.txt_rate_v = MakeBox(f, "txt_rate_v", QString(), QStringLiteral("Mutation rate of a->A"),
                         QRect(64, 134, 120, 22));

  MakeLabel(f, QString(), QStringLiteral("Generations to run"), QRect(12, 176, 206, 18));
  c.txt_gen = MakeBox(f, "txt_gen", QString(), QStringLiteral("Number of generations to run"),
                      QRect(12, 196, 100, 22));
  c.txt_gen->setText(QStringLiteral("100"));
  c.UpDown1 = new UpDown(QStringLiteral("UpDown1"), c.txt_gen, 100, 0, 100000, f);
  c.UpDown1->setGeometry(112, 196, 18, 22);
  c.cmd_ok = MakeButton(f, "cmd_ok", QStringLiteral("Ok"), QStringLiteral("Click here to start"),
                        QRect(12, 230, 206, 28));

  c.frm_mut_freqs = new QGroupBox(window);
  c.frm_mut_freqs->setObjectName(QStringLiteral("frm_mut_freqs"));
  c.frm_mut_freqs->setGeometry(8, 284, 230, 76);
  MakeLabel(c.frm_mut_freqs, QString(), QStringLiteral("p = "), QRect(12, 16, 36, 20));
  MakeLabel(c.frm_mut_freqs, QString(), QStringLiteral("q = "), QRect(12, 44, 36, 20));
  c.lbl_p = MakeLabel(c.frm_mut_freqs, QString(), QString(), QRect(52, 16, 166, 20));
  c.lbl_p->setObjectName(QStringLiteral("lbl_p"));
  c.lbl_q = MakeLabel(c.frm_mut_freqs, QString(), QString(), QRect(52, 44, 166, 20));
  c.lbl_q->setObjectName(QStringLiteral("lbl_q"));
  c.frm_mut_freqs->hide();

  c.plot = new PlotWidget(plot_name, window);
  c.plot->setGeometry(246, 8, 506, 390);
  c.plot->SetBackColor(Rgb{255, 255, 255});
  c.plot->setFont(QFont(QStringLiteral("Arial"), 8));
  c.plot->SetCrossCursor(true);
  SetMutationScale(*c.plot);

  c.cmd_save_pic =
      MakeButton(window, "cmd_save_pic", QStringLiteral("Save Picture"),
                 QStringLiteral("Saves the picture in a BMP file"), QRect(246, 404, 160, 28));
  c.cmd_savefile = MakeButton(window, "cmd_savefile", QStringLiteral("Save File"),
                              QStringLiteral("Save calculated values in an ASCII file"),
                              QRect(414, 404, 160, 28));
  return c;
}

MutationOkOutcome RunMutationCommand(const MutationControls& c, MutationState& state,
                                     MutationWindowState& window, Interaction& interaction,
                                     const QString& title) {
  const MutationOkInputs in{ToStd(c.txt_p->text()), ToStd(c.txt_rate_m->text()),
                            ToStd(c.txt_rate_v->text()), ToStd(c.txt_gen->text())};
  auto show = [&](const std::string& text, MutationMessageKind kind) {
    const MessageKind shown = kind == MutationMessageKind::kWarning       ? MessageKind::Warning
                              : kind == MutationMessageKind::kInformation ? MessageKind::Information
                                                                          : MessageKind::Plain;
    // The pointer is busy only while the model runs, not while a box is open.
    QApplication::restoreOverrideCursor();
    interaction.ShowMessage(ToQString(text), shown, title);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const MutationOkOutcome out = MutationOk(state, window, in, *c.plot, LocaleDecimal(), show);
  QApplication::restoreOverrideCursor();

  if (out.refused) {
    c.txt_gen->clear();
    c.txt_gen->setFocus();
    return out;
  }
  if (out.check.empty_p) c.txt_p->clear();
  if (out.check.empty_m) c.txt_rate_m->clear();
  if (out.check.empty_v) c.txt_rate_v->clear();
  switch (out.check.focus) {
    case MutationBox::kP:
      c.txt_p->setFocus();
      break;
    case MutationBox::kRateM:
      c.txt_rate_m->setFocus();
      break;
    case MutationBox::kRateV:
      c.txt_rate_v->setFocus();
      break;
    case MutationBox::kGenerations:
    case MutationBox::kNone:
      break;
  }
  if (out.completed) {
    c.frm_mut_freqs->show();
    c.lbl_p->setText(ToQString(out.labels[0]));
    c.lbl_q->setText(ToQString(out.labels[1]));
  }
  return out;
}

void ConnectMutationReadOut(PlotWidget* plot) {
  QObject::connect(plot, &PlotWidget::MouseMove, plot, [plot](double x, double y) {
    plot->SetToolTip(MutationToolTip(x, y, LocaleDecimal()));
  });
}

}  // namespace maravel
