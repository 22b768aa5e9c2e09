#pragma once

// frm_muller on the desktop: its Designer form over MullerPresenter, with
// what the form cannot say: the plot in the desktop's colours, the spinner's
// box, where Stop stands and where the focus goes after it, and how many
// items the pick list shows at once.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeMullerWindow(const ToolContext& context);

}  // namespace maravel
