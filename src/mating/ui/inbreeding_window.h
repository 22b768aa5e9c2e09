#pragma once

// frm_inbreeding on the desktop: its Designer form over InbreedingPresenter,
// which holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeInbreedingWindow(const ToolContext& context);

}  // namespace maravel
