#pragma once

// frm_coalesce on the desktop: its Designer form over CoalescePresenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeCoalesceWindow(const ToolContext& context);

}  // namespace maravel
