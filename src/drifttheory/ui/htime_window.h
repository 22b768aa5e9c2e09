#pragma once

// frm_htime on the desktop: its Designer form over HTimePresenter, which holds
// everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeHTimeWindow(const ToolContext& context);

}  // namespace maravel
