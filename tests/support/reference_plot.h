#pragma once

#include <memory>

#include "plot/ui/plot_widget.h"

namespace maravel {

// A blank surface like one of a window's (size, font, paper), for drawing what
// the window should show with the core's routines called directly.
inline std::unique_ptr<PlotWidget> ReferencePlot(const PlotWidget& like) {
  auto plot = std::make_unique<PlotWidget>(like.objectName());
  plot->resize(like.size());
  plot->setFont(like.font());
  plot->SetBackColor(like.BackColor());
  plot->ClearSurface();
  return plot;
}

}  // namespace maravel
