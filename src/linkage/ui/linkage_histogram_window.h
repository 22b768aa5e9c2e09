#pragma once

// The companion chart of the two-locus window. The two-locus window opens it
// and hands it the observed and expected values read from its own boxes; each
// call draws the bars again over what `pct_histo` already shows.

#include <QWidget>

#include "linkage/two_loci.h"
#include "shell/ui/tool_context.h"

namespace maravel {

class PlotWidget;

class LinkageHistogramWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_linkhisto";

  explicit LinkageHistogramWindow(const ToolContext& context, QWidget* parent = nullptr);

  void Draw(const GameteArray& observed, const GameteArray& expected);

 private:
  ToolContext m_context;
  PlotWidget* pct_histo;
};

}  // namespace maravel
