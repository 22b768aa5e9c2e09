#pragma once

// frm_assort on the desktop: the shared assortative form over
// RestrictedMatingPresenter, which holds everything the window does. The
// window keeps its own tips and gives the matrix's circles room for their
// focus rings, with Tab reaching them in reading order.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeRestrictedMatingWindow(const ToolContext& context);

}  // namespace maravel
