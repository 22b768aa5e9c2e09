#pragma once

// frm_wahlund on the desktop: its Designer form over WahlundPresenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeWahlundWindow(const ToolContext& context);

}  // namespace maravel
