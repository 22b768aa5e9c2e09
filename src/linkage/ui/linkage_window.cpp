/*
 * Builds the linkage window as a PresenterWindow whose factory makes a LinkagePresenter, giving it
 * a callback that opens the histogram window through the launcher from the context.
 */
#include "linkage/ui/linkage_window.h"

#include <memory>

#include "linkage/linkage_presenter.h"
#include "linkage/ui/linkage_histogram_window.h"
#include "shell/ui/form_window.h"
#include "ui_linkage_window.h"

namespace maravel {

QWidget* MakeLinkageWindow(const ToolContext& context) {
  Launcher& launcher = context.launcher;
  return new PresenterWindow<Ui::LinkageWindow>(
      context, [&launcher](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<LinkagePresenter>(
            face, [&launcher](const GameteArray& observed, const GameteArray& expected) {
              ShowLinkageHistogram(launcher, observed, expected);
            });
      });
}

}  // namespace maravel
