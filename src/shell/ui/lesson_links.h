#pragma once

#include <QObject>
#include <QString>
#include <map>

class QAction;
class QUrl;
class QWidget;

namespace maravel {

class HelpViewer;
class Interaction;
class MainWindow;

// Follows the links of help pages and lessons that lead out of the viewer.
// A window link (see shell/lesson_link.h) is checked whole before anything
// changes: its window or menu item must be one the menu shows, each box one
// the user can type into in that window as the link opens it, each value a
// number the box takes, the window not in the middle of a run, and the
// random numbers free if it sets a seed. Then the seed is fixed, the window
// opened through its menu command (or, named by its form and already open,
// brought to the front as it is), the boxes filled in the link's order and
// the focus put on "Ok": the user runs it. Web links are handed to the
// desktop's browser; nothing else is opened.
class LessonLinks : public QObject {
  Q_OBJECT
 public:
  // Follows the links `viewer` hands on, for `window`.
  LessonLinks(MainWindow& window, HelpViewer& viewer);

  void Follow(const QUrl& url);

 private:
  struct Target;
  bool Resolve(const QString& name, Target& target);
  QString FormOpenedBy(const QString& item);
  void Tell(const QString& message);

  MainWindow& m_window;
  HelpViewer& m_viewer;
  // The form each menu item opens, learned as links need it.
  std::map<QString, QString> m_forms;
};

// "Help > Open lesson…": asks for a lesson file and shows it in `viewer`.
void OpenLesson(Interaction& interaction, HelpViewer& viewer);

}  // namespace maravel
