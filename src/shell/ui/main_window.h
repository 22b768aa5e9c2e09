#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QMdiArea;
class QString;

namespace maravel {

class HelpViewer;
class Interaction;
class Launcher;
class ProgramState;
class RunDriver;
enum class ShellCommand;

// `mdi_main`: the menu bar from which every tool starts, the MDI area holding
// the tool windows, and the splash shown at start-up. It computes nothing:
// menu items set their mode flags and open windows through the launcher. Every
// heading fits on the bar, and every item, added now or later, has an access
// key of its own within its menu. It also holds what every tool window
// shares: the seed of the random numbers (shown in the caption while fixed),
// context help on F1, Enter on a focused button, and Ctrl+W or Ctrl+F4 to
// close the window.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(ProgramState& state, Interaction& interaction, QWidget* parent = nullptr);
  ~MainWindow() override;

  Launcher& launcher() { return *m_launcher; }
  RunDriver& runs() { return *m_runs; }
  QMdiArea& area() { return *m_area; }
  // Opens the help page of a topic id (0: the contents).
  void ShowHelp(int topic_id);
  // Fixes the seed of every run from now on (none: a new seed from the clock
  // every run).
  void SetSeed(std::optional<std::uint64_t> seed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void BindShellCommand(QAction& action, ShellCommand command);
  void ShowSplash();
  void AskSeed();
  void ShowSeedInCaption();
  HelpViewer& Help();

  ProgramState& m_state;
  Interaction& m_interaction;
  QMdiArea* m_area;
  // Ends every run before the tool windows go.
  std::unique_ptr<RunDriver> m_runs;
  std::unique_ptr<Launcher> m_launcher;
  HelpViewer* m_help = nullptr;
};

// A menu item's caption as the system gives it: its text without the marker
// of its access key ("&Drift" reads "Drift").
QString MenuCaption(const QAction& action);

}  // namespace maravel
