#pragma once

// frm_deltaq on the desktop: its Designer form over DeltaQPresenter, which
// holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeDeltaQWindow(const ToolContext& context);
// Opens the window (or brings it forward) and draws the last selection run's
// delta q over what it shows.
void ShowDeltaQ(const ToolContext& context);

}  // namespace maravel
