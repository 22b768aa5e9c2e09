#include "shell/ui/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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

const QString kHelpFolder = QStringLiteral(":/resources/help");

QString ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// About 90 characters of the pages' text to a line: lines that read well, and
// room for every table and formula of the help pages (their test lays out
// each page at this width and finds nothing to scroll sideways).
int ReadingWidth(const QFont& font, const QString& style) {
  QTextDocument document;
  document.setDefaultFont(font);
  document.setDefaultStyleSheet(style);
  document.setHtml(QStringLiteral("<p>%1</p>").arg(QString(90, QLatin1Char('n'))));
  return static_cast<int>(std::ceil(document.size().width()));
}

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

QRect PlaceBeside(const QRect& tool, QSize size, const QRect& screen, const QRect& subject) {
  size = size.boundedTo(screen.size());
  const int room_right = screen.right() - tool.right();
  const int room_left = tool.left() - screen.left();
  const int y = std::clamp(tool.top(), screen.top(), screen.bottom() + 1 - size.height());
  if (room_right >= size.width()) return QRect(QPoint(tool.right() + 1, y), size);
  if (room_left >= size.width()) return QRect(QPoint(tool.left() - size.width(), y), size);
  // Over the tool then, at an edge of the screen: the one with more room,
  // unless only the other one leaves the box being explained in sight.
  const QRect at_right(QPoint(screen.right() + 1 - size.width(), y), size);
  const QRect at_left(QPoint(screen.left(), y), size);
  const QRect& roomier = room_right >= room_left ? at_right : at_left;
  const QRect& other = room_right >= room_left ? at_left : at_right;
  if (subject.isEmpty() || !roomier.intersects(subject)) return roomier;
  if (!other.intersects(subject)) return other;
  // Both edges cover it: narrower, beside it, where that leaves a page that
  // can still be read.
  const int beside_right = screen.right() - subject.right();
  const int beside_left = subject.left() - screen.left();
  const int width = std::max(beside_right, beside_left);
  if (width < kNarrowestReading) return roomier;
  const QSize narrow(width, size.height());
  return beside_right >= beside_left ? QRect(QPoint(subject.right() + 1, y), narrow)
                                     : QRect(QPoint(screen.left(), y), narrow);
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frm_help"));
  setWindowTitle(QStringLiteral("Maravel Help"));
  m_back = new QPushButton(QStringLiteral("Back"), this);
  m_back->setObjectName(QStringLiteral("cmd_back"));
  m_back->setToolTip(QStringLiteral("The page before (Alt+Left)"));
  m_forward = new QPushButton(QStringLiteral("Forward"), this);
  m_forward->setObjectName(QStringLiteral("cmd_forward"));
  m_forward->setToolTip(QStringLiteral("The page after (Alt+Right)"));
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("rtx_help"));
  // Every link comes to FollowLink, which decides what a page may open.
  m_browser->setOpenLinks(false);
  m_browser->setSearchPaths({kHelpFolder});
  // A lesson without a style sheet of its own looks like the help pages.
  m_browser->document()->setDefaultStyleSheet(
      ReadResource(kHelpFolder + QStringLiteral("/style.css")));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 4, 4, 0);
  buttons->addWidget(m_back);
  buttons->addWidget(m_forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);

  m_back->setEnabled(false);
  m_forward->setEnabled(false);
  connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
  auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
  connect(back, &QShortcut::activated, m_browser, &QTextBrowser::backward);
  auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
  connect(forward, &QShortcut::activated, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
    m_page = source.isLocalFile() ? source.toLocalFile() : QLatin1Char(':') + source.path();
  });
  resize(DefaultSize());
  m_chosen = size();
}

QSize HelpViewer::DefaultSize() const {
  // The page gets what the frame and the vertical scroll bar leave of the width.
  const int chrome =
      2 * m_browser->frameWidth() +
      m_browser->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_browser);
  const int width =
      ReadingWidth(m_browser->font(), m_browser->document()->defaultStyleSheet()) + chrome;
  const QRect screen = ScreenArea();
  const int height = std::max(480, screen.height() * 4 / 5);
  return QSize(width, height).boundedTo(screen.size());
}

QRect HelpViewer::ScreenArea() const {
  const QWidget* anchor = parentWidget() != nullptr ? parentWidget() : this;
  return anchor->screen()->availableGeometry();
}

const QWidget* HelpViewer::ActiveTool() const {
  const QMdiArea* area =
      parentWidget() != nullptr ? parentWidget()->findChild<QMdiArea*>() : nullptr;
  return area != nullptr ? area->activeSubWindow() : nullptr;
}

void HelpViewer::ShowTopic(int topic_id) {
  ShowPage(HelpPagePath(topic_id));
  m_topic = topic_id;
}

void HelpViewer::ShowPage(const QString& path) {
  m_topic = 0;
  if (QFile::exists(path)) {
    m_browser->setSource(QUrl(QStringLiteral("qrc") + path));
  } else {
    m_browser->setHtml(
        QStringLiteral("<h2>Help</h2><p>There is no help page for this topic yet.</p>"));
  }
  m_page = path;
  Present();
}

QString HelpViewer::ShowLesson(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile()) return QStringLiteral("There is no lesson file \"%1\".").arg(file);
  if (!info.isReadable()) return QStringLiteral("The lesson \"%1\" cannot be read.").arg(file);
  if (info.size() > kLargestLesson) {
    return QStringLiteral("The file \"%1\" is too large for a lesson (more than %2 MB).")
        .arg(file)
        .arg(kLargestLesson / (1024 * 1024));
  }
  m_topic = 0;
  m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
  m_page = info.absoluteFilePath();
  Present();
  return {};
}

void HelpViewer::Present() {
  KeepClearOf(ActiveTool());
  show();
  raise();
  activateWindow();
}

void HelpViewer::KeepClearOf(const QWidget* tool) {
  const QRect screen = ScreenArea();
  if (tool == nullptr || !tool->isVisible()) {
    // Nothing to explain beside: the right edge of the screen.
    if (!isVisible()) {
      move(PlaceBeside(QRect(screen.right() + 1, screen.top(), 0, 0), size(), screen).topLeft());
    }
    return;
  }
  const QRect place(tool->mapToGlobal(QPoint(0, 0)), tool->size());
  if (isVisible() && !frameGeometry().intersects(place)) return;
  // F1 asks about the control that has the focus: that one stays in sight.
  // A form that has the focus itself is no control: the tool is asked about.
  const QWidget* focus = QApplication::focusWidget();
  const auto* frame_of_tool = qobject_cast<const QMdiSubWindow*>(tool);
  const QWidget* form = frame_of_tool != nullptr ? frame_of_tool->widget() : tool;
  const QRect subject =
      focus != nullptr && form != nullptr && focus != form && form->isAncestorOf(focus)
          ? QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size())
          : QRect();
  // The frame around the page, once the window system has given it one.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QRect beside = PlaceBeside(place, m_chosen + frame, screen, subject);
  if (beside.size() != size() + frame) {
    m_placed = beside.size() - frame;
    resize(m_placed);
  }
  move(beside.topLeft());
}

void HelpViewer::FollowLink(const QUrl& url) {
  if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
    m_browser->scrollToAnchor(url.fragment());
    return;
  }
  // Help pages only: a relative link of a page, or of a lesson wherever it
  // lies, means a page of the program's help.
  if (url.isRelative() || url.scheme() == QLatin1String("qrc")) {
    const QUrl page = QUrl(QStringLiteral("qrc:/resources/help/")).resolved(url);
    if (page.path().startsWith(QStringLiteral("/resources/help/")) &&
        QFile::exists(QLatin1Char(':') + page.path())) {
      m_topic = 0;
      m_browser->setSource(page);
      return;
    }
  }
  emit LinkActivated(url);
}

void HelpViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible() && event->size() != m_placed) m_chosen = event->size();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  // The page passes on the keys it has no use for, Esc among them.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString HelpViewer::PageText() const { return m_browser->toPlainText(); }

}  // namespace maravel
