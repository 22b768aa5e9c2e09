#pragma once

#include <QString>
#include <functional>
#include <map>

namespace maravel {

class Launcher;

// What a menu item does when it is chosen: set the mode flags it owns and open
// its tool window. Items without an entry here stay in the menu, disabled,
// until their tool is built.
using MenuCommand = std::function<void(Launcher&)>;
std::map<QString, MenuCommand> ToolCommands();

}  // namespace maravel
