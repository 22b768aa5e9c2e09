#pragma once

// frm_mutequi on the desktop: its Designer form over
// MutationEquilibriumPresenter, which holds everything the window does.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeMutationEquilibriumWindow(const ToolContext& context);
// Opens the window (or brings it forward) and draws the line of the rates u
// and v over what it shows.
void ShowMutationEquilibrium(const ToolContext& context, double u, double v);

}  // namespace maravel
