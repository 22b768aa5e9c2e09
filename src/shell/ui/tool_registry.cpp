#include "shell/ui/tool_registry.h"

#include "drift/ui/drift_window.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"

namespace maravel {

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;
  // "Inbreeding" is a menu heading without items: choosing it does nothing.
  commands[QStringLiteral("mnu_inbreed")] = [](Launcher&) {};

  commands[QStringLiteral("mnu_drift2")] = [](Launcher& l) {
    l.state().flags().DriftWithSelection = false;
    l.Open<DriftWindow>()->ShowSelectionFrame(false);
  };
  commands[QStringLiteral("mnu_drift_soft")] = [](Launcher& l) {
    l.state().flags().DriftWithSelection = true;
    l.Open<DriftWindow>()->ShowSelectionFrame(true);
  };
  commands[QStringLiteral("mnu_driftmut")] = [](Launcher& l) {
    l.state().flags().DriftWithMutation = true;
    l.Open<DriftWindow>()->ShowMutationFrameInFitnessPlace();
  };
  commands[QStringLiteral("mnu_driftmutsel")] = [](Launcher& l) {
    l.state().flags().DriftWithSelection = true;
    l.state().flags().DriftWithMutation = true;
    DriftWindow* window = l.Open<DriftWindow>();
    window->ShowSelectionFrame(true);
    window->ShowMutationFrame();
  };
  return commands;
}

}  // namespace maravel
