#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/plot_surface.h"

namespace maravel {

// A plot of every kind of drawing on a 200 × 150 surface whose user scale is
// its logical pixels: lines thin and thick, a line from far off, an outline
// and a filled box, a wide point, a circle, a polyline and text; and lines
// past the surface's edges, which must show nowhere.
constexpr int kKindsWidth = 200;
constexpr int kKindsHeight = 150;

inline void DrawEveryKind(PlotSurface& s) {
  s.SetUserScale(0, 0, kKindsWidth, kKindsHeight);
  s.SetBackColor(Rgb{255, 255, 255});
  s.ClearSurface();
  s.SetDrawWidth(1);
  s.DrawLine(10, 20, 190, 20, Rgb{0, 0, 0});
  s.DrawLine(-1e7, 30, 1e7, 30, Rgb{255, 128, 0});
  s.SetDrawWidth(3);
  s.DrawLine(50, 40, 50, 140, Rgb{255, 0, 0});
  s.SetDrawWidth(1);
  s.DrawBox(70, 40, 120, 90, Rgb{0, 0, 255});
  s.FillBox(130, 40, 160, 70, Rgb{0, 160, 0});
  s.SetDrawWidth(5);
  s.DrawPoint(100, 120, Rgb{255, 0, 255});
  s.SetDrawWidth(2);
  s.DrawCircle(160, 110, 20, Rgb{0, 128, 128});
  s.SetDrawWidth(1);
  s.MoveTo(80, 135);
  const PlotPoint path[] = {{110, 135}, {150, 135}, {150, 145}};
  s.DrawPolyline(path, Rgb{120, 60, 0});
  s.DrawLine(0, 160, 200, 160, Rgb{255, 0, 0});
  s.DrawLine(0, -10, 200, -10, Rgb{255, 0, 0});
  s.DrawLine(-10, 0, -10, 150, Rgb{255, 0, 0});
  s.SetForeColor(Rgb{0, 0, 0});
  s.MoveTo(10, 95);
  s.PrintText("Ag");
}

struct KeyPixel {
  const char* what;
  QPoint at;  // logical pixel
  QColor color;
};

// Where each kind shows, and where the background must stay: a thin line is
// one logical pixel thick, a line three wide covers three.
inline std::vector<KeyPixel> EveryKindKeys() {
  const QColor white(255, 255, 255);
  return {
      {"thin line", {100, 20}, QColor(0, 0, 0)},
      {"above the thin line", {100, 18}, white},
      {"below the thin line", {100, 22}, white},
      {"line from far off, left", {3, 30}, QColor(255, 128, 0)},
      {"line from far off, right", {196, 30}, QColor(255, 128, 0)},
      {"thick line, left pixel", {49, 90}, QColor(255, 0, 0)},
      {"thick line, middle", {50, 90}, QColor(255, 0, 0)},
      {"thick line, right pixel", {51, 90}, QColor(255, 0, 0)},
      {"left of the thick line", {47, 90}, white},
      {"right of the thick line", {53, 90}, white},
      {"box, left edge", {70, 65}, QColor(0, 0, 255)},
      {"box, right edge", {120, 65}, QColor(0, 0, 255)},
      {"box, top edge", {95, 40}, QColor(0, 0, 255)},
      {"inside the box", {95, 65}, white},
      {"filled box", {145, 55}, QColor(0, 160, 0)},
      {"filled box, far corner", {160, 70}, QColor(0, 160, 0)},
      {"right of the filled box", {162, 55}, white},
      {"point", {100, 120}, QColor(255, 0, 255)},
      {"circle", {180, 110}, QColor(0, 128, 128)},
      {"inside the circle", {160, 110}, white},
      {"polyline", {130, 135}, QColor(120, 60, 0)},
      {"bottom row", {100, 149}, white},
  };
}

// The colour of logical pixel `at` in a picture `scale` times the logical size.
inline QColor LogicalPixel(const QImage& image, QPoint at, int scale) {
  return image.pixelColor(at * scale + QPoint(scale / 2, scale / 2));
}

inline bool Near(const QColor& a, const QColor& b, int tolerance = 48) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Device pixels darker than mid-grey within `logical` of a picture `scale`
// times the logical size.
inline int DarkPixels(const QImage& image, const QRect& logical, int scale) {
  int dark = 0;
  const QRect device(logical.topLeft() * scale, logical.size() * scale);
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++dark;
    }
  }
  return dark;
}

// Logical pixels whose device pixels are not all of one colour, in a picture
// `scale` times the logical size: a picture drawn at that resolution has them
// along curves and text, one blown up from the logical size has none.
inline int SplitPixels(const QImage& image, int scale) {
  int split = 0;
  for (int y = 0; y + scale <= image.height(); y += scale) {
    for (int x = 0; x + scale <= image.width(); x += scale) {
      const QRgb first = image.pixel(x, y);
      bool same = true;
      for (int dy = 0; dy < scale && same; ++dy) {
        for (int dx = 0; dx < scale && same; ++dx) same = image.pixel(x + dx, y + dy) == first;
      }
      if (!same) ++split;
    }
  }
  return split;
}

// Where the text "Ag" shows.
inline QRect EveryKindText() { return QRect(10, 95, 30, 20); }

}  // namespace maravel
