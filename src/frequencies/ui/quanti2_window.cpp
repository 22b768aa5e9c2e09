#include "frequencies/ui/quanti2_window.h"

#include <QLabel>
#include <QLineEdit>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_quanti2_window.h"

namespace maravel {

Quanti2Window::Quanti2Window(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::Quanti2Window& ui = *m_ui;
  PlotWidget& chart = *ui.pct_freqs;
  const QColor window_colour = palette().color(QPalette::Base);
  chart.SetBackColor(Rgb{window_colour.red(), window_colour.green(), window_colour.blue()});
  SetQuanti2Scale(chart);
  chart.ClearSurface();
  // The captions laid over the chart's margins leave the pointer to the chart.
  for (QLabel* caption : chart.findChildren<QLabel*>()) {
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  plot_freqs(chart);

  connect(ui.txt_d, &QLineEdit::textChanged, this, [this] { GenotypesTyped(); });
  connect(ui.txt_h, &QLineEdit::textChanged, this, [this] { GenotypesTyped(); });
  connect(ui.txt_p, &QLineEdit::textChanged, this, [this] { Exchange(m_ui->txt_p, m_ui->txt_q); });
  connect(ui.txt_q, &QLineEdit::textChanged, this, [this] { Exchange(m_ui->txt_q, m_ui->txt_p); });
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
}

Quanti2Window::~Quanti2Window() = default;

void Quanti2Window::GenotypesTyped() {
  const Ui::Quanti2Window& ui = *m_ui;
  // A number that would be read other than meant ("0,5" as 0) shows nothing
  // until it is typed right; "Ok" then says why.
  const bool unreadable = !CheckTypedNumbers({ui.txt_d, ui.txt_h}).empty();
  const Quanti2Typed typed = Quanti2FromGenotypes(BoxText(ui.txt_d), BoxText(ui.txt_h));
  ui.txt_r->setText(unreadable ? QString() : ToQString(typed.recessive));
  const QString p = unreadable ? QString() : ToQString(typed.p);
  if (ui.txt_p->text() != p) ui.txt_p->setText(p);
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

void Quanti2Window::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::Quanti2Window& ui = *m_ui;
  const Quanti2Boxes boxes{BoxText(ui.txt_d), BoxText(ui.txt_h), ToStd(ui.txt_r->text()),
                           ToStd(ui.txt_p->text()), ToStd(ui.txt_q->text())};
  if (ShowRefusals(m_context.interaction, *this, Quanti2Ok(m_state, boxes))) return;
  PlotQuanti2Point(*ui.pct_freqs, m_state);
  SetPlotTable(*ui.pct_freqs, [marked = m_state] { return Quanti2Table(marked); });
}

}  // namespace maravel
