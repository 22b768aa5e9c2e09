#include "assortative/ui/assort_equilibrium_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include "assortative/assort_equilibrium.h"
#include "common/genotype_triangle.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"

namespace maravel {

namespace {

// A filled legend circle in the given colour.
class LegendDot : public QWidget {
 public:
  LegendDot(const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour, 1));
    painter.setBrush(m_colour);
    painter.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
  }

 private:
  QColor m_colour;
};

}  // namespace

AssortEquilibriumWindow::AssortEquilibriumWindow(int number, QWidget* parent)
    : QWidget(parent), m_number(number) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Assortative Matings - Equilibrium Points"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(640, 440);

  pct_triangle = new PlotWidget(QStringLiteral("pct_triangle"), this);
  pct_triangle->setGeometry(10, 10, 420, 420);
  pct_triangle->SetBackColor(Rgb{255, 255, 255});
  pct_triangle->SetCrossCursor(true);
  pct_triangle->SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                             kTriangleScaleSize);

  auto* legend = new QLabel(QStringLiteral("Legend:"), this);
  legend->setGeometry(445, 20, 180, 20);
  const struct {
    QColor colour;
    const char* text;
  } entries[] = {{QColor(0, 0, 255), "Stable equilibrium point"},
                 {QColor(0, 255, 0), "Unstable equilibrium point"},
                 {QColor(255, 0, 0), "Initial population point"}};
  int top = 50;
  for (const auto& entry : entries) {
    auto* dot = new LegendDot(entry.colour, this);
    dot->setGeometry(445, top + 2, 14, 14);
    auto* text = new QLabel(QString::fromLatin1(entry.text), this);
    text->setGeometry(465, top, 170, 20);
    top += 28;
  }
}

AssortEquilibriumWindow* RequestEquilibriumView(const ToolContext& context, RestrictionKind kind,
                                                int type) {
  ProgramState& state = context.state;
  const int number = state.assortative().AssortRunCounter;
  AssortEquilibriumWindow* window = nullptr;
  for (QMdiSubWindow* sub : context.launcher.area().subWindowList()) {
    auto* open = qobject_cast<AssortEquilibriumWindow*>(sub->widget());
    if (open != nullptr && open->Number() == number) window = open;
  }
  if (window == nullptr) {
    window = new AssortEquilibriumWindow(number);
    context.launcher.AddWindow(window);
  } else if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->show();
    sub->raise();
    context.launcher.area().setActiveSubWindow(sub);
  }

  state.flags().AssortLinkPoints = true;
  PlotWidget& surface = *window->Surface();
  ShowEquilibriumView(surface, state.assortative(), kind, type, state.flags().AssortLinkPoints);
  state.flags().AssortLinkPoints = false;
  DrawEquilibriumTriangle(surface);
  return window;
}

}  // namespace maravel
