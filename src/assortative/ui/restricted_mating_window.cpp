/*
 * Builds the desktop window of the restricted-mating presenter on the shared assortative form. Its
 * factory hands the presenter references to the program-wide link-points flag and restriction kind
 * in ModeFlags, so the check box and the menu's choice of kind are shared with everything else
 * that reads those flags. The window adds its own tips and keyboard-ready circles.
 */
#include "assortative/ui/restricted_mating_window.h"

#include <QCheckBox>
#include <QPushButton>

#include "assortative/restricted_mating_presenter.h"
#include "assortative/ui/assort_window_base.h"
#include "assortative/ui/mating_matrix_panel.h"
#include "shell/program_state.h"
#include "ui_assort_window.h"

namespace maravel {
namespace {

class RestrictedMatingWindow : public AssortWindow {
 public:
  explicit RestrictedMatingWindow(const ToolContext& context)
      : AssortWindow(context, RestrictedMatingPresenter::kFormName,
                     [context](const Face& face) -> std::unique_ptr<Presenter> {
                       // The flags live in the program state, so the presenter's references stay
                       // valid as long as that state does.
                       ModeFlags& flags = context.state.Flags();
                       return std::make_unique<RestrictedMatingPresenter>(
                           face, context.state.Assortative(), AssortViews(context),
                           flags.AssortLinkPoints, flags.restrictionKind);
                     }) {
    Widgets().chk_points->setToolTip(
        QStringLiteral("Selecting here will make the points to be linked"));
    Widgets().cmd_equilibrium->setToolTip(
        QStringLiteral("Generate the equilibrium points for the selected model"));
    // Of the assortative windows, only this one calls this: here the circles are edited, so they
    // get focus rings and a Tab order.
    Matrix().EnableKeyboard();
  }
};

}  // namespace

QWidget* MakeRestrictedMatingWindow(const ToolContext& context) {
  return new RestrictedMatingWindow(context);
}

}  // namespace maravel
