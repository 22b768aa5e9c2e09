#pragma once

// frm_xlinked on the desktop: its Designer form over XLinkedPresenter, which
// holds everything the window does, on the module state
// ProgramState::xlinked.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeXLinkedWindow(const ToolContext& context);

}  // namespace maravel
