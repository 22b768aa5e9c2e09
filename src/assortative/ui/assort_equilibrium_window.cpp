#include "assortative/ui/assort_equilibrium_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "assortative/assort_equilibrium.h"
#include "common/genotype_triangle.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"
#include "ui_assort_equilibrium_window.h"

namespace maravel {

AssortEquilibriumWindow::AssortEquilibriumWindow(int number, QWidget* parent)
    : FormWidget(parent), m_number(number) {
  PlotWidget& triangle = *m_ui->pct_triangle;
  triangle.SetBackColor(Rgb{255, 255, 255});
  triangle.SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                        kTriangleScaleSize);
}

AssortEquilibriumWindow::~AssortEquilibriumWindow() = default;

PlotWidget* AssortEquilibriumWindow::Surface() const { return m_ui->pct_triangle; }

AssortEquilibriumWindow* RequestEquilibriumView(const ToolContext& context, RestrictionKind kind,
                                                int type) {
  ProgramState& state = context.state;
  const int number = state.Assortative().AssortRunCounter;
  AssortEquilibriumWindow* window = nullptr;
  for (QMdiSubWindow* sub : context.launcher.Area().subWindowList()) {
    auto* open = qobject_cast<AssortEquilibriumWindow*>(sub->widget());
    if (open != nullptr && open->Number() == number) window = open;
  }
  if (window == nullptr) {
    window = new AssortEquilibriumWindow(number);
    OfferPictureSaving(*window, context.interaction);
    context.launcher.AddWindow(window);
  } else if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->show();
    sub->raise();
    context.launcher.Area().setActiveSubWindow(sub);
  }

  state.Flags().AssortLinkPoints = true;
  PlotWidget& surface = *window->Surface();
  const EquilibriumView view = RunEquilibriumView(state.Assortative(), kind, type);
  DrawEquilibriumView(surface, view, state.Flags().AssortLinkPoints);
  SetPlotTable(surface, [drawn = std::make_shared<const EquilibriumView>(view)] {
    return EquilibriumViewTable(*drawn);
  });
  state.Flags().AssortLinkPoints = false;
  DrawEquilibriumTriangle(surface);
  return window;
}

}  // namespace maravel
