/*
 * Builds the continent-island desktop window by handing its generations box, its plot and a
 * presenter factory to the shared migration-window builder.
 */
#include "flow/ui/continent_island_window.h"

#include "flow/continent_island_presenter.h"
#include "flow/ui/migration_window.h"
#include "shell/program_state.h"
#include "ui_continent_island_window.h"

namespace maravel {

QWidget* MakeContinentIslandWindow(const ToolContext& context) {
  // The factory captures a reference to the program state's continent-island series, so each
  // presenter it makes works on that program-wide series rather than a copy.
  return MakeMigrationWindow<Ui::ContinentIslandWindow>(
      context, &Ui::ContinentIslandWindow::txt_gen, &Ui::ContinentIslandWindow::pct_contisland,
      [&series =
           context.state.Flow().continentIsland](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<ContinentIslandPresenter>(face, series);
      });
}

}  // namespace maravel
