#pragma once

// frm_assortEqui on the desktop: its Designer form over
// AssortEquilibriumPresenter, which holds what the window shows. A window
// may be open several times, one for each number.

#include "common/restriction_kind.h"

class QWidget;

namespace maravel {

struct ToolContext;

// "Equilibrium points" of an assortative window: the view of (kind, type)
// drawn into the equilibrium window numbered by AssortRunCounter, which is
// added when none of that number is open.
QWidget* RequestEquilibriumView(const ToolContext& context, RestrictionKind kind, int type);

}  // namespace maravel
