#pragma once

// The desktop's part of what frm_mutation and frm_twomut share (their
// behaviour is MutationControlsPresenter): what their forms cannot say, the
// spinner's box and the title of what saving a picture from the plot's menu
// tells.

#include <QString>

#include "report/ui/save_commands.h"
#include "shell/ui/form_window.h"
#include "shell/ui/up_down.h"

namespace maravel {

template <class Ui>
class MutationControlsWindow : public PresenterWindow<Ui> {
 public:
  MutationControlsWindow(const ToolContext& context,
                         const typename PresenterWindow<Ui>::MakePresenter& make,
                         const QString& title)
      : PresenterWindow<Ui>(context, make) {
    Ui& ui = this->Widgets();
    ui.UpDown1->SetBuddy(ui.txt_gen);
    OfferPictureSaving(*this, context.interaction, title);
  }
};

}  // namespace maravel
