/*
 * Shared desktop base of the assortative windows. AssortViews binds the companion views to the
 * tool context. AssortWindow gives the shared form its window's name, copies each spinner value
 * into txt_gentorun and filters key presses on that box so they step the spinner.
 */
#include "assortative/ui/assort_window_base.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <map>

#include "assortative/ui/assort_cartesian_window.h"
#include "assortative/ui/assort_equilibrium_window.h"
#include "assortative/ui/mating_matrix_panel.h"
#include "shell/ui/up_down.h"
#include "ui_assort_window.h"

namespace maravel {

AssortPresenter::Views AssortViews(const ToolContext& context) {
  // The lambdas capture the context by value, so each callback keeps its own copy after this call
  // returns.
  return {[context] { RequestAssortCartesianView(context); },
          [context](const AssortModel& model) {
            RequestEquilibriumView(context, model.kind, model.type);
          }};
}

namespace {

// Steps `spinner` as Up, Down, PageUp and PageDown in its box do; false for
// any other key.
bool StepSpinnerFromKey(QScrollBar& spinner, const QKeyEvent& key) {
  // Any modifier other than the keypad one, such as Shift or Ctrl, leaves the key unhandled;
  // keypad arrows still step.
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const int step = spinner.singleStep();
  const std::map<int, int> steps = {{Qt::Key_Up, step},
                                    {Qt::Key_Down, -step},
                                    {Qt::Key_PageUp, UpDown::kPageSteps * step},
                                    {Qt::Key_PageDown, -UpDown::kPageSteps * step}};
  const auto found = steps.find(key.key());
  if (found == steps.end()) return false;
  // setValue keeps the value inside the scrollbar's range, and its valueChanged signal rewrites
  // the box through the connection made in the constructor.
  spinner.setValue(spinner.value() + found->second);
  return true;
}

}  // namespace

AssortWindow::AssortWindow(const ToolContext& context, const char* form_name,
                           const MakePresenter& make)
    : PresenterWindow(
          context,
          // The windows share the form; each carries its own name.
          [form_name](QWidget& window, Ui::AssortWindowBase&) {
            window.setObjectName(QLatin1String(form_name));
          },
          make) {
  Ui::AssortWindowBase& ui = Widgets();
  connect(ui.upd_gen_assort, &QScrollBar::valueChanged, this,
          [this](int value) { Widgets().txt_gentorun->setText(QString::number(value)); });
  ui.txt_gentorun->installEventFilter(this);
}

AssortWindow::~AssortWindow() = default;

bool AssortWindow::eventFilter(QObject* watched, QEvent* event) {
  QScrollBar& spinner = *Widgets().upd_gen_assort;
  // Other objects, other events and presses while the spinner is disabled go on to the base
  // filter.
  if (watched != Widgets().txt_gentorun || event->type() != QEvent::KeyPress ||
      !spinner.isEnabled()) {
    return PresenterWindow::eventFilter(watched, event);
  }
  // A handled key is consumed; for an unhandled one the filter returns false and the box receives
  // the key as usual.
  return StepSpinnerFromKey(spinner, static_cast<const QKeyEvent&>(*event));
}

MatingMatrixPanel& AssortWindow::Matrix() { return *Widgets().widget; }

}  // namespace maravel
