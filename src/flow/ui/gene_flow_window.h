#pragma once

// frm_flow on the desktop: its Designer form over GeneFlowPresenter, which
// holds everything the window does, on the Flow module's series.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeGeneFlowWindow(const ToolContext& context);

}  // namespace maravel
