#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace maravel {

// Shows the help pages kept in the program's resources (one per control topic
// id, one per tool window, the contents) and lessons a teacher writes as HTML
// files. There is one viewer; a new page replaces the one shown, Back and
// Forward (Alt+Left, Alt+Right) walk the pages seen, and Esc closes it.
//
// The viewer stands beside the tool window it explains, never over it where
// the screen has room, and keeps the size the user gives it until the
// program ends (nothing is kept from one run of the program to the next).
// It follows only links to help pages and anchors within the page; every
// other link (a window link, a web address, a file) is handed on through
// `LinkActivated`, so that a lesson opened from disk can do no more than
// the program's own pages.
class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* parent = nullptr);

  // Shows the page of `topic_id` (the contents for 0).
  void ShowTopic(int topic_id);
  // Shows the page at a resource path; a missing page shows a short note.
  void ShowPage(const QString& path);
  // Shows a lesson file. A file that cannot be shown leaves the viewer as it
  // was and gives the reason.
  [[nodiscard]] QString ShowLesson(const QString& file);
  // The topic id of the page asked for last; 0 for a tool page or the contents.
  int Topic() const { return m_topic; }
  // The page shown: its resource path, or a lesson's file path.
  QString Page() const { return m_page; }
  QString PageText() const;
  QTextBrowser& Browser() const { return *m_browser; }

  // What a click on a link of the page does.
  void FollowLink(const QUrl& url);
  // Moves the viewer beside `tool` (a window inside the main window) when it
  // covers it, or when it is not shown yet.
  void KeepClearOf(const QWidget* tool);

  // Wide enough for the widest help page without scrolling sideways.
  QSize DefaultSize() const;

 signals:
  // A link of the page that is not a help page or an anchor.
  void LinkActivated(const QUrl& url);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Present();
  QRect ScreenArea() const;
  const QWidget* ActiveTool() const;

  QTextBrowser* m_browser;
  QPushButton* m_back;
  QPushButton* m_forward;
  int m_topic = -1;
  QString m_page;
  // The size the user gave the viewer (at first its default): a viewer
  // narrowed to stand beside one box takes it again for the next.
  QSize m_chosen;
  // The size placing it gave; the window system may tell it late.
  QSize m_placed;
};

// The resource path of a topic's page.
QString HelpPagePath(int topic_id);
// The resource path of the page of the tool window named `form_name`; a
// companion view shares the page of the tool it belongs to.
QString ToolHelpPagePath(const QString& form_name);

// Where a window of `size` stands beside `tool` inside `screen`: on the right
// if it fits there, else on the left, else at the edge of the screen on the
// side with more room, as little over the tool as the screen allows, but
// clear of `subject` (the control being explained, if any): at the other
// edge, or made narrower beside it, down to kNarrowestReading. Its top level
// with the tool's where the screen lets it. Larger than the screen, it is
// made to fit.
inline constexpr int kNarrowestReading = 360;
QRect PlaceBeside(const QRect& tool, QSize size, const QRect& screen,
                  const QRect& subject = QRect());

// The largest lesson file the viewer opens: more is no lesson.
inline constexpr qint64 kLargestLesson = 4 * 1024 * 1024;

}  // namespace maravel
