#pragma once

// frm_quanti2 on the desktop: its Designer form over Quanti2Presenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeQuanti2Window(const ToolContext& context);

}  // namespace maravel
