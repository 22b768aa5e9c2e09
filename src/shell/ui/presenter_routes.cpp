/*
 * Wires a window's controls to a presenter by object name and takes that wiring down again.
 * RoutePresenterEvents asks the presenter which names it handles for each event kind, finds each
 * among the window's descendants and connects the matching signal with the window as the
 * connection's context. Activation and focus instead go through small event-filter objects owned
 * by the window or the control. Every delivery passes through Deliver, so a throwing handler is
 * logged rather than unwinding into Qt. UnroutePresenterEvents deletes those filters, clears
 * circle presses and cuts every connection whose context is the window, since all of them hold the
 * presenter by reference.
 */
#include "shell/ui/presenter_routes.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtDebug>
#include <exception>
#include <string>
#include <utility>

#include "plot/ui/plot_widget.h"
#include "shell/ui/circle_shape.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

// What a handler throws is a fault of the program, not of the user's input:
// it is reported, and the window goes on.
void Deliver(Presenter& presenter, Presenter::Event event, const std::string& control) {
  try {
    presenter.Handle(event, control);
  } catch (const std::exception& fault) {
    // The control's name leads the log line, so the fault can be traced to the control whose event
    // raised it.
    qCritical("%s: %s", control.c_str(), fault.what());
  }
}

// Tells the presenter each time its window becomes the active one: from its
// first showing on, while it stands in a frame of the main window, whenever
// that frame is activated; a window shown on its own is active once shown.
class ActivationRoute : public QObject {
 public:
  // Parented to the window, so the route dies with it, and it filters the window's own events.
  ActivationRoute(QWidget& window, Presenter& presenter)
      : QObject(&window), m_window(window), m_presenter(presenter) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first Show starts watching: m_watching keeps a later show, after a hide, from
    // connecting the state signal again, which would deliver every activation twice.
    if (watched == &m_window && event->type() == QEvent::Show && !m_watching) Watch();
    // Never consumes the event, so the window still gets its Show.
    return false;
  }

 private:
  void Watch() {
    m_watching = true;
    // In the MDI area the window's parent is its QMdiSubWindow frame; with any other parent, or
    // none, the window counts as active at once.
    auto* sub = qobject_cast<QMdiSubWindow*>(m_window.parentWidget());
    if (sub == nullptr) {
      Activate();
      return;
    }
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates old_state, Qt::WindowStates new_state) {
              // Only the change from inactive to active counts, so a state change that keeps the
              // frame active, such as maximising it, sends nothing.
              if (!(old_state & Qt::WindowActive) && (new_state & Qt::WindowActive)) Activate();
            });
    // The frame may already be active when first shown, before any state change could signal it,
    // so the current state is checked once here.
    if (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub) Activate();
  }
  void Activate() {
    Deliver(m_presenter, Presenter::Event::kActivate, ToStd(m_window.objectName()));
  }

  QWidget& m_window;
  Presenter& m_presenter;
  bool m_watching = false;
};

// Tells the presenter each time `control` takes the focus.
class FocusRoute : public QObject {
 public:
  FocusRoute(QObject& control, Presenter& presenter, std::string name)
      : QObject(&control), m_control(control), m_presenter(presenter), m_name(std::move(name)) {
    control.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returns false below, so the control still takes the focus as usual.
    if (watched == &m_control && event->type() == QEvent::FocusIn) {
      Deliver(m_presenter, Presenter::Event::kFocus, m_name);
    }
    return false;
  }

 private:
  QObject& m_control;
  Presenter& m_presenter;
  std::string m_name;
};

// Maps a Qt button to the presenter's three kinds: anything but left and right, the middle button
// included, becomes kOther.
Presenter::Button PressedButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return Presenter::Button::kLeft;
    case Qt::RightButton:
      return Presenter::Button::kRight;
    default:
      return Presenter::Button::kOther;
  }
}

}  // namespace

void UnroutePresenterEvents(QWidget& window) {
  // findChildren searches the whole tree, so a FocusRoute parented to a nested control is found
  // too; the list is a copy, so deleting while looping is fine.
  for (QObject* child : window.findChildren<QObject*>()) {
    if (dynamic_cast<ActivationRoute*>(child) != nullptr ||
        dynamic_cast<FocusRoute*>(child) != nullptr) {
      delete child;
    }
  }
  // CircleShape has no meta-object of its own, so findChildren cannot tell it.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // An empty callback drops the press lambda, which holds the presenter by reference.
    if (auto* circle = dynamic_cast<CircleShape*>(widget)) circle->SetPress({});
  }
  // Every lambda in RoutePresenterEvents uses the window as its context, so this removes them all;
  // connections to other receivers stay.
  for (QObject* control : window.findChildren<QObject*>()) control->disconnect(&window);
}

void RoutePresenterEvents(QWidget& window, Presenter& presenter) {
  using Event = Presenter::Event;
  // A missing name is logged and gives null, which the casts below turn into a skipped entry.
  const auto find = [&window](const std::string& name) {
    QObject* found = window.findChild<QObject*>(ToQString(name));
    if (found == nullptr) {
      qWarning("%s has no control %s", qPrintable(window.objectName()), name.c_str());
    }
    return found;
  };
  for (const std::string& name : presenter.Handled(Event::kClick)) {
    QObject* control = find(name);
    // The name is captured by value because the loop variable goes out of scope; the presenter by
    // reference, which is why it must outlive the routes.
    const auto click = [&presenter, name] { Deliver(presenter, Event::kClick, name); };
    // A check box is a QAbstractButton, so a name handled for both click and change gets both
    // clicked and toggled.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      QObject::connect(button, &QAbstractButton::clicked, &window, click);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
      QObject::connect(action, &QAction::triggered, &window, click);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      // The user chose an item, the one shown or another.
      QObject::connect(list, &QComboBox::activated, &window, click);
    } else if (auto* circle = dynamic_cast<CircleShape*>(control)) {
      // A shape the user may press: Tab reaches it and Space presses it.
      circle->SetPress(click);
    }
  }
  for (const std::string& name : presenter.Handled(Event::kEnter)) {
    if (auto* box = qobject_cast<QLineEdit*>(find(name))) {
      QObject::connect(box, &QLineEdit::returnPressed, &window,
                       [&presenter, name] { Deliver(presenter, Event::kEnter, name); });
    }
  }
  for (const std::string& name : presenter.Handled(Event::kChange)) {
    QObject* control = find(name);
    const auto change = [&presenter, name] { Deliver(presenter, Event::kChange, name); };
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      QObject::connect(box, &QLineEdit::textChanged, &window, change);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      // Unlike activated above, currentIndexChanged also fires when code sets the index, just as
      // textChanged fires on setText.
      QObject::connect(list, &QComboBox::currentIndexChanged, &window, change);
    } else if (auto* check = qobject_cast<QAbstractButton*>(control)) {
      QObject::connect(check, &QAbstractButton::toggled, &window, change);
    }
  }
  for (const std::string& name : presenter.Handled(Event::kActivate)) {
    // Only the window's own object name is routed for activation; other names under kActivate are
    // ignored.
    if (name == ToStd(window.objectName())) new ActivationRoute(window, presenter);
  }
  for (const std::string& name : presenter.Handled(Event::kFocus)) {
    // The route is parented to the control and dies with it.
    if (QObject* control = find(name)) new FocusRoute(*control, presenter, name);
  }
  // Every plot is routed whatever the presenter lists, under its object name.
  for (PlotWidget* plot : window.findChildren<PlotWidget*>()) {
    const std::string name = ToStd(plot->objectName());
    QObject::connect(plot, &PlotWidget::MouseMove, &window,
                     [&presenter, name](double x, double y) { presenter.PointerMove(name, x, y); });
    QObject::connect(plot, &PlotWidget::MouseDown, &window,
                     [&presenter, name](Qt::MouseButton button, double x, double y) {
                       presenter.PointerPress(name, PressedButton(button), x, y);
                     });
  }
}

}  // namespace maravel
