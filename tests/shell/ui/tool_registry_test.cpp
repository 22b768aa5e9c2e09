#include "shell/ui/tool_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace maravel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What is wrong with a menu table: a name used twice, an item under no
// heading made before it, an item that does nothing when chosen, a separator
// that acts, a heading with nothing under it.
std::vector<std::string> MenuFaults(std::span<const MenuEntry> entries) {
  std::vector<std::string> faults;
  std::set<std::string> names;
  std::map<std::string, int> items_under;
  for (const MenuEntry& entry : entries) {
    const std::string name = entry.name;
    if (!names.insert(name).second) faults.push_back(name + " is named twice");
    const bool acts = !std::holds_alternative<std::monostate>(entry.command);
    if (std::string_view(entry.parent).empty()) {
      if (!acts) items_under[name];
      continue;
    }
    if (const auto heading = items_under.find(entry.parent); heading != items_under.end()) {
      ++heading->second;
    } else {
      faults.push_back(name + " stands under no heading before it");
    }
    if (std::string_view(entry.caption) == "-") {
      if (acts) faults.push_back(name + " is a separator with a command");
    } else if (!acts) {
      faults.push_back(name + " has no command");
    }
  }
  for (const auto& [heading, items] : items_under) {
    if (items == 0) faults.push_back(heading + " has no items and no command");
  }
  return faults;
}

TEST(MenuEntriesTest, EveryItemHasACommandAndEveryHeadingItsItems) {
  EXPECT_THAT(MenuFaults(MenuEntries()), IsEmpty());

  // Each fault is found wherever it stands.
  const MenuEntry faulty[] = {
      {"mnu_drift", "", "Drift", {}},
      {"mnu_drift2", "mnu_drift", "Drift", {}},
      {"sep2", "mnu_drift", "-", ShellCommand::kAbout},
      {"mnu_markov", "mnu_drift", "Markov Process", ShellCommand::kAbout},
      {"mnu_markov", "mnu_drift", "Markov Process", ShellCommand::kAbout},
      {"mnu_seed", "mnu_options", "Random numbers\u2026", ShellCommand::kAskSeed},
      {"mnu_muller", "", "Muller's Ratchet", {}},
  };
  EXPECT_THAT(MenuFaults(faulty),
              ElementsAre("mnu_drift2 has no command", "sep2 is a separator with a command",
                          "mnu_markov is named twice", "mnu_seed stands under no heading before it",
                          "mnu_muller has no items and no command"));
}

}  // namespace
}  // namespace maravel
