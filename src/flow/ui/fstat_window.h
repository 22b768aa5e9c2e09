#pragma once

// frm_fstat on the desktop: its Designer form over FStatPresenter, which holds
// everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeFStatWindow(const ToolContext& context);

}  // namespace maravel
