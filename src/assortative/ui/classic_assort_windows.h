#pragma once

// frm_assortP, frm_assortN, frm_assortD on the desktop: the shared assortative
// form over PositiveDominancePresenter, PositiveNoDominancePresenter and
// DisassortativePresenter. The windows keep what the form cannot say for
// each: where the matrix stands without the instruction above it, the tips
// of their own, and frm_assortD's status bar.

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakePositiveDominanceWindow(const ToolContext& context);
QWidget* MakePositiveNoDominanceWindow(const ToolContext& context);
QWidget* MakeDisassortativeWindow(const ToolContext& context);

}  // namespace maravel
