#pragma once

// frm_magD on the desktop: its Designer form over MagnitudeDPresenter, which
// holds everything the window does, with the module's decay state.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeMagnitudeDWindow(const ToolContext& context);

}  // namespace maravel
