#include "shell/ui/tool_registry.h"

#include "selection/ui/mutation_window.h"
#include "selection/ui/selection_window.h"
#include "selection/ui/twomut_window.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"

namespace maravel {

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;
  // "Inbreeding" is a menu heading without items: choosing it does nothing.
  commands[QStringLiteral("mnu_inbreed")] = [](Launcher&) {};
  commands[QStringLiteral("mnu_general_sel")] = [](Launcher& l) { l.Open<SelectionWindow>(); };
  commands[QStringLiteral("mnu_frequency_sel")] = [](Launcher& l) {
    l.state().flags().FrequencyDependentSelection = true;
    l.Open<SelectionWindow>()->ApplyFrequencyDependentMode();
  };
  commands[QStringLiteral("mnu_cmut")] = [](Launcher& l) { l.Open<MutationWindow>(); };
  commands[QStringLiteral("mnu_twomut")] = [](Launcher& l) { l.Open<TwoWayMutationWindow>(); };
  return commands;
}

}  // namespace maravel
