#include "shell/ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <functional>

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

// The menu bar in order. An item whose parent is empty stands on the menu bar;
// a caption of "-" is a separator.
struct MenuEntry {
  const char* name;
  const char* parent;
  const char* caption;
};

constexpr MenuEntry kMenu[] = {
    {"freqs_mnu", "", "Allele and Genotype Frequencies"},
    {"quantitwo_mnu", "freqs_mnu", "Quantifying: 2 Alleles"},
    {"mnu_chi", "freqs_mnu", "Chi-square calculation: 2 Alleles"},
    {"mnu_assortative", "", "Panmixia and Assortative matings"},
    {"mnu_autosomic", "mnu_assortative", "Autosomal"},
    {"mnu_xlinked", "mnu_assortative", "X-linked"},
    {"mnu_parabola", "mnu_assortative", "De Finetti's Parabola"},
    {"sep1", "mnu_assortative", "-"},
    {"mnu_positive", "mnu_assortative", "Positive w/ dominance"},
    {"mnu_positiveWO", "mnu_assortative", "Positive w/o dominance"},
    {"mnu_negative", "mnu_assortative", "Negative (Dissassortative matings)"},
    {"mnu_assortative_forbidden", "mnu_assortative", "Forbidden"},
    {"mnu_assortative_sterile", "mnu_assortative", "Sterile"},
    {"linkage_mnu", "", "Linkage Disequilibrium"},
    {"twoloci_mnu", "linkage_mnu", "Linkage: 2 loci, 4 alleles"},
    {"mnu_magD", "linkage_mnu", "Magnitude of D"},
    {"mnu_drift", "", "Drift"},
    {"mnu_drift2", "mnu_drift", "Drift"},
    {"mnu_drift_soft", "mnu_drift", "Drift + \" Soft\" Selection"},
    {"mnu_driftmut", "mnu_drift", "Drift + Mutation"},
    {"mnu_driftmutsel", "mnu_drift", "Drift + Mutation + \"Soft\" Selection"},
    {"sep2", "mnu_drift", "-"},
    {"mnu_markov", "mnu_drift", "Markov Process"},
    {"mnu_coalescence", "mnu_drift", "Coalescence"},
    {"mnu_selection", "", "Selection"},
    {"mnu_general_sel", "mnu_selection", "General Model"},
    {"mnu_frequency_sel", "mnu_selection", "Frequency dep. Selection"},
    {"mnu_mutation", "", "Mutation"},
    {"mnu_cmut", "mnu_mutation", "Irreversible Mutation"},
    {"mnu_twomut", "mnu_mutation", "Two way mutation"},
    {"mnu_smut", "mnu_mutation", "Neutral Mutation"},
    {"mnu_flow", "", "Gene Flow and Subdivision"},
    {"mnu_contisland", "mnu_flow", "Continent Island model of gene flow"},
    {"mnu_twoisland", "mnu_flow", "Island-island model of gene flow"},
    {"mnu_f", "mnu_flow", "F statistics"},
    {"mnu_wahlund", "mnu_flow", "Wahlund effect"},
    {"mnu_geneflow", "mnu_flow", "Gene Flow"},
    {"mnu_inbreed", "", "Inbreeding"},
    {"mnu_size", "", "Effective Population Size"},
    {"mnu_htime", "mnu_size", "H decline over time"},
    {"mnu_mol", "", "Molecular Popoulation Genetics"},
    {"mnu_muller", "", "Muller's Ratchet"},
    {"mnu_options", "", "Options"},
    {"mnu_seed", "mnu_options", "Random numbers…"},
    {"mnu_vtool", "mnu_options", "Show Toolbar"},
    {"mnu_help", "", "Help"},
    {"mnu_help_contents", "mnu_help", "Contents"},
    {"mnu_help_lesson", "mnu_help", "Open lesson…"},
    {"mnu_help_about", "mnu_help", "About Maravel"},
};

// Menu-bar items that open a window themselves instead of dropping down.
bool IsTopLevelCommand(const QString& name) {
  return name == QLatin1String("mnu_inbreed") || name == QLatin1String("mnu_mol") ||
         name == QLatin1String("mnu_muller");
}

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

}  // namespace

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
  m_runs = std::make_unique<RunDriver>(m_interaction, &m_state.random());
  m_launcher = std::make_unique<Launcher>(*m_area, m_state, m_interaction, *m_runs);
  BuildMenu();
  ShowSeedInCaption();
  qApp->installEventFilter(this);
  ShowSplash();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::BuildMenu() {
  const std::map<QString, MenuCommand> commands = ToolCommands();
  // The shell's own items, beside the tools.
  const std::map<QString, std::function<void()>> own = {
      {QStringLiteral("mnu_seed"), [this] { AskSeed(); }},
      {QStringLiteral("mnu_help_contents"), [this] { ShowHelp(0); }},
      {QStringLiteral("mnu_help_lesson"), [this] { OpenLesson(m_interaction, Help()); }},
      {QStringLiteral("mnu_help_about"), [this] { ShowAbout(m_interaction); }},
  };
  std::map<QString, QMenu*> menus;
  for (const MenuEntry& entry : kMenu) {
    const QString name = QString::fromLatin1(entry.name);
    const QString caption = QString::fromUtf8(entry.caption);
    const QString parent = QString::fromLatin1(entry.parent);
    if (parent.isEmpty() && !IsTopLevelCommand(name)) {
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
    if (const auto command = commands.find(name); command != commands.end()) {
      const MenuCommand run = command->second;
      connect(action, &QAction::triggered, this, [this, run] { run(*m_launcher); });
    } else if (const auto shell = own.find(name); shell != own.end()) {
      connect(action, &QAction::triggered, this, shell->second);
    } else {
      action->setEnabled(false);
    }
  }
  // The toolbar this item would show does not exist: the item stays out of reach.
  QAction* toolbar =
      menus.at(QStringLiteral("mnu_options"))->findChild<QAction*>(QStringLiteral("mnu_vtool"));
  toolbar->setCheckable(true);
  toolbar->setChecked(true);
  toolbar->setVisible(false);
  // The general gene-flow window has an entry that is present but never shown.
  menus.at(QStringLiteral("mnu_flow"))
      ->findChild<QAction*>(QStringLiteral("mnu_geneflow"))
      ->setVisible(false);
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
