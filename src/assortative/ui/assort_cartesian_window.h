#pragma once

// frm_assort_cartesian on the desktop: its Designer form over
// AssortCartesianPresenter, which holds what the window shows; the captions
// laid over the chart and the Close button are the window's own.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeAssortCartesianWindow(const ToolContext& context);
// "Generate Cart. Graph": opens the Cartesian window (creating it if needed)
// and draws the shared history into it.
void RequestAssortCartesianView(const ToolContext& context);

}  // namespace maravel
