#pragma once

// frm_twomut on the desktop: its Designer form over TwoWayMutationPresenter,
// which holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeTwoWayMutationWindow(const ToolContext& context);

}  // namespace maravel
