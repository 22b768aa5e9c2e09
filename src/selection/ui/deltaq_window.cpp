#include "selection/ui/deltaq_window.h"

#include <QLabel>
#include <QPainter>

#include "plot/ui/plot_widget.h"
#include "selection/selection_views.h"
#include "shell/program_state.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {

// A filled legend circle.
class LegendDot : public QWidget {
 public:
  LegendDot(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_color);
    painter.setBrush(m_color);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
  }

 private:
  QColor m_color;
};

}  // namespace

DeltaQWindow::DeltaQWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Delta q"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(496, 380);

  pct_delta = new PlotWidget(QStringLiteral("pct_delta"), this);
  pct_delta->setGeometry(8, 8, 480, 290);
  pct_delta->SetBackColor(Rgb{255, 255, 255});
  pct_delta->setFont(QFont(QStringLiteral("Arial"), 8));
  pct_delta->SetCrossCursor(true);
  SetDeltaQScale(*pct_delta);

  auto* legend = new QLabel(QStringLiteral("Legend:"), this);
  legend->setGeometry(8, 306, 120, 20);
  auto* stable = new LegendDot(QColor(0, 0, 255), this);
  stable->setObjectName(QStringLiteral("shp_stable"));
  stable->setGeometry(16, 330, 14, 14);
  auto* stable_text = new QLabel(QStringLiteral("Stable equilibrium point"), this);
  stable_text->setGeometry(38, 327, 300, 20);
  auto* unstable = new LegendDot(QColor(255, 0, 0), this);
  unstable->setObjectName(QStringLiteral("shp_unstable"));
  unstable->setGeometry(16, 354, 14, 14);
  auto* unstable_text = new QLabel(QStringLiteral("Unstable equilibrium point"), this);
  unstable_text->setGeometry(38, 351, 300, 20);

  connect(pct_delta, &PlotWidget::MouseMove, this, [this](double x, double y) {
    pct_delta->SetToolTip(DeltaQToolTip(x, y, pct_delta->ScaleHeight(), LocaleDecimal()));
  });
}

void DeltaQWindow::DrawDeltaQ() {
  const SelectionRun& run = m_context.state.selection().selection.run;
  // Before any run there is nothing to draw: the frame stays empty.
  if (run.LastGeneration() < 0) return;
  const std::optional<std::string> refusal =
      maravel::DrawDeltaQ(run.SelectionFitness, *pct_delta, LocaleDecimal());
  if (refusal) {
    m_context.interaction.ShowMessage(ToQString(*refusal), MessageKind::Warning, kAppTitle);
  }
}

}  // namespace maravel
