#pragma once

// frm_linkhisto on the desktop: its Designer form over
// LinkageHistogramPresenter. The two-locus window shows its bars through
// ShowLinkageHistogram.

#include "linkage/two_loci.h"

class QWidget;

namespace maravel {

class Launcher;
struct ToolContext;

QWidget* MakeLinkageHistogramWindow(const ToolContext& context);

// Opens the chart (or brings it forward) and draws these bars on it.
void ShowLinkageHistogram(Launcher& launcher, const GameteArray& observed,
                          const GameteArray& expected);

}  // namespace maravel
