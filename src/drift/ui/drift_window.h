#pragma once

// The desktop face of frm_drift (its behaviour is DriftPresenter): the plots
// in the desktop's colours, the spinner's box, where Stop stands, and the
// pop-up of "Save File", which a click opens at the pointer and a key below
// the button.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeDriftWindow(const ToolContext& context);

}  // namespace maravel
