#pragma once

#include "common/presenter.h"

class QWidget;

namespace maravel {

// Connects the events of the controls `presenter` handles to it, by name:
// clicks of buttons and menu items, Enter in boxes, changes of boxes, lists
// and check boxes, a control's taking the focus, the window's activation, and
// the pointer over every plot and its presses there.
void RoutePresenterEvents(QWidget& window, Presenter& presenter);

}  // namespace maravel
