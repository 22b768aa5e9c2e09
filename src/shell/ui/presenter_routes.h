#pragma once

#include "common/presenter.h"

class QWidget;

namespace maravel {

// Connects the events of the controls `presenter` handles to it, by name:
// clicks of buttons and menu items, Enter in boxes, changes of boxes, lists
// and check boxes, the window's activation, and the pointer over every plot.
void RoutePresenterEvents(QWidget& window, Presenter& presenter);

}  // namespace maravel
