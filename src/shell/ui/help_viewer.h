#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace maravel {

// Shows the help pages kept in the program's resources: one per control
// topic id, one per tool window, and the contents. There is one viewer; a
// new page replaces the one shown, and Esc closes it.
class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* parent = nullptr);

  // Shows the page of `topic_id` (the contents for 0).
  void ShowTopic(int topic_id);
  // Shows the page at a resource path; a missing page shows a short note.
  void ShowPage(const QString& path);
  // The topic id of the page asked for last; 0 for a tool page or the contents.
  int topic() const { return m_topic; }
  // The resource path of the page asked for last.
  QString page() const { return m_page; }
  QString pageText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* m_browser;
  int m_topic = -1;
  QString m_page;
};

// The resource path of a topic's page.
QString HelpPagePath(int topic_id);
// The resource path of the page of the tool window named `form_name`; a
// companion view shares the page of the tool it belongs to.
QString ToolHelpPagePath(const QString& form_name);

}  // namespace maravel
