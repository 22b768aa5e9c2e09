#include "selection/ui/cart_selection_window.h"

#include <QLabel>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "selection/selection_views.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {

void PlaceLabel(const QString& text, const QColor& color, int x, int y, QWidget* plot) {
  auto* label = new QLabel(text, plot);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->move(x, y);
  label->adjustSize();
}

}  // namespace

CartesianSelectionWindow::CartesianSelectionWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Frequencies"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(496, 448);

  pct_cartesian = new PlotWidget(QStringLiteral("pct_cartesian"), this);
  pct_cartesian->setGeometry(8, 8, 480, 400);
  pct_cartesian->SetBackColor(Rgb{255, 255, 255});
  pct_cartesian->setFont(QFont(QStringLiteral("Arial"), 8));
  pct_cartesian->SetCrossCursor(true);
  SetCartesianScale(*pct_cartesian);

  PlaceLabel(QStringLiteral("p"), QColor(0, 0, 0), 24, 40, pct_cartesian);
  PlaceLabel(QStringLiteral("P(AA)"), QColor(255, 0, 0), 4, 70, pct_cartesian);
  PlaceLabel(QStringLiteral("P(Aa)"), QColor(0, 255, 0), 4, 90, pct_cartesian);
  PlaceLabel(QStringLiteral("P(aa)"), QColor(0, 0, 192), 4, 110, pct_cartesian);
  PlaceLabel(QStringLiteral("Generations"), QColor(0, 0, 0), 400, 380, pct_cartesian);

  Command1 = new QPushButton(QStringLiteral("Close"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(400, 414, 88, 28);
  connect(Command1, &QPushButton::clicked, this, [this] { CloseToolWindow(this); });

  connect(pct_cartesian, &PlotWidget::MouseMove, this, [this](double x, double y) {
    pct_cartesian->SetToolTip(CartesianToolTip(x, y, LocaleDecimal()));
  });
}

void CartesianSelectionWindow::DrawSelectionCartesian() {
  maravel::DrawSelectionCartesian(m_context.state.selection().selection.run, *pct_cartesian);
}

}  // namespace maravel
