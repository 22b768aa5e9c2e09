#pragma once

// frm_selection_general on the desktop: its Designer form over
// SelectionPresenter, which holds everything the window does. The window
// keeps only what a form cannot say: the spinner's box and how the fitness
// boxes look and take the focus in the frequency-dependent mode.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeSelectionWindow(const ToolContext& context);
// What "Frequency dep. Selection" does to the window after opening it.
void ApplyFrequencyDependentMode(QWidget& window);

}  // namespace maravel
