#include "shell/ui/tool_registry.h"

#include "flow/ui/continent_island_window.h"
#include "shell/ui/launcher.h"

namespace maravel {

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;
  // "Inbreeding" is a menu heading without items: choosing it does nothing.
  commands[QStringLiteral("mnu_inbreed")] = [](Launcher&) {};
  commands[QStringLiteral("mnu_contisland")] = [](Launcher& l) { l.Open<ContinentIslandWindow>(); };
  return commands;
}

}  // namespace maravel
