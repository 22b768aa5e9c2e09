#pragma once

#include "common/presenter.h"

class QWidget;

namespace maravel {

// Connects the events of the controls `presenter` handles to it, by name:
// clicks of buttons and menu items, Enter in boxes, changes of boxes, lists
// and check boxes, a control's taking the focus, the window's activation, and
// the pointer over every plot and its presses there.
void RoutePresenterEvents(QWidget& window, Presenter& presenter);
// Undoes it, for a window whose presenter is about to go: nothing its
// controls still signal or receive reaches the presenter afterwards.
void UnroutePresenterEvents(QWidget& window);

}  // namespace maravel
