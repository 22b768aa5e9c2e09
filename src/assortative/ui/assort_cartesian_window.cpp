/*
 * Builds the desktop Cartesian window over AssortCartesianPresenter, which draws from the
 * program's shared assortative state. RequestAssortCartesianView asks the launcher for the window
 * by its form name and passes a factory for the case where one must be made. It then redraws the
 * window it gets back, so each request shows the current history.
 */
#include "assortative/ui/assort_cartesian_window.h"

#include <QLabel>
#include <QPushButton>

#include "assortative/assort_cartesian_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"
#include "ui_assort_cartesian_window.h"

namespace maravel {
namespace {

using PresentedCartesian = PresenterWindow<Ui::AssortCartesianWindow>;

class AssortCartesianWindow : public PresentedCartesian {
 public:
  explicit AssortCartesianWindow(const ToolContext& context)
      : PresentedCartesian(
            context,
            [&state = context.state.Assortative()](const Face& face) -> std::unique_ptr<Presenter> {
              return std::make_unique<AssortCartesianPresenter>(face, state);
            }) {
    const Ui::AssortCartesianWindow& ui = Widgets();
    // The captions laid over the chart leave the pointer to the chart.
    for (QLabel* caption : ui.pct_cartesian->findChildren<QLabel*>()) {
      // Without this the labels would take presses meant for the plot under them.
      caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(ui.Command1, &QPushButton::clicked, this, [this] { CloseToolWindow(this); });
  }
};

}  // namespace

QWidget* MakeAssortCartesianWindow(const ToolContext& context) {
  return new AssortCartesianWindow(context);
}

void RequestAssortCartesianView(const ToolContext& context) {
  QWidget* open = context.launcher.Open(QString::fromLatin1(AssortCartesianPresenter::kFormName),
                                        [&context] { return MakeAssortCartesianWindow(context); });
  // The cast takes the window open under this form name to be the PresenterWindow the factory
  // makes.
  static_cast<PresentedCartesian*>(open)->PresenterAs<AssortCartesianPresenter>().Redraw();
}

}  // namespace maravel
