/*
 * Builds the inbreeding window by pairing its Designer form with InbreedingPresenter through the
 * shared window factory.
 */
#include "mating/ui/inbreeding_window.h"

#include "mating/inbreeding_presenter.h"
#include "shell/ui/form_window.h"
#include "ui_inbreeding_window.h"

namespace maravel {

QWidget* MakeInbreedingWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::InbreedingWindow, InbreedingPresenter>(context);
}

}  // namespace maravel
