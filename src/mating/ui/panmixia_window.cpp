#include "mating/ui/panmixia_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "mating/panmixia.h"
#include "mating/ui/labelled_box.h"
#include "mating/ui/result_labels.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

PanmixiaWindow::PanmixiaWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Panmixia - Autosomal"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(632, 482);

  txt_d = AddLabelledBox(this, "txt_d", QStringLiteral("P(AA)"), 14, QString(),
                         QStringLiteral("Enter the frequency of AA individuals"));
  txt_h = AddLabelledBox(this, "txt_h", QStringLiteral("P(Aa)"), 44, QString(),
                         QStringLiteral("Enter the frequency of Aa individuals"));
  cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"), QString(), QRect(70, 76, 100, 28));

  fra_values = new QGroupBox(this);
  fra_values->setObjectName(QStringLiteral("fra_values"));
  fra_values->setGeometry(10, 116, 170, 290);
  m_values = BuildResultFrame(
      fra_values, {{QStringLiteral("Initial frequencies"),
                    {255, 0, 0},
                    {QStringLiteral("P(AA) = "), QStringLiteral("P(Aa) = "),
                     QStringLiteral("P(aa) ="), QStringLiteral("p = "), QStringLiteral("q = ")}},
                   {QStringLiteral("Panmixia frequencies"),
                    {0, 0, 255},
                    {QStringLiteral("p2 = "), QStringLiteral("2pq = "), QStringLiteral("q2 ="),
                     QStringLiteral("p = "), QStringLiteral("q = ")}}});
  fra_values->hide();

  pct_triangle = new PlotWidget(QStringLiteral("pct_triangle"), this);
  pct_triangle->setGeometry(196, 10, 420, 420);
  pct_triangle->SetBackColor(Rgb{255, 255, 255});
  pct_triangle->SetCrossCursor(true);
  SetPanmixiaScale(*pct_triangle);

  cmd_save = MakeButton(this, "cmd_save", QStringLiteral("Save File"),
                        "Saves the calculated values in an ASCII file", QRect(196, 442, 130, 30));
  // The window writes no report.
  cmd_save->setEnabled(false);
  cmd_clear = MakeButton(this, "cmd_clear", QStringLiteral("Clear Screen"), "Clears the screen",
                         QRect(341, 442, 130, 30));
  cmd_save_picture = MakeButton(this, "cmd_save_picture", QStringLiteral("Save Picture"),
                                "Saves the picture in a BMP file", QRect(486, 442, 130, 30));

  connect(txt_d, &QLineEdit::returnPressed, this, [this] { txt_h->setFocus(); });
  connect(txt_h, &QLineEdit::returnPressed, this, [this] { Ok(); });
  connect(cmd_ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cmd_clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
  connect(cmd_save_picture, &QPushButton::clicked, this, [this] {
    SavePictureCommand(m_context.interaction, *pct_triangle, kAppTitle,
                       QStringLiteral("Save (Panmixia)"));
  });
  connect(pct_triangle, &PlotWidget::MouseMove, this, [this](double x, double) {
    pct_triangle->SetToolTip(PanmixiaPointerText(x, LocaleDecimal()));
  });
}

void PanmixiaWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_watching_activation) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub == nullptr) {
    // Not inside the main window (a bare window): the first show is the activation.
    m_watching_activation = true;
    Activated();
    return;
  }
  m_watching_activation = true;
  connect(sub, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates old_state, Qt::WindowStates new_state) {
            if (!(old_state & Qt::WindowActive) && (new_state & Qt::WindowActive)) Activated();
          });
  if (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub) Activated();
}

void PanmixiaWindow::Activated() {
  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_save_picture, 6);
  SetHelpTopic(cmd_save, 7);
  SetHelpTopic(cmd_clear, 8);
  SetHelpTopic(txt_d, 1);
  SetHelpTopic(txt_h, 10);
  DrawPanmixiaTriangle(*pct_triangle);
  txt_d->setFocus();
}

void PanmixiaWindow::Ok() {
  const double d = ReadBox(txt_d);
  const double h = ReadBox(txt_h);
  const double p = h / 2 + d;
  if (!CheckGenotypeBoxes(m_context.interaction, txt_d, txt_h)) return;

  PlotInitialGenotypes(*pct_triangle, p, h);
  PlotPanmicticGenotypes(*pct_triangle, p, h);
  fra_values->show();
  const auto texts = ShowPanmixiaFrequencies(d, h, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
}

void PanmixiaWindow::ClearScreen() {
  pct_triangle->ClearSurface();
  fra_values->hide();
  DrawPanmixiaTriangle(*pct_triangle);
  txt_d->setFocus();
}

}  // namespace maravel
