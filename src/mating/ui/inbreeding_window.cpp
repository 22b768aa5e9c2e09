#include "mating/ui/inbreeding_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mating/inbreeding.h"
#include "mating/panmixia.h"
#include "mating/ui/labelled_box.h"
#include "mating/ui/result_labels.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

InbreedingWindow::InbreedingWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Inbreeding"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(632, 482);

  txt_p = AddLabelledBox(this, "txt_p", QStringLiteral("p"), 14, QString(),
                         QStringLiteral("Enter the frequency of allele A"));
  txt_f = AddLabelledBox(this, "txt_f", QStringLiteral("F"), 44, QString(),
                         QStringLiteral("Enter the inbreeding coefficient"));
  cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"), QString(), QRect(70, 76, 100, 28));

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(10, 116, 170, 200);
  m_values = BuildResultFrame(
      Frame1,
      {{QStringLiteral("Inbreeding frequencies"),
        {255, 0, 0},
        {QStringLiteral("P(AA) = "), QStringLiteral("P(Aa) = "), QStringLiteral("P(aa) =")}},
       {QStringLiteral("Panmixia frequencies"),
        {0, 0, 255},
        {QStringLiteral("p2 = "), QStringLiteral("2pq = "), QStringLiteral("q2 =")}}});
  Frame1->hide();

  pct_triangle = new PlotWidget(QStringLiteral("pct_triangle"), this);
  pct_triangle->setGeometry(196, 10, 420, 420);
  pct_triangle->SetBackColor(Rgb{255, 255, 255});
  pct_triangle->SetCrossCursor(true);
  SetPanmixiaScale(*pct_triangle);
  DrawPanmixiaTriangle(*pct_triangle);

  cmd_save = MakeButton(this, "cmd_save", QStringLiteral("Save File"),
                        "Saves the calculated values in an ASCII file", QRect(196, 442, 130, 30));
  cmd_clear = MakeButton(this, "cmd_clear", QStringLiteral("Clear Screen"), "Clears the screen",
                         QRect(341, 442, 130, 30));
  cmd_save_picture = MakeButton(this, "cmd_save_picture", QStringLiteral("Save Picture"),
                                "Saves the picture in a BMP file", QRect(486, 442, 130, 30));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_save_picture, 6);
  SetHelpTopic(cmd_save, 7);
  SetHelpTopic(cmd_clear, 8);

  connect(txt_p, &QLineEdit::returnPressed, this, [this] { txt_f->setFocus(); });
  connect(txt_f, &QLineEdit::returnPressed, this, [this] { Ok(); });
  connect(cmd_ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cmd_clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
  connect(cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_triangle); });
  connect(cmd_save, &QPushButton::clicked, this, [this] {
    SaveReportCommand(m_context.interaction, m_has_run,
                      [this] { return InbreedingReport(m_p, m_f, LocaleDecimal()); });
  });
  connect(pct_triangle, &PlotWidget::MouseMove, this, [this](double x, double) {
    pct_triangle->SetToolTip(PanmixiaPointerText(x, LocaleDecimal()));
  });
}

void InbreedingWindow::Ok() {
  const double p = ReadBox(txt_p);
  const double f = ReadBox(txt_f);
  if (txt_p->text().isEmpty()) txt_p->setText(QStringLiteral("0"));
  if (txt_f->text().isEmpty()) txt_f->setText(QStringLiteral("0"));

  const auto messages = CheckInbreedingInputs(p, f);
  for (const InbreedingInputMessage& message : messages) {
    m_context.interaction.ShowMessage(ToQString(message.text), MessageKind::Warning, kAppTitle);
    QLineEdit* box = message.box == InbreedingBox::kP ? txt_p : txt_f;
    box->clear();
    box->setFocus();
  }
  if (!messages.empty()) return;

  m_p = p;
  m_f = f;
  m_has_run = true;
  PlotInbreedingGenotypes(*pct_triangle, p, f);
  Frame1->show();
  const auto texts = ShowInbreedingFrequencies(p, f, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
}

void InbreedingWindow::ClearScreen() {
  pct_triangle->ClearSurface();
  Frame1->hide();
  DrawPanmixiaTriangle(*pct_triangle);
  txt_p->setFocus();
}

}  // namespace maravel
