/*
 * Builds the selection window over a SelectionPresenter bound to the module's selection state and
 * the program's frequency-dependent flag. The presenter is handed two callbacks that open the
 * Cartesian and delta q views. The free function ApplyFrequencyDependentMode styles a window only
 * if it is a SelectionWindow and ignores any other.
 */
#include "selection/ui/selection_window.h"

#include <QLineEdit>
#include <array>

#include "selection/selection_presenter.h"
#include "selection/ui/cart_selection_window.h"
#include "selection/ui/deltaq_window.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/up_down.h"
#include "ui_selection_window.h"

namespace maravel {
namespace {

class SelectionWindow : public PresenterWindow<Ui::SelectionWindow> {
 public:
  explicit SelectionWindow(const ToolContext& context)
      : PresenterWindow(context, [context](const Face& face) -> std::unique_ptr<Presenter> {
          SelectionPresenter::Views views{[context] { ShowSelectionCartesian(context); },
                                          [context] { ShowDeltaQ(context); }};
          return std::make_unique<SelectionPresenter>(
              face, context.state.Selection().selection,
              context.state.Flags().FrequencyDependentSelection, std::move(views));
        }) {
    Ui::SelectionWindow& ui = Widgets();
    ui.UpDown1->SetBuddy(ui.txt_gentorun);
  }

  void ApplyFrequencyDependentMode() {
    for (QLineEdit* box : FitnessBoxes()) {
      QPalette palette = box->palette();
      // Each fitness box gets the Midlight background and takes the focus only on a click, and the
      // presenter then applies its own part of the mode.
      palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
      box->setPalette(palette);
      box->setFocusPolicy(Qt::ClickFocus);
    }
    PresenterAs<SelectionPresenter>().ApplyFrequencyDependentMode();
  }

 private:
  std::array<QLineEdit*, 3> FitnessBoxes() {
    return {Widgets().txt_w1, Widgets().txt_w2, Widgets().txt_w3};
  }
};

}  // namespace

QWidget* MakeSelectionWindow(const ToolContext& context) { return new SelectionWindow(context); }

void ApplyFrequencyDependentMode(QWidget& window) {
  if (auto* selection = dynamic_cast<SelectionWindow*>(&window)) {
    selection->ApplyFrequencyDependentMode();
  }
}

}  // namespace maravel
