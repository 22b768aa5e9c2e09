#pragma once

#include <QWidget>

class QTextBrowser;

namespace maravel {

// Shows the help pages kept in the program's resources, one per topic id.
class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* parent = nullptr);

  // Shows the page of `topic_id` (the contents for 0); a missing page shows
  // a short note instead.
  void ShowTopic(int topic_id);
  int topic() const { return m_topic; }
  QString pageText() const;

 private:
  QTextBrowser* m_browser;
  int m_topic = -1;
};

// The resource path of a topic's page.
QString HelpPagePath(int topic_id);

}  // namespace maravel
