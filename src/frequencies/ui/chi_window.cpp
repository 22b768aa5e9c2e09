/*
 * Builds frm_chi's desktop window by pairing the generated Ui::ChiWindow form with ChiPresenter
 * through MakePresentedWindow.
 */
#include "frequencies/ui/chi_window.h"

#include "frequencies/chi_presenter.h"
#include "shell/ui/form_window.h"
#include "ui_chi_window.h"

namespace maravel {

QWidget* MakeChiWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::ChiWindow, ChiPresenter>(context);
}

}  // namespace maravel
