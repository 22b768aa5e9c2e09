#include "mating/ui/parabola_window.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "common/genotype_triangle.h"
#include "mating/parabola.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

ParabolaWindow::ParabolaWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("De Finetti's Parabola"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(660, 466);

  auto* label =
      new QLabel(QStringLiteral("Click interact and then anywhere inside the triangle"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(10, 8, 640, 20);

  const QRect triangle_area(10, 34, 420, 420);
  pct_triangle = new PlotWidget(QStringLiteral("pct_triangle"), this);
  pct_triangle->setGeometry(triangle_area);
  pct_triangle->SetBackColor(Rgb{255, 255, 255});

  pct_anim = new PlotWidget(QStringLiteral("pct_anim"), this);
  pct_anim->setGeometry(triangle_area);
  pct_anim->SetBackColor(Rgb{255, 255, 255});
  pct_anim->SetCrossCursor(true);
  pct_anim->setFocusPolicy(Qt::ClickFocus);
  pct_anim->installEventFilter(this);

  pct_aux1 = new PlotWidget(QStringLiteral("pct_aux1"), this);
  pct_aux1->setGeometry(444, 34, 200, 264);
  pct_aux1->SetBackColor(Rgb{255, 255, 255});
  pct_aux1->setFont(QFont(QStringLiteral("Arial"), 7));

  cmd_show = new QPushButton(QStringLiteral("Interact"), this);
  cmd_show->setObjectName(QStringLiteral("cmd_show"));
  cmd_show->setGeometry(444, 316, 200, 30);
  cmd_savepic = new QPushButton(QStringLiteral("Save picture"), this);
  cmd_savepic->setObjectName(QStringLiteral("cmd_savepic"));
  cmd_savepic->setToolTip(QStringLiteral("Save the current picture in bitmap format file"));
  cmd_savepic->setGeometry(444, 356, 200, 30);

  SetParabolaScales(*pct_triangle, *pct_anim, *pct_aux1);
  SetHelpTopic(cmd_savepic, 6);
  DrawParabolaDiagram(*pct_triangle, *pct_aux1);
  pct_anim->hide();

  connect(cmd_show, &QPushButton::clicked, this, [this] {
    pct_anim->show();
    pct_anim->raise();
    pct_anim->setFocus();
  });
  connect(pct_anim, &PlotWidget::MouseDown, this, [this](Qt::MouseButton, double x, double y) {
    DrawParabolaConstruction(*pct_anim, x, y, pct_anim->DecimalSeparator());
  });
  connect(cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_anim); });
}

bool ParabolaWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pct_anim && event->type() == QEvent::FocusIn) DrawGenotypeTriangle(*pct_anim);
  return QWidget::eventFilter(watched, event);
}

}  // namespace maravel
