#pragma once

// frm_cart_selection on the desktop: its Designer form over
// CartesianSelectionPresenter, which holds what the window shows; the legend's
// colours and the Close button are the window's own.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeCartesianSelectionWindow(const ToolContext& context);
// Opens the window (or brings it forward) and draws the last selection run
// over what it shows.
void ShowSelectionCartesian(const ToolContext& context);

}  // namespace maravel
