#include <QApplication>

#include "shell/program_state.h"
#include "shell/ui/main_window.h"
#include "shell/ui/program_icon.h"
#include "shell/ui/qt_interaction.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  maravel::InstallProgramIcon();
  maravel::ProgramState state;
  maravel::QtInteraction interaction;
  maravel::MainWindow window(state, interaction);
  interaction.SetParent(&window);
  window.showMaximized();
  return app.exec();
}
