#pragma once

// frm_linkage1 on the desktop: its Designer form over LinkagePresenter, which
// holds everything the window does; "Histogram" opens the companion chart
// through the launcher.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeLinkageWindow(const ToolContext& context);

}  // namespace maravel
