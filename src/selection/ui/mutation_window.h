#pragma once

// frm_mutation on the desktop: its Designer form over MutationPresenter,
// which holds everything the window does; "Equilibrium" opens frm_mutequi.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeMutationWindow(const ToolContext& context);

}  // namespace maravel
