#include "assortative/ui/assort_cartesian_window.h"

#include <QLabel>
#include <QPushButton>

#include "assortative/assort_cartesian.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QLabel* AddCaption(QWidget* parent, const char* text, const QColor& colour, const QRect& where) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setGeometry(where);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

AssortCartesianWindow::AssortCartesianWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Frequencies"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(560, 500);

  pct_cartesian = new PlotWidget(QStringLiteral("pct_cartesian"), this);
  pct_cartesian->setGeometry(10, 10, 540, 440);
  pct_cartesian->SetBackColor(Rgb{255, 255, 255});
  pct_cartesian->SetCrossCursor(true);
  pct_cartesian->setFont(QFont(QStringLiteral("Arial"), 8));
  pct_cartesian->SetUserScale(kCartesianScaleLeft, kCartesianScaleTop, kCartesianScaleWidth,
                              kCartesianScaleHeight);

  // Left of the vertical axis, above the "0" of the axis.
  AddCaption(pct_cartesian, "p", QColor(0, 0, 0), QRect(8, 40, 50, 16));
  AddCaption(pct_cartesian, "P(AA)", QColor(255, 0, 0), QRect(8, 58, 50, 16));
  AddCaption(pct_cartesian, "P(Aa)", QColor(0, 255, 0), QRect(8, 76, 50, 16));
  AddCaption(pct_cartesian, "P(aa)", QColor(0, 0, 192), QRect(8, 94, 50, 16));
  AddCaption(pct_cartesian, "Generations", QColor(0, 0, 0), QRect(420, 418, 100, 16));

  Command1 = new QPushButton(QStringLiteral("Close"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(450, 460, 100, 30);

  connect(Command1, &QPushButton::clicked, this, [this] { CloseToolWindow(this); });
  connect(pct_cartesian, &PlotWidget::MouseMove, this, [this](double x, double y) {
    pct_cartesian->SetToolTip(AssortCartesianPointerText(x, y, LocaleDecimal()));
  });
}

void AssortCartesianWindow::Redraw() {
  pct_cartesian->ClearSurface();
  PlotAssortCartesian(*pct_cartesian, m_context.state.assortative());
}

void RequestAssortCartesianView(const ToolContext& context) {
  context.launcher.Open<AssortCartesianWindow>()->Redraw();
}

}  // namespace maravel
