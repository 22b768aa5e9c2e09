#pragma once

#include "plot/ui/plot_widget.h"

namespace maravel {

// What tests may reach inside a plot widget.
struct PlotWidgetInternals {
  static void UsePainterForThinLines(PlotWidget& w, bool on) {
    w.m_canvas.UsePainterForThinLines(on);
  }
  // From the next ClearSurface on.
  static void LimitDrawing(PlotWidget& w, std::size_t bytes) { w.m_drawing_limit = bytes; }
};

}  // namespace maravel
