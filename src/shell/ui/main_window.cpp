#include "shell/ui/main_window.h"

#include <QAbstractButton>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "shell/program_state.h"
#include "shell/seed.h"
#include "shell/ui/about.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/launcher.h"
#include "shell/ui/lesson_links.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

// The tool window `widget` belongs to: the form inside the MDI frame that
// holds it (the frame itself has the focus when its form takes none).
QWidget* ToolWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame->widget();
    if (qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr) return w;
  }
  return nullptr;
}

bool IsEnterKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Both keys, whatever the platform binds to a window's own "Close" (an X11
// desktop binds only Ctrl+W).
bool IsCloseKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_W || key->key() == Qt::Key_F4) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The access key `text` marks ("&Drift" marks 'd'), or a null character.
QChar MarkedKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// `caption` as an action's text, with its access key on the character at
// `key` (none: no key).
QString WithAccessKey(const QString& caption, std::optional<qsizetype> key) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (i == key || caption[i] == QLatin1Char('&')) text += QLatin1Char('&');
    text += caption[i];
  }
  return text;
}

// How well a character of a caption serves as its access key: the first
// letter of the first word is best, then the first letter of another word,
// then any other letter or digit.
enum class KeyRank { kFirstWord, kOtherWord, kInside, kNone };

KeyRank RankOf(const QString& caption, qsizetype at) {
  if (!caption[at].isLetterOrNumber()) return KeyRank::kNone;
  if (at > 0 && caption[at - 1].isLetterOrNumber()) return KeyRank::kInside;
  for (qsizetype i = 0; i < at; ++i) {
    if (caption[i].isLetterOrNumber()) return KeyRank::kOtherWord;
  }
  return KeyRank::kFirstWord;
}

// Gives every item of one menu (or of the bar) an access key of its own. A
// key already marked stays where it is unique; the other items take, rank by
// rank and in menu order, the best free character of their caption. Shown
// items choose before hidden ones.
void AssignAccessKeys(const QList<QAction*>& actions) {
  std::set<char16_t> taken;
  std::vector<QAction*> shown;
  std::vector<QAction*> hidden;
  for (QAction* action : actions) {
    if (action->isSeparator() || MenuCaption(*action).isEmpty()) continue;
    const QChar key = MarkedKey(action->text());
    if (key.isLetterOrNumber() && taken.insert(key.unicode()).second) continue;
    (action->isVisible() ? shown : hidden).push_back(action);
  }
  for (std::vector<QAction*>* group : {&shown, &hidden}) {
    for (const KeyRank rank : {KeyRank::kFirstWord, KeyRank::kOtherWord, KeyRank::kInside}) {
      std::erase_if(*group, [&](QAction* action) {
        const QString caption = MenuCaption(*action);
        for (qsizetype at = 0; at < caption.size(); ++at) {
          if (RankOf(caption, at) != rank ||
              !taken.insert(caption[at].toLower().unicode()).second) {
            continue;
          }
          action->setText(WithAccessKey(caption, at));
          return true;
        }
        return false;
      });
    }
    // No character left: no key rather than one another item has.
    for (QAction* action : *group) action->setText(WithAccessKey(MenuCaption(*action), {}));
  }
}

// Keeps the bar and every menu under it keyed, as items come, change or go.
class AccessKeyKeeper : public QObject {
 public:
  explicit AccessKeyKeeper(QMenuBar& bar) { Watch(bar); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!m_assigning && watched->isWidgetType() &&
        (type == QEvent::ActionAdded || type == QEvent::ActionChanged ||
         type == QEvent::ActionRemoved)) {
      Watch(*static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Watch(QWidget& holder) {
    // Installing again only moves the filter to the front.
    holder.installEventFilter(this);
    m_assigning = true;
    AssignAccessKeys(holder.actions());
    m_assigning = false;
    for (QAction* action : holder.actions()) {
      if (QMenu* menu = action->menu()) Watch(*menu);
    }
  }

  bool m_assigning = false;
};

// The style of the bar with its items closer together, so that more headings
// fit on one row; they are drawn as the style draws them.
class TightMenuBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_MenuBarItemSpacing ? std::min(value, 2) : value;
  }
};

// A menu bar that shows every heading on one row. Its items stand closer than
// the style has them, and where they still do not fit, its font gets smaller,
// down to three quarters of the usual menu font, until they do. The menus
// under it keep the usual font.
class FittingMenuBar : public QMenuBar {
 public:
  explicit FittingMenuBar(QWidget* parent) : QMenuBar(parent) {
    m_style = new TightMenuBarStyle(QApplication::style()->name());
    m_style->setParent(this);
    setStyle(m_style);
  }
  // The style goes with the bar's children, after the widget has let go of
  // it; the keys are let be while the menus go.
  ~FittingMenuBar() override {
    m_access_keys.reset();
    setStyle(nullptr);
  }

  // From now on, every item gets an access key as it comes.
  void KeepAccessKeys() { m_access_keys = std::make_unique<AccessKeyKeeper>(*this); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QMenuBar::resizeEvent(event);
    if (width() == m_fitted_width) return;
    m_fitted_width = width();
    Fit();
  }
  void actionEvent(QActionEvent* event) override {
    QMenuBar::actionEvent(event);
    if (isVisible()) Fit();
  }

 private:
  void Fit() {
    if (m_fitting) return;
    m_fitting = true;
    const QFont usual = QApplication::font(this);
    const int usual_size = QFontInfo(usual).pixelSize();
    QFont font = usual;
    for (int size = usual_size;; --size) {
      if (size < usual_size) font.setPixelSize(size);
      setFont(font);
      if (size * 4 <= usual_size * 3 || AllShown()) break;
    }
    // A menu made under the bar would take its font.
    for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(QApplication::font(menu));
    m_fitting = false;
  }
  // Across only: the bar takes the height of its font once it is laid out.
  bool AllShown() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
    return std::all_of(actions().cbegin(), actions().cend(), [&](QAction* action) {
      const QRect place = actionGeometry(action);
      return !action->isVisible() || (place.left() >= frame && place.right() < width() - frame);
    });
  }

  QStyle* m_style;
  int m_fitted_width = -1;
  bool m_fitting = false;
  std::unique_ptr<AccessKeyKeeper> m_access_keys;
};

}  // namespace

QString MenuCaption(const QAction& action) {
  const QString text = action.text();
  QString caption;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // "&&" stands for "&"; a lone "&" marks the key.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    caption += text[i];
  }
  return caption;
}

MainWindow::MainWindow(ProgramState& state, Interaction& interaction, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_interaction(interaction) {
  setObjectName(QStringLiteral("mdi_main"));
  m_area = new QMdiArea(this);
  m_area->setObjectName(QStringLiteral("mdi_area"));
  m_area->setBackground(palette().brush(QPalette::Dark));
  // A window reaching beyond the area can still be scrolled into view.
  m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_area);
  auto* bar = new FittingMenuBar(this);
  setMenuBar(bar);
  m_runs = std::make_unique<RunDriver>(m_interaction, &m_state.random());
  m_launcher = std::make_unique<Launcher>(*m_area, m_state, m_interaction, *m_runs);
  BuildMenu();
  // The items built so far choose their keys together, so that each gets the
  // best one left (Options its O).
  bar->KeepAccessKeys();
  ShowSeedInCaption();
  qApp->installEventFilter(this);
  ShowSplash();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::BuildMenu() {
  std::map<QString, QMenu*> menus;
  for (const MenuEntry& entry : MenuEntries()) {
    const QString name = QString::fromLatin1(entry.name);
    const QString caption = QString::fromUtf8(entry.caption);
    const QString parent = QString::fromLatin1(entry.parent);
    if (parent.isEmpty() && std::holds_alternative<std::monostate>(entry.command)) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(name);
      menus[name] = menu;
      continue;
    }
    QAction* action = nullptr;
    if (parent.isEmpty()) {
      action = menuBar()->addAction(caption);
    } else if (caption == QLatin1String("-")) {
      action = menus.at(parent)->addSeparator();
    } else {
      action = menus.at(parent)->addAction(caption);
    }
    action->setObjectName(name);
    if (action->isSeparator()) continue;
    if (const ToolOpener* open = std::get_if<ToolOpener>(&entry.command)) {
      connect(action, &QAction::triggered, this, [this, open = *open] { open(*m_launcher); });
    } else if (const ShellCommand* command = std::get_if<ShellCommand>(&entry.command)) {
      BindShellCommand(*action, *command);
    } else {
      // An item without a command does nothing; the menu's tests find it.
      action->setEnabled(false);
    }
  }
  // The general gene-flow window has an entry that is present but never shown.
  menus.at(QStringLiteral("mnu_flow"))
      ->findChild<QAction*>(QStringLiteral("mnu_geneflow"))
      ->setVisible(false);
}

void MainWindow::BindShellCommand(QAction& action, ShellCommand command) {
  switch (command) {
    case ShellCommand::kAskSeed:
      connect(&action, &QAction::triggered, this, [this] { AskSeed(); });
      break;
    case ShellCommand::kHelpContents:
      connect(&action, &QAction::triggered, this, [this] { ShowHelp(0); });
      break;
    case ShellCommand::kOpenLesson:
      connect(&action, &QAction::triggered, this, [this] { OpenLesson(m_interaction, Help()); });
      break;
    case ShellCommand::kAbout:
      connect(&action, &QAction::triggered, this, [this] { ShowAbout(m_interaction); });
      break;
    case ShellCommand::kShowToolbar:
      // The toolbar this item would show does not exist: the item stays out of reach.
      action.setEnabled(false);
      action.setCheckable(true);
      action.setChecked(true);
      action.setVisible(false);
      break;
  }
}

void MainWindow::ShowSplash() {
  QCoreApplication::setApplicationName(kAppTitle);
  auto* splash = new SplashWindow();
  QMdiSubWindow* sub = m_area->addSubWindow(splash, Qt::SubWindow | Qt::FramelessWindowHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setFixedSize(sub->sizeHint());
  sub->show();
  splash->setFocus();
}

void MainWindow::SetSeed(std::optional<std::uint64_t> seed) {
  m_state.random().SetFixedSeed(seed);
  ShowSeedInCaption();
}

void MainWindow::ShowSeedInCaption() {
  const std::optional<std::uint64_t> seed = m_state.random().FixedSeed();
  setWindowTitle(seed ? QStringLiteral("Maravel \u2014 seed %1").arg(*seed)
                      : QStringLiteral("Maravel"));
}

void MainWindow::AskSeed() {
  // A run holding the generator keeps its seed until it ends.
  if (!m_runs->RandomAvailable()) return;
  const std::optional<std::uint64_t> current = m_state.random().FixedSeed();
  const std::optional<QString> answer = m_interaction.AskInputOrCancel(
      ToQString(kSeedPrompt), kAppTitle, current ? QString::number(*current) : QString());
  if (!answer) return;
  const SeedReading reading = ReadSeed(ToStd(*answer));
  switch (reading.answer) {
    case SeedAnswer::kClock:
      SetSeed(std::nullopt);
      break;
    case SeedAnswer::kFixed:
      SetSeed(reading.seed);
      break;
    case SeedAnswer::kRefused:
      m_interaction.ShowMessage(ToQString(kSeedRefused), MessageKind::Warning, kAppTitle);
      break;
  }
}

HelpViewer& MainWindow::Help() {
  if (m_help == nullptr) {
    m_help = new HelpViewer(this);
    new LessonLinks(*this, *m_help);
  }
  return *m_help;
}

void MainWindow::ShowHelp(int topic_id) { Help().ShowTopic(topic_id); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
    return QMainWindow::eventFilter(watched, event);
  }
  auto* widget = static_cast<QWidget*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (widget->window() != this || !m_area->isAncestorOf(widget)) {
    return QMainWindow::eventFilter(watched, event);
  }
  if (key->key() == Qt::Key_F1) {
    int topic = 0;
    for (QWidget* w = widget; w != nullptr && topic == 0; w = w->parentWidget()) {
      topic = HelpTopic(w);
    }
    if (topic != 0) {
      ShowHelp(topic);
      return true;
    }
    // Without a topic the tool's own page explains the whole window; the
    // splash has none and closes on F1 as on any key.
    QWidget* tool = ToolWindowOf(widget);
    if (tool != nullptr && tool->objectName() != QLatin1String(SplashWindow::kFormName)) {
      Help().ShowPage(ToolHelpPagePath(tool->objectName()));
      return true;
    }
  } else if (IsCloseKey(key)) {
    QWidget* tool = ToolWindowOf(widget);
    if (auto* frame =
            tool != nullptr ? qobject_cast<QMdiSubWindow*>(tool->parentWidget()) : nullptr) {
      frame->close();
      return true;
    }
  } else if (IsEnterKey(key) && !key->isAutoRepeat()) {
    // Tool windows are not dialogs, so Qt gives their buttons no Enter of their
    // own; one rule here gives it to every button of every tool window.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button != nullptr && button->isEnabled() &&
        (qobject_cast<QPushButton*>(button) != nullptr ||
         qobject_cast<QToolButton*>(button) != nullptr)) {
      button->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace maravel
