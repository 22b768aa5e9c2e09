#pragma once

#include <QString>
#include <functional>
#include <map>
#include <span>
#include <variant>

namespace maravel {

class Launcher;

// What a tool's menu item does when it is chosen: set the mode flags it owns
// and open its tool window.
using ToolOpener = void (*)(Launcher&);
using MenuCommand = std::function<void(Launcher&)>;

// The menu items the main window answers itself.
enum class ShellCommand { kAskSeed, kHelpContents, kOpenLesson, kAbout, kShowToolbar };

// One entry of the menu bar: its object name, the name of the heading it
// stands under, its caption and what choosing it does. An entry under no
// heading stands on the bar itself: a heading when it has no command, an item
// acting at once when it has one. A caption of "-" is a separator. Every other
// entry has a command.
struct MenuEntry {
  const char* name;
  const char* parent;
  const char* caption;
  std::variant<std::monostate, ToolOpener, ShellCommand> command;
};

// The menu bar in order, with what each item does.
std::span<const MenuEntry> MenuEntries();

// The items that open a tool window, by name.
std::map<QString, MenuCommand> ToolCommands();

}  // namespace maravel
