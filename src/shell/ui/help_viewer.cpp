#include "shell/ui/help_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace maravel {

QString HelpPagePath(int topic_id) {
  if (topic_id <= 0) return QStringLiteral(":/resources/help/index.html");
  return QStringLiteral(":/resources/help/%1.html").arg(topic_id);
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frm_help"));
  setWindowTitle(QStringLiteral("Maravel Help"));
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("rtx_help"));
  m_browser->setOpenLinks(true);
  m_browser->setSearchPaths({QStringLiteral(":/resources/help")});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  resize(560, 480);
}

void HelpViewer::ShowTopic(int topic_id) {
  m_topic = topic_id;
  const QString path = HelpPagePath(topic_id);
  if (QFile::exists(path)) {
    m_browser->setSource(QUrl(QStringLiteral("qrc") + path));
  } else {
    m_browser->setHtml(
        QStringLiteral("<h2>Help</h2><p>There is no help page for this topic yet.</p>"));
  }
  show();
  raise();
  activateWindow();
}

QString HelpViewer::pageText() const { return m_browser->toPlainText(); }

}  // namespace maravel
