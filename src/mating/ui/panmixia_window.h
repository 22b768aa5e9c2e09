#pragma once

// frm_panmixia on the desktop: its Designer form over PanmixiaPresenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakePanmixiaWindow(const ToolContext& context);

}  // namespace maravel
