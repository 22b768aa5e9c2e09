/*
 * Builds the three complete-model windows from one ClassicAssortWindow, which adds a ClassicLook
 * to the shared assortative window: tips for the points check box and the equilibrium button, and
 * an optional status bar. MakeClassicWindow ties each presenter type to its form name and to a
 * factory that passes the shared assortative state and the companion views. The two positive
 * windows share their tips, and the disassortative one has its own plus the status bar.
 */
#include "assortative/ui/classic_assort_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "assortative/classic_assort_presenter.h"
#include "assortative/ui/assort_window_base.h"
#include "assortative/ui/mating_matrix_panel.h"
#include "shell/program_state.h"
#include "ui_assort_window.h"

namespace maravel {
namespace {

struct ClassicLook {
  const char* points_tooltip;
  const char* equilibrium_tooltip;
  bool status_bar;
};

class ClassicAssortWindow : public AssortWindow {
 public:
  ClassicAssortWindow(const ToolContext& context, const char* form_name, const MakePresenter& make,
                      const ClassicLook& look)
      : AssortWindow(context, form_name, make) {
    // The matrix takes the place of the instruction the presenter hides.
    Matrix().move(10, 30);
    Widgets().chk_points->setToolTip(QString::fromUtf8(look.points_tooltip));
    Widgets().cmd_equilibrium->setToolTip(QString::fromUtf8(look.equilibrium_tooltip));
    if (look.status_bar) {
      // The window grows by 22 pixels before the bar is placed, so the bar fills the added strip
      // at the new bottom; a form 300 high becomes 322, with the bar from 300 to 322.
      setFixedSize(width(), height() + 22);
      // The window, as the bar's Qt parent, owns it; the bar is placed by geometry and not by a
      // layout.
      StatusBar1 = new QStatusBar(this);
      StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
      StatusBar1->setSizeGripEnabled(false);
      StatusBar1->setGeometry(0, height() - 22, width(), 22);
      StatusBar1->addWidget(new QLabel(QStringLiteral("Assortative Matings")));
    }
  }

 private:
  QStatusBar* StatusBar1 = nullptr;
};

template <class P>
QWidget* MakeClassicWindow(const ToolContext& context, const ClassicLook& look) {
  return new ClassicAssortWindow(
      context, P::kFormName,
      [context](const Face& face) -> std::unique_ptr<Presenter> {
        return std::make_unique<P>(face, context.state.Assortative(), AssortViews(context));
      },
      look);
}

constexpr const char* kLinkedPopulationPoints =
    "Selecting here will make the population points to be linked";
constexpr const char* kModelEquilibrium = "Generates the equilibrium points of the selected model";

}  // namespace

QWidget* MakePositiveDominanceWindow(const ToolContext& context) {
  return MakeClassicWindow<PositiveDominancePresenter>(
      context, {kLinkedPopulationPoints, kModelEquilibrium, false});
}

QWidget* MakePositiveNoDominanceWindow(const ToolContext& context) {
  return MakeClassicWindow<PositiveNoDominancePresenter>(
      context, {kLinkedPopulationPoints, kModelEquilibrium, false});
}

QWidget* MakeDisassortativeWindow(const ToolContext& context) {
  return MakeClassicWindow<DisassortativePresenter>(
      context, {"Selecting here will make the points to be linked",
                "Generates the equilibrium points of the selected group of crossings", true});
}

}  // namespace maravel
