#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "molecular/ui/aligner_runner.h"
#include "shell/program_state.h"
#include "shell/ui/command_line.h"
#include "shell/ui/main_window.h"
#include "shell/ui/program_icon.h"
#include "shell/ui/qt_interaction.h"
#include "shell/ui/quit_on_signals.h"

namespace {

// Prints what the command line earned and gives the program's exit code.
int Answer(const maravel::CommandLine& line) {
  if (line.help || line.version) {
    std::fputs(qPrintable(line.text + QLatin1Char('\n')), stdout);
    return 0;
  }
  std::fputs(qPrintable(line.error + QLatin1Char('\n')), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, the version and a mistyped option are answered before the toolkit
  // starts, so they need no display; the toolkit's own options are known
  // only once it has taken them.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const maravel::CommandLine early = maravel::ParseCommandLine(arguments);
  if (early.help || early.version ||
      (!early.error.isEmpty() && !maravel::MayHoldToolkitOptions(arguments))) {
    return Answer(early);
  }
  QApplication app(argc, argv);
  const maravel::CommandLine command_line = maravel::ParseCommandLine(app.arguments());
  if (!command_line.error.isEmpty()) return Answer(command_line);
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
