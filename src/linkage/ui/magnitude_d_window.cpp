/*
 * Builds the magnitude-of-D window: its MagnitudeDPresenter is given the linkage decay state kept
 * in the program state, and the spinner upd_gen_D is tied to the box txt_gentorun.
 */
#include "linkage/ui/magnitude_d_window.h"

#include <memory>

#include "linkage/magnitude_d_presenter.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/up_down.h"
#include "ui_magnitude_d_window.h"

namespace maravel {

namespace {

// A form cannot say which box its spinner steps.
class MagnitudeDWindow : public PresenterWindow<Ui::MagnitudeDWindow> {
 public:
  explicit MagnitudeDWindow(const ToolContext& context)
      : PresenterWindow(context, [&decay = context.state.Linkage().decay](const Face& face) {
          return std::make_unique<MagnitudeDPresenter>(face, decay);
        }) {
    Widgets().upd_gen_D->SetBuddy(Widgets().txt_gentorun);
  }
};

}  // namespace

QWidget* MakeMagnitudeDWindow(const ToolContext& context) { return new MagnitudeDWindow(context); }

}  // namespace maravel
