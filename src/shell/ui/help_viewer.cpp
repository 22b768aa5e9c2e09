#include "shell/ui/help_viewer.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace maravel {

namespace {

// Views that open from a tool window explain nothing the tool's page does not.
constexpr struct {
  const char* companion;
  const char* tool;
} kCompanionPages[] = {
    {"frm_cart_selection", "frm_selection_general"},
    {"frm_deltaq", "frm_selection_general"},
    {"frm_mutequi", "frm_mutation"},
    {"frm_assortEqui", "frm_assort"},
    {"frm_assort_cartesian", "frm_assort"},
    {"frm_linkhisto", "frm_linkage1"},
    {"frm_mol2", "frm_mol"},
    {"frm_mol4", "frm_mol"},
};

}  // namespace

QString HelpPagePath(int topic_id) {
  if (topic_id <= 0) return QStringLiteral(":/resources/help/index.html");
  return QStringLiteral(":/resources/help/%1.html").arg(topic_id);
}

QString ToolHelpPagePath(const QString& form_name) {
  QString page = form_name;
  for (const auto& entry : kCompanionPages) {
    if (form_name == QLatin1String(entry.companion)) page = QString::fromLatin1(entry.tool);
  }
  return QStringLiteral(":/resources/help/%1.html").arg(page);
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
  ShowPage(HelpPagePath(topic_id));
  m_topic = topic_id;
}

void HelpViewer::ShowPage(const QString& path) {
  m_topic = 0;
  m_page = path;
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

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  // The page passes on the keys it has no use for, Esc among them.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString HelpViewer::pageText() const { return m_browser->toPlainText(); }

}  // namespace maravel
