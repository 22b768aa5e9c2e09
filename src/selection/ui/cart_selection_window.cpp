/*
 * Builds the desktop window for the chart of post-selection frequencies against generations, and
 * opens it on request. Its presenter is built on the module's selection state, so it shows
 * whatever the last selection run left there. ShowSelectionCartesian then asks that presenter to
 * draw. Each legend caption is coloured to match its curve.
 */
#include "selection/ui/cart_selection_window.h"

#include <QLabel>
#include <QPushButton>

#include "selection/cart_selection_presenter.h"
#include "selection/selection_state.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "shell/ui/window_helpers.h"
#include "ui_cart_selection_window.h"

namespace maravel {
namespace {

using PresentedCartesian = PresenterWindow<Ui::CartesianSelectionWindow>;

// The legend's captions lie over the chart in the colours of their curves and
// leave the pointer to it.
void ColourCaption(QLabel* caption, Rgb colour) {
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, QColor(colour.r, colour.g, colour.b));
  caption->setPalette(palette);
}

class CartesianSelectionWindow : public PresentedCartesian {
 public:
  explicit CartesianSelectionWindow(const ToolContext& context)
      : PresentedCartesian(context,
                           [&state = context.state.Selection().selection](
                               const Face& face) -> std::unique_ptr<Presenter> {
                             return std::make_unique<CartesianSelectionPresenter>(face, state);
                           }) {
    const Ui::CartesianSelectionWindow& ui = Widgets();
    ColourCaption(ui.legend_p, Rgb{0, 0, 0});
    ColourCaption(ui.legend_AA, Rgb{255, 0, 0});
    ColourCaption(ui.legend_Aa, Rgb{0, 255, 0});
    // The aa caption uses a darker blue than the kCartesianaaColor (0, 0, 255) that the plot uses
    // for the aa curve.
    ColourCaption(ui.legend_aa, Rgb{0, 0, 192});
    ColourCaption(ui.legend_generations, Rgb{0, 0, 0});
    connect(ui.Command1, &QPushButton::clicked, this, [this] { CloseToolWindow(this); });
  }
};

}  // namespace

QWidget* MakeCartesianSelectionWindow(const ToolContext& context) {
  return new CartesianSelectionWindow(context);
}

void ShowSelectionCartesian(const ToolContext& context) {
  QWidget* open =
      context.launcher.Open(QString::fromLatin1(CartesianSelectionPresenter::kFormName),
                            [&context] { return MakeCartesianSelectionWindow(context); });
  // The cast relies on the window the launcher keeps under this form name being one that
  // MakeCartesianSelectionWindow made.
  static_cast<PresentedCartesian*>(open)
      ->PresenterAs<CartesianSelectionPresenter>()
      .DrawSelectionCartesian();
}

}  // namespace maravel
