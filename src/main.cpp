#include <QApplication>
#include <cstdio>

#include "shell/program_state.h"
#include "shell/ui/command_line.h"
#include "shell/ui/main_window.h"
#include "shell/ui/program_icon.h"
#include "shell/ui/qt_interaction.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const maravel::CommandLine command_line = maravel::ParseCommandLine(app.arguments());
  if (!command_line.error.isEmpty()) {
    std::fputs(qPrintable(command_line.error + QLatin1Char('\n')),
               command_line.help ? stdout : stderr);
    return command_line.help ? 0 : 2;
  }
  maravel::InstallProgramIcon();
  maravel::ProgramState state;
  maravel::QtInteraction interaction;
  maravel::MainWindow window(state, interaction);
  interaction.SetParent(&window);
  window.SetSeed(command_line.seed);
  window.showMaximized();
  return app.exec();
}
