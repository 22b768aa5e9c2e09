#pragma once

// frm_freqmut on the desktop: its Designer form over FreqMutPresenter, with
// the plot's font set as the form cannot say.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeFreqMutWindow(const ToolContext& context);

}  // namespace maravel
