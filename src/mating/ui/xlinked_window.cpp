#include "mating/ui/xlinked_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mating/ui/labelled_box.h"
#include "mating/ui/result_labels.h"
#include "mating/xlinked.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

XLinkedWindow::XLinkedWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_state(context.state.xlinked()) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Panmixia - X-linked"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(752, 474);

  txt_pf = AddLabelledBox(this, "txt_pf", QStringLiteral("pf(A)"), 14, QStringLiteral("1"));
  txt_pf->setToolTip(QStringLiteral("Enter the allele A frequency among females"));
  txt_pm = AddLabelledBox(this, "txt_pm", QStringLiteral("pm(A)"), 44, QStringLiteral("0"));
  cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"), QString(), QRect(70, 76, 100, 28));

  fra_values = new QGroupBox(this);
  fra_values->setObjectName(QStringLiteral("fra_values"));
  fra_values->setGeometry(10, 116, 170, 236);
  m_values = BuildResultFrame(
      fra_values, {{QStringLiteral("Male frequencies"),
                    {0, 0, 255},
                    {QStringLiteral("p = "), QStringLiteral("q = ")}},
                   {QStringLiteral("Female frequencies"),
                    {255, 0, 0},
                    {QStringLiteral("p2   = "), QStringLiteral("2pq = "), QStringLiteral("q2   ="),
                     QStringLiteral("p = "), QStringLiteral("q = ")}}});
  fra_values->hide();

  pct_xlinked = new PlotWidget(QStringLiteral("pct_xlinked"), this);
  pct_xlinked->setGeometry(196, 10, 540, 330);
  pct_xlinked->SetBackColor(Rgb{255, 255, 255});
  pct_xlinked->SetCrossCursor(true);

  pct_xdelta = new PlotWidget(QStringLiteral("pct_xdelta"), this);
  pct_xdelta->setGeometry(196, 350, 240, 92);
  const QColor window_colour = palette().color(QPalette::Base);
  pct_xdelta->SetBackColor(Rgb{window_colour.red(), window_colour.green(), window_colour.blue()});
  auto* delta_caption = new QLabel(QStringLiteral("Delta p"), this);
  delta_caption->setGeometry(196, 446, 240, 20);
  delta_caption->setAlignment(Qt::AlignCenter);
  SetXLinkedScales(*pct_xlinked, *pct_xdelta);

  cmd_save = MakeButton(this, "cmd_save", QStringLiteral("Save File"),
                        "Saves calculated values in an ASCII file", QRect(460, 356, 130, 30));
  cmd_save_picture = MakeButton(this, "cmd_save_picture", QStringLiteral("Save Picture"),
                                "Saves the graph in a BMP file", QRect(606, 356, 130, 30));
  cmd_clear = MakeButton(this, "cmd_clear", QStringLiteral("Clear Screen"), "Clears screen",
                         QRect(460, 396, 130, 30));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_save_picture, 6);
  SetHelpTopic(cmd_save, 7);
  SetHelpTopic(cmd_clear, 8);
  SetHelpTopic(txt_pf, 16);
  SetHelpTopic(txt_pm, 15);
  m_state.XLinkedHasRun = false;
  m_state.XLinkedInputError = false;

  connect(cmd_ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cmd_clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
  connect(cmd_save_picture, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_xlinked); });
  connect(cmd_save, &QPushButton::clicked, this, [this] {
    SaveReportCommand(m_context.interaction, m_state.XLinkedHasRun,
                      [this] { return XLinkedReport(m_completed, LocaleDecimal()); });
  });
  connect(pct_xlinked, &PlotWidget::MouseMove, this, [this](double x, double y) {
    pct_xlinked->SetToolTip(XLinkedPointerText(x, y, LocaleDecimal()));
  });
}

void XLinkedWindow::Ok() {
  StartXLinkedRun(m_state, ReadBox(txt_pf), ReadBox(txt_pm));
  if (txt_pm->text().isEmpty()) txt_pm->setText(QStringLiteral("0"));
  if (txt_pf->text().isEmpty()) txt_pf->setText(QStringLiteral("0"));
  DrawXLinkedFrame(m_state, *pct_xlinked, *pct_xdelta);

  for (const XLinkedInputMessage& message : CheckXLinkedInputs(m_state)) {
    m_context.interaction.ShowMessage(ToQString(message.text), MessageKind::Warning, kAppTitle);
    QLineEdit* box = message.box == XLinkedBox::kFemale ? txt_pf : txt_pm;
    box->clear();
    box->setFocus();
  }
  if (m_state.XLinkedInputError) return;

  RunXLinkedGenerations(m_state, *pct_xlinked, *pct_xdelta);
  fra_values->show();
  const auto texts = ShowXLinkedFrequencies(m_state, LocaleDecimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_values[i]->setText(ToQString(texts[i]));
  m_state.XLinkedHasRun = true;
  m_completed = m_state;
}

void XLinkedWindow::ClearScreen() {
  pct_xlinked->ClearSurface();
  pct_xdelta->ClearSurface();
  fra_values->hide();
}

}  // namespace maravel
