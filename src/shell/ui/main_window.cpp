#include "shell/ui/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "shell/program_state.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/launcher.h"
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
    {"mnu_vtool", "mnu_options", "Show Toolbar"},
};

// Menu-bar items that open a window themselves instead of dropping down.
bool IsTopLevelCommand(const QString& name) {
  return name == QLatin1String("mnu_inbreed") || name == QLatin1String("mnu_mol") ||
         name == QLatin1String("mnu_muller");
}

}  // namespace

MainWindow::MainWindow(ProgramState& state, Interaction& interaction, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_interaction(interaction) {
  setObjectName(QStringLiteral("mdi_main"));
  setWindowTitle(QStringLiteral("Maravel"));
  m_area = new QMdiArea(this);
  m_area->setObjectName(QStringLiteral("mdi_area"));
  m_area->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(m_area);
  m_runs = std::make_unique<RunDriver>(m_interaction);
  m_launcher = std::make_unique<Launcher>(*m_area, m_state, m_interaction, *m_runs);
  BuildMenu();
  qApp->installEventFilter(this);
  ShowSplash();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::BuildMenu() {
  const std::map<QString, MenuCommand> commands = ToolCommands();
  std::map<QString, QMenu*> menus;
  for (const MenuEntry& entry : kMenu) {
    const QString name = QString::fromLatin1(entry.name);
    const QString caption = QString::fromLatin1(entry.caption);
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
    const auto command = commands.find(name);
    if (command == commands.end()) {
      action->setEnabled(false);
    } else {
      const MenuCommand run = command->second;
      connect(action, &QAction::triggered, this, [this, run] { run(*m_launcher); });
    }
  }
  // The toolbar this item would show does not exist; its heading stays disabled.
  QMenu* options = menus.at(QStringLiteral("mnu_options"));
  options->menuAction()->setEnabled(false);
  QAction* toolbar = options->findChild<QAction*>(QStringLiteral("mnu_vtool"));
  toolbar->setCheckable(true);
  toolbar->setChecked(true);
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

void MainWindow::ShowHelp(int topic_id) {
  if (m_help == nullptr) m_help = new HelpViewer(this);
  m_help->ShowTopic(topic_id);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == this) {
      int topic = 0;
      for (QWidget* w = widget; w != nullptr && topic == 0; w = w->parentWidget()) {
        topic = HelpTopic(w);
      }
      // Keys on controls without a topic go on as usual (the splash closes on any key).
      if (topic != 0) {
        ShowHelp(topic);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace maravel
