#include "shell/ui/lesson_links.h"

#include <QAction>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <vector>

#include "shell/lesson_link.h"
#include "shell/program_state.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/launcher.h"
#include "shell/ui/main_window.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

// Answers nothing and tells nothing: a window made apart to be looked at
// never speaks to the user.
class SilentInteraction : public Interaction {
 public:
  void ShowMessage(const QString&, MessageKind, const QString&) override {}
  QString SaveFileName(const FileDialogRequest&) override { return {}; }
  QString OpenFileName(const FileDialogRequest&) override { return {}; }
  QString AskInput(const QString&, const QString&) override { return {}; }
};

// A tool window made apart from the program, as a menu command opens it with
// the program's mode flags, and never shown: the boxes a link may fill, seen
// before anything the user sees changes.
class Probe {
 public:
  explicit Probe(const ModeFlags& flags) : m_launcher(m_area, m_state, m_io, m_runs) {
    m_state.Flags() = flags;
  }

  QWidget* Open(const QString& item) {
    const std::map<QString, MenuCommand> commands = ToolCommands();
    commands.at(item)(m_launcher);
    const QList<QMdiSubWindow*> windows = m_area.subWindowList();
    return windows.isEmpty() ? nullptr : windows.last()->widget();
  }

 private:
  // The windows go first, with the area, while what they use still stands.
  SilentInteraction m_io;
  ProgramState m_state;
  RunDriver m_runs{m_io};
  QMdiArea m_area;
  Launcher m_launcher;
};

// The menu items that open a tool window, in the menu's order, as the user
// can choose them.
void CollectToolItems(const QList<QAction*>& actions, const std::map<QString, MenuCommand>& tools,
                      std::vector<QAction*>& items) {
  for (QAction* action : actions) {
    if (!action->isVisible() || !action->isEnabled()) continue;
    if (action->menu() != nullptr) {
      CollectToolItems(action->menu()->actions(), tools, items);
    } else if (tools.count(action->objectName()) != 0) {
      items.push_back(action);
    }
  }
}

std::vector<QAction*> ToolItems(MainWindow& window) {
  std::vector<QAction*> items;
  CollectToolItems(window.menuBar()->actions(), ToolCommands(), items);
  return items;
}

// Why `box` of `window` cannot take a link's value; empty when it can.
QString BoxFault(const QWidget& window, const QString& box) {
  const QString caption = window.windowTitle();
  const auto* control = window.findChild<QWidget*>(box);
  if (control == nullptr) {
    return QStringLiteral("The window \"%1\" has no box named \"%2\".").arg(caption, box);
  }
  const auto* edit = qobject_cast<const QLineEdit*>(control);
  if (edit == nullptr) {
    return QStringLiteral("\"%2\" in the window \"%1\" is not a box to type into.")
        .arg(caption, box);
  }
  if (!edit->isVisibleTo(&window)) {
    return QStringLiteral("The box \"%2\" is not shown in the window \"%1\" as this link opens it.")
        .arg(caption, box);
  }
  if (edit->isReadOnly()) {
    return QStringLiteral("The box \"%2\" in the window \"%1\" cannot be typed into.")
        .arg(caption, box);
  }
  if (!edit->isEnabled()) {
    return QStringLiteral(
               "The box \"%2\" in the window \"%1\" cannot be typed into as this link opens it.")
        .arg(caption, box);
  }
  return {};
}

bool Running(const QWidget* window) {
  const auto* stop = window->findChild<QPushButton*>(QStringLiteral("cmd_stop"));
  return stop != nullptr && !stop->isHidden();
}

}  // namespace

struct LessonLinks::Target {
  // The menu item the link chooses; none when the link names an open window
  // by its form, which is then only brought to the front.
  QAction* item = nullptr;
  QString form;
  QPointer<QWidget> open;
};

LessonLinks::LessonLinks(MainWindow& window, HelpViewer& viewer)
    : QObject(&viewer), m_window(window), m_viewer(viewer) {
  connect(&viewer, &HelpViewer::LinkActivated, this, &LessonLinks::Follow);
}

void LessonLinks::Tell(const QString& message) {
  m_window.launcher().Interaction().ShowMessage(message, MessageKind::Warning, kAppTitle);
}

QString LessonLinks::FormOpenedBy(const QString& item) {
  const auto known = m_forms.find(item);
  if (known != m_forms.end()) return known->second;
  Probe probe(m_window.launcher().State().Flags());
  const QWidget* window = probe.Open(item);
  return m_forms[item] = window != nullptr ? window->objectName() : QString();
}

bool LessonLinks::Resolve(const QString& name, Target& target) {
  const std::vector<QAction*> items = ToolItems(m_window);
  for (QAction* item : items) {
    if (item->objectName() == name) {
      target.item = item;
      target.form = FormOpenedBy(name);
      target.open = m_window.launcher().Find(target.form);
      return true;
    }
  }
  target.form = name;
  target.open = m_window.launcher().Find(name);
  for (QAction* item : items) {
    // The first item of the menu that opens the window opens it for a link.
    if (FormOpenedBy(item->objectName()) == name) {
      if (target.open == nullptr) target.item = item;
      return true;
    }
  }
  return false;
}

void LessonLinks::Follow(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    QDesktopServices::openUrl(url);
    return;
  }
  if (scheme != ToQString(kLessonScheme)) {
    Tell(QStringLiteral("Maravel opens only its own windows and help pages; it does not follow "
                        "the link \"%1\".")
             .arg(url.toDisplayString()));
    return;
  }
  const LessonLinkReading reading = ReadLessonLink(ToStd(QString::fromUtf8(url.toEncoded())));
  if (!reading.link) {
    Tell(ToQString(reading.refusal));
    return;
  }
  const LessonLink& link = *reading.link;
  Target target;
  if (!Resolve(ToQString(link.target), target)) {
    Tell(QStringLiteral("Maravel has no window or menu item named \"%1\".")
             .arg(ToQString(link.target)));
    return;
  }
  if (target.open != nullptr && Running(target.open)) {
    Tell(QStringLiteral("The window \"%1\" is running; stop the run or let it end, then follow "
                        "the link again.")
             .arg(target.open->windowTitle()));
    return;
  }
  // The boxes as the link will find them: in the open window it only brings
  // to the front, or in a window made apart as its menu item opens it.
  std::unique_ptr<Probe> probe;
  const QWidget* window = target.open;
  if (target.item != nullptr) {
    probe = std::make_unique<Probe>(m_window.launcher().State().Flags());
    window = probe->Open(target.item->objectName());
  }
  if (window == nullptr) return;
  for (const auto& [box, value] : link.boxes) {
    const QString fault = BoxFault(*window, ToQString(box));
    if (!fault.isEmpty()) {
      Tell(fault);
      return;
    }
  }
  probe.reset();
  // The generator's seed waits for a run that holds it; the run's window says which.
  if (link.seed && !m_window.runs().RandomAvailable()) return;

  if (link.seed) m_window.SetSeed(*link.seed);
  if (target.item != nullptr) {
    target.item->trigger();
  } else if (auto* frame = qobject_cast<QMdiSubWindow*>(target.open->parentWidget())) {
    if (frame->isMinimized()) frame->showNormal();
    m_window.area().setActiveSubWindow(frame);
  }
  QWidget* tool = m_window.launcher().Find(target.form);
  if (tool == nullptr) return;
  // A menu item may switch an open window in place without showing all that
  // a fresh window of that mode shows.
  for (const auto& [box, value] : link.boxes) {
    if (!BoxFault(*tool, ToQString(box)).isEmpty()) {
      Tell(QStringLiteral("The box \"%2\" cannot be typed into in the window \"%1\" as it is open "
                          "now; close the window and follow the link again.")
               .arg(tool->windowTitle(), ToQString(box)));
      return;
    }
  }
  for (const auto& [box, value] : link.boxes) {
    if (auto* edit = tool->findChild<QLineEdit*>(ToQString(box))) edit->setText(ToQString(value));
  }
  m_window.activateWindow();
  auto* ok = tool->findChild<QPushButton*>(QStringLiteral("cmd_ok"));
  if (ok != nullptr && ok->isVisible() && ok->isEnabled()) {
    ok->setFocus();
  } else {
    tool->setFocus();
  }
  m_viewer.KeepClearOf(tool->parentWidget());
}

void OpenLesson(Interaction& interaction, HelpViewer& viewer) {
  const QString file =
      interaction.OpenFileName({QStringLiteral("Lessons (*.html;*.htm)|*.html;*.htm"),
                                QStringLiteral("html"), QStringLiteral("Open lesson")});
  if (file.isEmpty()) return;
  const QString refusal = viewer.ShowLesson(file);
  if (!refusal.isEmpty()) interaction.ShowMessage(refusal, MessageKind::Warning, kAppTitle);
}

}  // namespace maravel
