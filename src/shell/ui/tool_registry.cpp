#include "shell/ui/tool_registry.h"

#include "shell/ui/launcher.h"

namespace maravel {

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;
  // "Inbreeding" is a menu heading without items: choosing it does nothing.
  commands[QStringLiteral("mnu_inbreed")] = [](Launcher&) {};
  return commands;
}

}  // namespace maravel
