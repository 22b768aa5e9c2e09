#include "shell/ui/tool_registry.h"

#include "flow/ui/continent_island_window.h"
#include "flow/ui/gene_flow_window.h"
#include "flow/ui/two_island_window.h"
#include "flow/ui/wahlund_window.h"
#include "linkage/ui/linkage_window.h"
#include "linkage/ui/magnitude_d_window.h"
#include "shell/ui/launcher.h"

namespace maravel {

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;
  // "Inbreeding" is a menu heading without items: choosing it does nothing.
  commands[QStringLiteral("mnu_inbreed")] = [](Launcher&) {};
  commands[QStringLiteral("mnu_contisland")] = [](Launcher& l) { l.Open<ContinentIslandWindow>(); };
  commands[QStringLiteral("mnu_twoisland")] = [](Launcher& l) { l.Open<TwoIslandWindow>(); };
  commands[QStringLiteral("mnu_geneflow")] = [](Launcher& l) { l.Open<GeneFlowWindow>(); };
  commands[QStringLiteral("mnu_wahlund")] = [](Launcher& l) { l.Open<WahlundWindow>(); };
  commands[QStringLiteral("twoloci_mnu")] = [](Launcher& l) { l.Open<LinkageWindow>(); };
  commands[QStringLiteral("mnu_magD")] = [](Launcher& l) { l.Open<MagnitudeDWindow>(); };
  return commands;
}

}  // namespace maravel
