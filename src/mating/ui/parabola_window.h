#pragma once

// frm_parabola on the desktop: its Designer form over ParabolaPresenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeParabolaWindow(const ToolContext& context);

}  // namespace maravel
