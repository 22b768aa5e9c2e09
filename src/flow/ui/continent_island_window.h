#pragma once

// frm_contisland on the desktop: its Designer form over
// ContinentIslandPresenter, which holds everything the window does, on the
// Flow module's series.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeContinentIslandWindow(const ToolContext& context);

}  // namespace maravel
