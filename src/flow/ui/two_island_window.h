#pragma once

// frm_twoisland on the desktop: its Designer form over TwoIslandPresenter,
// which holds everything the window does, on the Flow module's series.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeTwoIslandWindow(const ToolContext& context);

}  // namespace maravel
