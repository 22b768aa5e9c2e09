#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <cstdlib>

#include "plot/ui/plot_widget.h"

namespace maravel {

// The logical pixel that holds the user point (x, y).
inline QPoint Pixel(const PlotWidget& plot, double x, double y) {
  return QPoint(static_cast<int>((x - plot.ScaleLeft()) / plot.ScaleWidth() * plot.width()),
                static_cast<int>((y - plot.ScaleTop()) / plot.ScaleHeight() * plot.height()));
}

// Whether a pixel within `radius` of `centre` shows `colour`, allowing for
// the blending at the edge of a wide dot.
inline bool ColourNear(const QImage& image, QPoint centre, const QColor& colour, int radius = 2,
                       int tolerance = 40) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint at = centre + QPoint(dx, dy);
      if (!image.rect().contains(at)) continue;
      const QColor c = image.pixelColor(at);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

inline bool ColourNear(const PlotWidget& plot, double x, double y, const QColor& colour,
                       int radius = 2) {
  return ColourNear(plot.LogicalImage(), Pixel(plot, x, y), colour, radius);
}

}  // namespace maravel
