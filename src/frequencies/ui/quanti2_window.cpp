#include "frequencies/ui/quanti2_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

constexpr int kChartSize = 380;
constexpr int kChartLeft = 230;
constexpr int kChartTop = 34;

QLineEdit* AddBox(QWidget* parent, const char* name, const QString& caption, const char* tooltip,
                  int top, bool read_only) {
  MakeLabel(parent, QString(), caption, QRect(16, top, 60, 22));
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(80, top, 120, 22);
  box->setToolTip(QString::fromLatin1(tooltip));
  box->setReadOnly(read_only);
  return box;
}

// A label laid over the chart's margin, where the user scale has room for it.
QLabel* ChartLabel(PlotWidget* chart, const QString& text, int x, int y, int width, int height,
                   Qt::Alignment align) {
  auto* label = new QLabel(text, chart);
  label->setFont(QFont(QStringLiteral("Arial"), 8));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setAlignment(align);
  label->setGeometry(x, y, width, height);
  return label;
}

}  // namespace

Quanti2Window::Quanti2Window(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Quantification: 2 Alleles"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(kChartLeft + kChartSize + 14, kChartTop + kChartSize + 14);

  auto* intro = MakeLabel(
      this, QString(),
      QStringLiteral("Enter values for P(AA) and P(Aa) and click OK to plot population point"),
      QRect(16, 12, 190, 60));
  intro->setWordWrap(true);

  txt_d = AddBox(this, "txt_d", QStringLiteral("P(AA)"), "Enter the frequency of AA", 90, false);
  txt_h = AddBox(this, "txt_h", QStringLiteral("P(Aa)"), "Enter the frequency of Aa", 122, false);
  txt_r = AddBox(this, "txt_r", QStringLiteral("P(aa)"), "Frequency of aa calculated automatically",
                 154, true);
  txt_p = AddBox(this, "txt_p", QStringLiteral("p"), "p calculated automatically", 206, true);
  txt_q = AddBox(this, "txt_q", QStringLiteral("q"), "q calculated automatically", 238, true);

  cmd_ok = new QPushButton(QStringLiteral("Ok"), this);
  cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
  cmd_ok->setToolTip(QStringLiteral("Click here to plot the point"));
  cmd_ok->setGeometry(80, 290, 120, 30);

  MakeLabel(this, QString(), QStringLiteral("Curves represent frequencies at HWE"),
            QRect(kChartLeft, 10, kChartSize, 20))
      ->setAlignment(Qt::AlignCenter);

  pct_freqs = new PlotWidget(QStringLiteral("pct_freqs"), this);
  pct_freqs->setGeometry(kChartLeft, kChartTop, kChartSize, kChartSize);
  const QColor window_colour = palette().color(QPalette::Base);
  pct_freqs->SetBackColor(Rgb{window_colour.red(), window_colour.green(), window_colour.blue()});
  SetQuanti2Scale(*pct_freqs);
  pct_freqs->ClearSurface();

  // The user scale leaves margins of about 31 px left, 31 px above and 42 px
  // below the frame; the labels sit in them.
  const int frame_left = 33, frame_right = kChartSize - 16;
  const int centre = (frame_left + frame_right) / 2;
  ChartLabel(pct_freqs, QStringLiteral("Frequency of A"), centre - 60, 8, 120, 16, Qt::AlignCenter);
  ChartLabel(pct_freqs, QStringLiteral("1"), frame_left - 4, 8, 12, 16, Qt::AlignLeft);
  ChartLabel(pct_freqs, QStringLiteral("0"), frame_right - 6, 8, 12, 16, Qt::AlignLeft);
  const int bottom = kChartSize - 24;
  ChartLabel(pct_freqs, QStringLiteral("Frequency of a"), centre - 60, bottom, 120, 16,
             Qt::AlignCenter);
  ChartLabel(pct_freqs, QStringLiteral("0"), frame_left - 4, bottom, 12, 16, Qt::AlignLeft);
  ChartLabel(pct_freqs, QStringLiteral("1"), frame_right - 6, bottom, 12, 16, Qt::AlignLeft);
  // One letter a line, as a narrow label wraps the spaced-out caption.
  QString vertical = QStringLiteral("G e n o t y p e   f r e q u e n c i e s");
  vertical.replace(QLatin1Char(' '), QLatin1Char('\n'));
  auto* side = ChartLabel(pct_freqs, vertical, 2, 30, 14, kChartSize - 60, Qt::AlignCenter);
  side->setFont(QFont(QStringLiteral("Arial"), 7));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(txt_d, 1);
  SetHelpTopic(txt_h, 10);
  SetHelpTopic(txt_r, 12);
  SetHelpTopic(txt_p, 13);
  SetHelpTopic(txt_q, 14);
  plot_freqs(*pct_freqs);

  connect(txt_d, &QLineEdit::textChanged, this, [this] { GenotypesTyped(); });
  connect(txt_h, &QLineEdit::textChanged, this, [this] { GenotypesTyped(); });
  connect(txt_p, &QLineEdit::textChanged, this, [this] { Exchange(txt_p, txt_q); });
  connect(txt_q, &QLineEdit::textChanged, this, [this] { Exchange(txt_q, txt_p); });
  connect(cmd_ok, &QPushButton::clicked, this, [this] { Ok(); });
}

void Quanti2Window::GenotypesTyped() {
  const Quanti2Typed typed = Quanti2FromGenotypes(ToStd(txt_d->text()), ToStd(txt_h->text()));
  txt_r->setText(ToQString(typed.recessive));
  const QString p = ToQString(typed.p);
  if (txt_p->text() != p) txt_p->setText(p);
}

void Quanti2Window::Exchange(QLineEdit* source, QLineEdit* box) {
  // Each text settles within a step or two; the bound only keeps texts that
  // never settle from recursing without end.
  if (m_exchange_depth >= 8) return;
  const QString text = ToQString(Quanti2Complement(ToStd(source->text())));
  if (box->text() == text) return;
  ++m_exchange_depth;
  box->setText(text);
  --m_exchange_depth;
}

void Quanti2Window::Ok() {
  const Quanti2Boxes boxes{ToStd(txt_d->text()), ToStd(txt_h->text()), ToStd(txt_r->text()),
                           ToStd(txt_p->text()), ToStd(txt_q->text())};
  if (const auto message = Quanti2Ok(m_state, boxes)) {
    m_context.interaction.ShowMessage(ToQString(*message), MessageKind::Plain, kAppTitle);
    txt_d->clear();
    txt_h->clear();
    return;
  }
  PlotQuanti2Point(*pct_freqs, m_state);
}

}  // namespace maravel
