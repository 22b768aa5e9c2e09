#pragma once

// frm_markov on the desktop: its Designer form over MarkovPresenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeMarkovWindow(const ToolContext& context);

}  // namespace maravel
