#include "mating/ui/panmixia_window.h"

#include "mating/panmixia_presenter.h"
#include "report/ui/save_commands.h"
#include "shell/ui/form_window.h"
#include "ui_panmixia_window.h"

namespace maravel {

QWidget* MakePanmixiaWindow(const ToolContext& context) {
  // The triangle's context menu saves through the same dialog as "Save Picture".
  return MakePresentedWindow<Ui::PanmixiaWindow, PanmixiaPresenter>(
      context, [&context](QWidget& window, Ui::PanmixiaWindow&) {
        OfferPictureSaving(window, context.interaction, kAppTitle,
                           ToQString(PanmixiaPresenter::kSavePictureTitle));
      });
}

}  // namespace maravel
