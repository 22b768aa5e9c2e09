/*
 * Makes frm_twoisland's window as a migration window, with its spinner bound to txt_gen and its
 * plot pct_twoisland. Each presenter it makes gets the program state's twoIsland series, bound by
 * reference.
 */
#include "flow/ui/two_island_window.h"

#include "flow/two_island_presenter.h"
#include "flow/ui/migration_window.h"
#include "shell/program_state.h"
#include "ui_two_island_window.h"

namespace maravel {

QWidget* MakeTwoIslandWindow(const ToolContext& context) {
  return MakeMigrationWindow<Ui::TwoIslandWindow>(
      context, &Ui::TwoIslandWindow::txt_gen, &Ui::TwoIslandWindow::pct_twoisland,
      [&series = context.state.Flow().twoIsland](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<TwoIslandPresenter>(face, series);
      });
}

}  // namespace maravel
