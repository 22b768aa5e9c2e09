#include "plot/ui/thin_lines.h"

#include <QTransform>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace maravel::thin_lines {
namespace {

enum Caps { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };
enum Direction {
  kNoDirection = 0,
  kTopToBottom = 0x1,
  kBottomToTop = 0x2,
  kLeftToRight = 0x4,
  kRightToLeft = 0x8,
  kVerticalMask = 0x3,
  kHorizontalMask = 0xc,
};

int SwapCaps(int caps) {
  return ((caps & kCapBegin) ? kCapEnd : 0) | ((caps & kCapEnd) ? kCapBegin : 0);
}

// Truncated towards zero, as the raster engine does.
int To26Dot6(double v) { return static_cast<int>(v * 64.); }

int Div16Dot16(int x, int y) {
  if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<long long>(x) * (1 << 16) / y);
  return x * (1 << 16) / y;
}

// A square cap reaches half a pixel beyond each end of the polyline.
void CapAdjust(int caps, int& x1, int& x2, int& y, int yinc) {
  if (caps & kCapBegin) {
    x1 -= 32;
    y -= yinc >> 1;
  }
  if (caps & kCapEnd) x2 += 32;
}

// QPainter counts points in an int.
void DrawChunked(LineSink& sink, const QPointF* points, std::size_t count, QPointF offset) {
  constexpr std::size_t kChunk = std::size_t{1} << 24;
  while (count > kChunk) {
    sink.Polyline(points, static_cast<int>(kChunk), offset);
    points += kChunk - 1;
    count -= kChunk - 1;
  }
  if (count >= 2) sink.Polyline(points, static_cast<int>(count), offset);
}

// `end` moved on along the main axis, away from `inner`, by `below` pixels
// when that leads towards lower coordinates and by `above` otherwise; an end
// with no direction goes towards `sign`.
QPointF Stretched(QPointF end, QPointF inner, int below, int above, bool horizontal, int sign) {
  const QPointF out = end - inner;
  const double along = horizontal ? out.x() : out.y();
  const int direction = along < 0 ? -1 : along > 0 ? 1 : sign;
  const int amount = direction < 0 ? below : above;
  if (amount == 0) return end;
  if (along == 0) {
    return end + (horizontal ? QPointF(direction * amount, 0) : QPointF(0, direction * amount));
  }
  return end + out * (amount / std::abs(along));
}

}  // namespace

void PainterLines::Polyline(const QPointF* points, int count, QPointF offset) {
  m_painter.setTransform(QTransform::fromTranslate(offset.x(), offset.y()) * m_base);
  m_painter.drawPolyline(points, count);
}

bool ImageLines::Supports(const QImage& image) {
  // The 16.16 steps overflow an int beyond 32768 pixels.
  constexpr int kMaxSide = 16384;
  return !image.isNull() && image.width() <= kMaxSide && image.height() <= kMaxSide &&
         (image.format() == QImage::Format_RGB32 ||
          image.format() == QImage::Format_ARGB32_Premultiplied);
}

ImageLines::ImageLines(QImage& image, QRgb color)
    : m_bits(reinterpret_cast<std::uint32_t*>(image.bits())),
      m_stride(image.bytesPerLine() / 4),
      m_width(image.width()),
      m_height(image.height()),
      m_color(color | 0xff000000u) {}

void ImageLines::Polyline(const QPointF* points, int count, QPointF offset) {
  if (count < 2) return;
  m_last = Pixel{};
  m_last_direction = kNoDirection;
  m_last_axis_aligned = false;
  const double ox = offset.x();
  const double oy = offset.y();
  double px = points[0].x() + ox;
  double py = points[0].y() + oy;
  int caps = kCapBegin;
  for (int i = 1; i < count; ++i) {
    const double qx = points[i].x() + ox;
    const double qy = points[i].y() + oy;
    if (i == count - 1) caps |= kCapEnd;
    // Tiny steps that set no pixel are gathered into the next segment, so
    // that they still draw a connected line.
    if (Segment(px, py, qx, qy, caps)) {
      px = qx;
      py = qy;
    }
    caps = kNoCaps;
  }
}

bool ImageLines::Clip(double& x1, double& y1, double& x2, double& y2) {
  // One pixel beyond the image before, two after, as the raster engine keeps.
  const double xmin = -1;
  const double xmax = m_width + 1;
  const double ymin = -1;
  const double ymax = m_height + 1;
  if (x1 < xmin) {
    if (x2 <= xmin) goto clipped;
    y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
    x1 = xmin;
  } else if (x1 > xmax) {
    if (x2 >= xmax) goto clipped;
    y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
    x1 = xmax;
  }
  if (x2 < xmin) {
    m_last.x = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
    x2 = xmin;
  } else if (x2 > xmax) {
    m_last.x = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
    x2 = xmax;
  }
  if (y1 < ymin) {
    if (y2 <= ymin) goto clipped;
    x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
    y1 = ymin;
  } else if (y1 > ymax) {
    if (y2 >= ymax) goto clipped;
    x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
    y1 = ymax;
  }
  if (y2 < ymin) {
    m_last.x = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
    y2 = ymin;
  } else if (y2 > ymax) {
    m_last.x = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
    y2 = ymax;
  }
  return false;
clipped:
  m_last.x = INT_MIN;
  return true;
}

// The next segment starts where this one started when this one is not the
// first, sets no pixel and is less than a pixel long counted along both axes.
bool ImageLines::Segment(double rx1, double ry1, double rx2, double ry2, int caps) {
  // A point that is not a number (or is infinite) has no pixel: the line
  // breaks there. Clipping cannot move it and the fixed-point step below
  // would turn it into an int, which is undefined.
  if (!std::isfinite(rx1) || !std::isfinite(ry1) || !std::isfinite(rx2) || !std::isfinite(ry2)) {
    m_last.x = INT_MIN;
    return true;
  }
  const bool long_enough = std::abs(rx2 - rx1) + std::abs(ry2 - ry1) >= 1.0;
  if (Clip(rx1, ry1, rx2, ry2)) return true;
  int x1 = To26Dot6(rx1);
  int y1 = To26Dot6(ry1);
  int x2 = To26Dot6(rx2);
  int y2 = To26Dot6(ry2);
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  Pixel last = m_last;
  bool drawn = (caps & kCapBegin) != 0;

  // Both axes alike, with "major" the axis the line advances one pixel at a
  // time along and "minor" the one it steps across in 16.16 fixed point.
  auto run = [&](int& major1, int& minor1, int& major2, int& minor2, int forward, int backward,
                 int mask, auto set) {
    int direction = forward;
    bool swapped = false;
    if (major1 > major2) {
      swapped = true;
      std::swap(major1, major2);
      std::swap(minor1, minor2);
      caps = SwapCaps(caps);
      direction = backward;
    }
    const int inc = Div16Dot16(minor2 - minor1, major2 - major1);
    int minor = minor1 * (1 << 10);
    if ((m_last_direction ^ mask) == direction) caps |= swapped ? kCapEnd : kCapBegin;
    CapAdjust(caps, major1, major2, minor, inc);
    int m = (major1 + 32) >> 6;
    int ms = (major2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    // set(major, minor) gives the pixel as (x, y).
    auto last_major = [&](const Pixel& p) { return mask == kVerticalMask ? p.y : p.x; };
    auto make = [&](int major, int minor_pixel) {
      return mask == kVerticalMask ? Pixel{minor_pixel, major} : Pixel{major, minor_pixel};
    };
    // Where the cap moved the start off the pixel the previous stretch ended
    // on, start there again.
    if ((caps & kCapBegin) && last_major(m_last) == m + 1) ++m;
    if (m == ms) return;
    minor += ((m * (1 << 6)) + round - major1) * inc >> 6;
    Pixel first = make(m, minor >> 16);
    last = make(ms - 1, (minor + (ms - m - 1) * inc) >> 16);
    if (swapped) std::swap(first, last);
    const bool axis_aligned = std::abs(inc) < (1 << 14);
    if (m_last.x > INT_MIN) {
      if (first.x == m_last.x && first.y == m_last.y) {
        // Not twice on the pixel the previous stretch ended on.
        if (swapped) {
          --ms;
        } else {
          ++m;
          minor += inc;
        }
      } else if (m_last_direction != direction &&
                 (((axis_aligned && m_last_axis_aligned) && m_last.x != first.x &&
                   m_last.y != first.y) ||
                  (std::abs(m_last.x - first.x) > 1 || std::abs(m_last.y - first.y) > 1))) {
        // A turn that would leave a gap: one more pixel closes it.
        if (swapped) {
          ++ms;
        } else {
          --m;
          minor -= inc;
        }
      } else if (m_last_direction == direction && std::abs(m_last.x - first.x) <= 1 &&
                 std::abs(m_last.y - first.y) > 1) {
        minor += inc >> 1;
        const int moved = swapped ? (minor >> 16) : ((minor + (ms - m - 1) * inc) >> 16);
        last = make(last_major(last), moved);
      }
    }
    m_last_direction = direction;
    m_last_axis_aligned = axis_aligned;
    do {
      set(m, minor >> 16);
      minor += inc;
    } while (++m < ms);
    drawn = true;
  };

  if (dx < dy) {
    run(y1, x1, y2, x2, kTopToBottom, kBottomToTop, kVerticalMask,
        [this](int major, int minor) { Set(minor, major); });
  } else {
    if (dx == 0) return true;
    run(x1, y1, x2, y2, kLeftToRight, kRightToLeft, kHorizontalMask,
        [this](int major, int minor) { Set(major, minor); });
  }
  m_last = last;
  return drawn || long_enough;
}

void DrawThick(LineSink& sink, QPointF* points, std::size_t count, int passes) {
  if (passes <= 1) {
    DrawChunked(sink, points, count, QPointF());
    return;
  }
  auto flat = [&](std::size_t i) {
    return std::abs(points[i + 1].x() - points[i].x()) >=
           std::abs(points[i + 1].y() - points[i].y());
  };
  // The pixels a pen of this width covers around its line, as QPen does.
  const int before = passes / 2;
  const int after = passes - before - 1;
  std::size_t start = 0;
  while (start + 1 < count) {
    const bool horizontal = flat(start);
    std::size_t end = start + 1;
    while (end + 1 < count && flat(end) == horizontal) ++end;
    const QPointF first_point = points[start];
    const QPointF last_point = points[end];
    points[start] = Stretched(first_point, points[start + 1], before, after, horizontal, -1);
    points[end] = Stretched(last_point, points[end - 1], before, after, horizontal, 1);
    for (int k = -before; k <= after; ++k) {
      DrawChunked(sink, points + start, end - start + 1,
                  horizontal ? QPointF(0, k) : QPointF(k, 0));
    }
    points[start] = first_point;
    points[end] = last_point;
    start = end;
  }
}

}  // namespace maravel::thin_lines
