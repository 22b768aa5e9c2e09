/*
 * Builds frm_wahlund's window through MakePresentedWindow, pairing its Designer form with
 * WahlundPresenter.
 */
#include "flow/ui/wahlund_window.h"

#include "flow/wahlund_presenter.h"
#include "shell/ui/form_window.h"
#include "ui_wahlund_window.h"

namespace maravel {

QWidget* MakeWahlundWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::WahlundWindow, WahlundPresenter>(context);
}

}  // namespace maravel
