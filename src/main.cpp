#include <QApplication>
#include <cstdio>

#include "molecular/ui/aligner_runner.h"
#include "shell/program_state.h"
#include "shell/ui/command_line.h"
#include "shell/ui/main_window.h"
#include "shell/ui/program_icon.h"
#include "shell/ui/qt_interaction.h"
#include "shell/ui/quit_on_signals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const maravel::CommandLine command_line = maravel::ParseCommandLine(app.arguments());
  if (!command_line.error.isEmpty()) {
    std::fputs(qPrintable(command_line.error + QLatin1Char('\n')),
               command_line.help ? stdout : stderr);
    return command_line.help ? 0 : 2;
  }
  // Asked to end, the program ends its windows and what they run; killed
  // outright, it leaves temporary folders that its next start removes.
  const maravel::QuitOnSignals quit_on_signals;
  maravel::RemoveStaleAlignerFolders();
  maravel::InstallProgramIcon();
  maravel::ProgramState state;
  maravel::QtInteraction interaction;
  maravel::MainWindow window(state, interaction);
  interaction.SetParent(&window);
  window.SetSeed(command_line.seed);
  window.showMaximized();
  return app.exec();
}
