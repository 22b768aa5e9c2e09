#pragma once

// Private to the plot widget: how its lines of a few device pixels reach the
// retained image. Qt's one-pixel aliased lines cost some hundred nanoseconds a
// segment, most of it per-call and per-pixel overhead; a drift picture is
// millions of segments one or two pixels long, so the widget writes those
// pixels itself, exactly where Qt's raster engine puts them.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QTransform>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace maravel::thin_lines {

// Takes polylines in device pixels, each moved by `offset` (a whole number of
// pixels) before it is drawn.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Polyline(const QPointF* points, int count, QPointF offset) = 0;
};

// Through the painter, with whatever pen it holds, under the transform it has.
class PainterLines final : public LineSink {
 public:
  explicit PainterLines(QPainter& painter) : m_painter(painter), m_base(painter.transform()) {}
  ~PainterLines() override { m_painter.setTransform(m_base); }
  void Polyline(const QPointF* points, int count, QPointF offset) override;

 private:
  QPainter& m_painter;
  QTransform m_base;
};

// The pixels an opaque, aliased, solid pen one pixel wide with square caps
// covers on a QPainter over a 32-bit image without clip or transform: the
// same digital line (26.6 fixed-point ends, 16.16 steps along the minor axis,
// half a pixel of cap at each end of the polyline, no pixel drawn for a
// stretch shorter than a pixel along its main axis, and the same mending of
// corners where a stretch turns), so that either can stand for the other.
// The rules were taken from Qt's output and are checked against it pixel for
// pixel by the tests, which tell if a later Qt draws differently.
class ImageLines final : public LineSink {
 public:
  // False for images the writer cannot address (not 32 bits a pixel).
  static bool Supports(const QImage& image);
  ImageLines(QImage& image, QRgb color);
  void Polyline(const QPointF* points, int count, QPointF offset) override;

 private:
  struct Pixel {
    int x = INT_MIN;
    int y = INT_MIN;
  };
  // Cuts the segment to the band around the image; true when none of it is left.
  bool Clip(double& x1, double& y1, double& x2, double& y2);
  // False when the next segment is to start where this one started.
  bool Segment(double rx1, double ry1, double rx2, double ry2, int caps);
  void Set(int x, int y) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(m_width) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(m_height)) {
      m_bits[static_cast<std::ptrdiff_t>(y) * m_stride + x] = m_color;
    }
  }

  std::uint32_t* m_bits;
  std::ptrdiff_t m_stride;
  int m_width;
  int m_height;
  std::uint32_t m_color;
  Pixel m_last;
  int m_last_direction = 0;
  bool m_last_axis_aligned = false;
};

// A polyline `passes` pixels wide as as many one-pixel polylines side by side,
// shifted across the main direction of each stretch, with the ends lengthened
// to cover the square the width spans; one pass draws it as it is. `points`
// is scratch and comes back unchanged.
void DrawThick(LineSink& sink, QPointF* points, std::size_t count, int passes);

}  // namespace maravel::thin_lines
