#pragma once

// frm_chi on the desktop: its Designer form over ChiPresenter, which holds
// everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeChiWindow(const ToolContext& context);

}  // namespace maravel
