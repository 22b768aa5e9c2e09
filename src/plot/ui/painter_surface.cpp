#include "plot/ui/painter_surface.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/ui/thin_lines.h"

namespace maravel {
namespace {

constexpr int kMaxDrawWidth = 1000;
// Lines up to this many device pixels wide are drawn as one-pixel passes.
constexpr int kMaxLinePasses = 4;
// Circles up to this radius in device pixels go to the rasteriser whole; larger
// ones are drawn as the arc that can cross the image.
constexpr double kWholeCircleRadius = 1e5;
constexpr int kArcSegments = 512;
// Text placed further off than this (logical pixels) cannot show and is skipped.
constexpr double kTextReach = 1e6;

bool IsFinite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Liang-Barsky: cuts the segment a-b to `r`; false when nothing of it is inside.
bool ClipSegment(const QRectF& r, PlotPoint& a, PlotPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  double t0 = 0;
  double t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, a.x - r.left()) || !edge(dx, r.right() - a.x) || !edge(-dy, a.y - r.top()) ||
      !edge(dy, r.bottom() - a.y)) {
    return false;
  }
  const PlotPoint start = a;
  if (t1 < 1) b = PlotPoint{start.x + t1 * dx, start.y + t1 * dy};
  if (t0 > 0) a = PlotPoint{start.x + t0 * dx, start.y + t0 * dy};
  return true;
}

}  // namespace

QColor ToQColor(Rgb c) {
  return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

// The painter of one operation: one of its own over the image, or the vector
// painter, whose state it gives back as it found it.
class TargetPainter {
 public:
  TargetPainter(PainterSurface& surface, bool antialiased) {
    if (surface.m_vector != nullptr) {
      m_painter = surface.m_vector;
      m_painter->save();
      m_saved = true;
    } else {
      m_own.begin(surface.m_image);
      m_painter = &m_own;
    }
    m_painter->setRenderHint(QPainter::Antialiasing, antialiased);
    surface.m_marked = true;
  }
  ~TargetPainter() {
    if (m_saved) m_painter->restore();
  }
  TargetPainter(const TargetPainter&) = delete;
  TargetPainter& operator=(const TargetPainter&) = delete;
  QPainter* operator->() { return m_painter; }
  QPainter& operator*() { return *m_painter; }

 private:
  QPainter m_own;
  QPainter* m_painter = nullptr;
  bool m_saved = false;
};

void PainterSurface::SetImage(QImage* image, double ratio, QSizeF logical) {
  m_image = image != nullptr && !image->isNull() ? image : nullptr;
  m_vector = nullptr;
  m_ratio = ratio;
  m_logical = logical;
}

void PainterSurface::SetVectorPainter(QPainter* painter, QSizeF logical) {
  m_image = nullptr;
  m_vector = painter;
  m_ratio = 1;
  m_logical = logical;
  SetFont(m_font, m_metrics);
}

QFont FontForDevice(const QFont& font, int source_dpi, const QPaintDevice* device) {
  QFont out = font;
  // A vector file names the face the text was drawn in, not the one asked
  // for, which the viewer might replace with another.
  out.setFamily(QFontInfo(font).family());
  // Text as many units high as it is logical pixels on the screen, whatever
  // the device's dots per inch (a PDF page counts in points).
  if (device != nullptr && font.pointSizeF() > 0 && device->logicalDpiY() > 0) {
    out.setPointSizeF(font.pointSizeF() * source_dpi / device->logicalDpiY());
  }
  return out;
}

void PainterSurface::SetFont(const QFont& font, const QPaintDevice* metrics) {
  m_font = font;
  m_metrics = metrics;
  m_paint_font = font;
  if (m_vector != nullptr) {
    m_paint_font =
        FontForDevice(font, metrics != nullptr ? metrics->logicalDpiY() : 96, m_vector->device());
  }
}

QRectF PainterSurface::TargetRect() const {
  if (m_vector != nullptr) return QRectF(QPointF(0, 0), m_logical);
  if (m_image != nullptr) return QRectF(m_image->rect());
  return QRectF();
}

QPointF PainterSurface::ToTarget(double x, double y) const {
  const QRectF target = TargetRect();
  return QPointF((x - m_left) * (target.width() / m_width),
                 (y - m_top) * (target.height() / m_height));
}

QPointF PainterSurface::ToLogical(double x, double y) const {
  return QPointF((x - m_left) / m_width * m_logical.width(),
                 (y - m_top) / m_height * m_logical.height());
}

double PainterSurface::PenWidth() const {
  if (m_vector != nullptr) return m_draw_width;
  return std::max(1.0, std::round(m_draw_width * m_ratio));
}

QRectF PainterSurface::DrawingBounds() const {
  if (m_vector != nullptr) return TargetRect();
  const double margin = PenWidth() + 2;
  return TargetRect().adjusted(-margin, -margin, margin, margin);
}

PainterSurface::Mapping PainterSurface::UserMapping() const {
  const QRectF target = TargetRect();
  double shift = 0;
  if (m_vector != nullptr) {
    // A stroke w wide covers w/2 on either side of its middle; the raster line
    // covers the logical pixels from k − floor(w / 2) for w of them.
    shift = m_draw_width / 2.0 - std::floor(m_draw_width / 2.0);
  } else {
    // A line of draw width w covers, at 100 %, the logical pixels from
    // k − floor(w / 2) for w of them around the pixel k it passes through. An
    // aliased pen W device pixels wide at c covers those from c − floor(W / 2);
    // the shift makes the two agree on a scaled screen.
    shift = std::floor(PenWidth() / 2) - m_ratio * (m_draw_width / 2);
  }
  return Mapping{m_left, m_top, target.width() / m_width, target.height() / m_height, shift};
}

void PainterSurface::StrokePolyline(thin_lines::LineSink& sink,
                                    const std::vector<PlotPoint>& points, const Mapping& mapping,
                                    int passes) {
  if (points.size() < 2) return;
  // A scale of zero width or height shows nothing.
  if (!std::isfinite(mapping.sx) || !std::isfinite(mapping.sy) || mapping.sx == 0 ||
      mapping.sy == 0) {
    return;
  }
  const QRectF bounds = DrawingBounds();
  m_points.clear();
  m_points.reserve(points.size());
  bool near = true;
  for (const PlotPoint& p : points) {
    m_points.push_back(mapping.Map(p));
    near = near && bounds.contains(m_points.back());
  }
  if (near) {
    thin_lines::DrawThick(sink, m_points.data(), m_points.size(), passes);
    return;
  }
  // Some point lies far off: cut the path where it leaves the bounds, before
  // mapping, so that even coordinates near the limits of double come out right.
  const QRectF cut =
      QRectF(QPointF(mapping.UnmapX(bounds.left()), mapping.UnmapY(bounds.top())),
             QPointF(mapping.UnmapX(bounds.right()), mapping.UnmapY(bounds.bottom())))
          .normalized();
  std::vector<QPointF> run;
  auto flush = [&] {
    thin_lines::DrawThick(sink, run.data(), run.size(), passes);
    run.clear();
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    PlotPoint a = points[i - 1];
    PlotPoint b = points[i];
    if (!ClipSegment(cut, a, b)) {
      flush();
      continue;
    }
    if (run.empty() || !(a == points[i - 1])) {
      flush();
      run.push_back(mapping.Map(a));
    }
    run.push_back(mapping.Map(b));
    if (!(b == points[i])) flush();
  }
  flush();
}

void PainterSurface::StrokeLines(const std::vector<PlotPoint>& points, const QColor& color) {
  const int width = static_cast<int>(PenWidth());
  if (m_vector != nullptr) {
    TargetPainter painter(*this, false);
    painter->setPen(QPen(color, PenWidth(), Qt::SolidLine,
                         m_draw_width <= kMaxLinePasses ? Qt::SquareCap : Qt::RoundCap,
                         Qt::BevelJoin));
    thin_lines::PainterLines lines(*painter);
    StrokePolyline(lines, points, UserMapping(), 1);
    return;
  }
  if (width <= kMaxLinePasses && !m_painter_thin_lines &&
      thin_lines::ImageLines::Supports(*m_image)) {
    thin_lines::ImageLines lines(*m_image, color.rgb());
    StrokePolyline(lines, points, UserMapping(), width);
    m_marked = true;
    return;
  }
  TargetPainter painter(*this, false);
  int passes = 1;
  if (width <= kMaxLinePasses) {
    // Qt's fast path for thin aliased lines; square caps keep both end pixels.
    painter->setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    passes = width;
  } else {
    // Curves are thousands of tiny segments: round joins would cost three
    // times as much as bevelled ones and look the same. Ends are square for
    // the widths drawn in passes at 100 %, whatever the resolution.
    painter->setPen(QPen(color, width, Qt::SolidLine,
                         m_draw_width <= kMaxLinePasses ? Qt::SquareCap : Qt::RoundCap,
                         Qt::BevelJoin));
  }
  thin_lines::PainterLines lines(*painter);
  StrokePolyline(lines, points, UserMapping(), passes);
}

void PainterSurface::SetUserScale(double left, double top, double width, double height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
}

void PainterSurface::ClearSurface() {
  if (m_vector != nullptr) {
    m_vector->fillRect(TargetRect(), ToQColor(m_back));
  } else if (m_image != nullptr) {
    m_image->fill(ToQColor(m_back));
  }
  m_x = 0;
  m_y = 0;
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2, Color color) {
  if (HasTarget()) {
    m_path.assign({PlotPoint{x1, y1}, PlotPoint{x2, y2}});
    StrokeLines(m_path, ToQColor(color.value_or(m_fore)));
    m_marked = true;
  }
  m_x = x2;
  m_y = y2;
}

void PainterSurface::DrawLineTo(double x, double y, Color color) {
  DrawLine(m_x, m_y, x, y, color);
}

void PainterSurface::DrawPolyline(std::span<const PlotPoint> points, Color color) {
  if (points.empty()) return;
  if (HasTarget()) {
    m_path.clear();
    m_path.reserve(points.size() + 1);
    m_path.push_back(PlotPoint{m_x, m_y});
    m_path.insert(m_path.end(), points.begin(), points.end());
    StrokeLines(m_path, ToQColor(color.value_or(m_fore)));
    m_marked = true;
  }
  m_x = points.back().x;
  m_y = points.back().y;
}

void PainterSurface::DrawBox(double x1, double y1, double x2, double y2, Color color) {
  m_x = x2;
  m_y = y2;
  if (!HasTarget()) return;
  const QColor qc = ToQColor(color.value_or(m_fore));
  if (m_vector != nullptr) {
    // As a closed outline, so that edges past the surface are cut like lines.
    TargetPainter painter(*this, false);
    painter->setPen(QPen(qc, PenWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    thin_lines::PainterLines lines(*painter);
    m_path.assign({PlotPoint{x1, y1}, PlotPoint{x2, y1}, PlotPoint{x2, y2}, PlotPoint{x1, y2},
                   PlotPoint{x1, y1}});
    StrokePolyline(lines, m_path, UserMapping(), 1);
    return;
  }
  const Mapping mapping = UserMapping();
  const QPointF a = mapping.Map({x1, y1});
  const QPointF b = mapping.Map({x2, y2});
  if (!IsFinite(a) || !IsFinite(b)) return;
  // Edges beyond the bounds are moved onto them, still out of sight.
  const QRectF bounds = DrawingBounds();
  auto cx = [&](double v) { return std::clamp(v, bounds.left(), bounds.right()); };
  auto cy = [&](double v) { return std::clamp(v, bounds.top(), bounds.bottom()); };
  TargetPainter painter(*this, false);
  painter->setPen(QPen(qc, PenWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter->drawRect(
      QRectF(QPointF(cx(a.x()), cy(a.y())), QPointF(cx(b.x()), cy(b.y()))).normalized());
}

void PainterSurface::FillBox(double x1, double y1, double x2, double y2, Color color) {
  m_x = x2;
  m_y = y2;
  if (!HasTarget()) return;
  const QPointF a = ToTarget(x1, y1);
  const QPointF b = ToTarget(x2, y2);
  if (!IsFinite(a) || !IsFinite(b)) return;
  const QColor qc = ToQColor(color.value_or(m_fore));
  if (m_vector != nullptr) {
    // Both corner pixels are filled, as the raster box fills them.
    const QRectF r = QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            QPointF(std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1))
                         .intersected(TargetRect());
    if (r.isEmpty()) return;
    TargetPainter painter(*this, false);
    painter->fillRect(r, qc);
    return;
  }
  // Both corner pixels are filled, as an outline box of the same corners covers them.
  auto pixel = [](double v, int size) {
    return static_cast<int>(std::floor(std::clamp(v, -1.0, size + 1.0)));
  };
  const int w = m_image->width();
  const int h = m_image->height();
  const QRect r(QPoint(pixel(std::min(a.x(), b.x()), w), pixel(std::min(a.y(), b.y()), h)),
                QPoint(pixel(std::max(a.x(), b.x()) + m_ratio, w) - 1,
                       pixel(std::max(a.y(), b.y()) + m_ratio, h) - 1));
  TargetPainter painter(*this, false);
  painter->fillRect(r, qc);
}

void PainterSurface::DrawPoint(double x, double y, Color color) {
  m_x = x;
  m_y = y;
  if (!HasTarget()) return;
  const QPointF c = ToTarget(x, y);
  if (!DrawingBounds().contains(c)) return;
  const QColor qc = ToQColor(color.value_or(m_fore));
  const double diameter = PenWidth();
  QRectF square;
  if (m_vector != nullptr) {
    // Over the band a stroke through the point covers.
    square = QRectF(c - QPointF(1, 1) * (m_draw_width / 2), QSizeF(diameter, diameter));
  } else {
    // Over the same pixels as the band of a line through the point.
    const double corner_x = std::floor(c.x() / m_ratio) - m_draw_width / 2;
    const double corner_y = std::floor(c.y() / m_ratio) - m_draw_width / 2;
    square = QRectF(QPointF(corner_x, corner_y) * m_ratio, QSizeF(diameter, diameter));
  }
  if (diameter <= 2) {
    TargetPainter painter(*this, false);
    painter->fillRect(m_vector != nullptr ? square.intersected(TargetRect()) : square, qc);
  } else {
    TargetPainter painter(*this, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(qc);
    painter->drawEllipse(square);
  }
}

void PainterSurface::DrawCircle(double cx, double cy, double radius, Color color) {
  if (!HasTarget()) return;
  const QRectF target = TargetRect();
  const QPointF c = ToTarget(cx, cy) + QPointF(0.5, 0.5) * Ratio();
  const double r = std::abs(radius * (target.width() / m_width));
  if (!IsFinite(c) || !std::isfinite(r)) return;
  const double pen = PenWidth();
  const double nearest = std::hypot(std::max({target.left() - c.x(), 0.0, c.x() - target.right()}),
                                    std::max({target.top() - c.y(), 0.0, c.y() - target.bottom()}));
  const double farthest = std::hypot(std::max(c.x() - target.left(), target.right() - c.x()),
                                     std::max(c.y() - target.top(), target.bottom() - c.y()));
  // The outline misses the target entirely, or encloses it.
  if (nearest > r + pen || farthest < r - pen) return;

  TargetPainter painter(*this, true);
  painter->setPen(QPen(ToQColor(color.value_or(m_fore)), pen));
  painter->setBrush(Qt::NoBrush);
  const double reach = r + pen;
  const bool whole = m_vector == nullptr ||
                     target.contains(QRectF(c - QPointF(reach, reach), QSizeF(2, 2) * reach));
  if (r <= kWholeCircleRadius && whole) {
    painter->drawEllipse(c, r, r);
    return;
  }
  // Around the whole circle, cut where it leaves the surface; or, for a huge
  // one, the arc that can cross it.
  double middle = 0;
  double half_span = std::numbers::pi;
  if (r > kWholeCircleRadius) {
    const QPointF to_target = target.center() - c;
    const double distance = std::hypot(to_target.x(), to_target.y());
    const double within = std::hypot(target.width(), target.height()) / 2 + pen;
    if (distance > within) half_span = std::asin(within / distance);
    middle = std::atan2(to_target.y(), to_target.x());
  }
  m_path.clear();
  for (int i = 0; i <= kArcSegments; ++i) {
    const double angle = middle - half_span + 2 * half_span * i / kArcSegments;
    m_path.push_back(PlotPoint{c.x() + r * std::cos(angle), c.y() + r * std::sin(angle)});
  }
  thin_lines::PainterLines lines(*painter);
  StrokePolyline(lines, m_path, Mapping{}, 1);
}

void PainterSurface::MoveTo(double x, double y) {
  m_x = x;
  m_y = y;
}

void PainterSurface::PrintText(std::string_view text) {
  const QFontMetricsF metrics =
      m_metrics != nullptr ? QFontMetricsF(m_font, m_metrics) : QFontMetricsF(m_font);
  const double line_height = metrics.lineSpacing() * m_height / std::max(1.0, m_logical.height());
  const QStringList lines =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
  for (const QString& line : lines) {
    const QPointF at = ToLogical(m_x, m_y);
    bool shows = !line.isEmpty() && std::abs(at.x()) < kTextReach &&
                 std::abs(at.y()) < kTextReach && HasTarget();
    if (shows && m_vector != nullptr) {
      // Vectors are not cut at the surface's edge: text wholly past it is left out.
      shows = at.x() < m_logical.width() && at.y() < m_logical.height() &&
              at.x() + metrics.horizontalAdvance(line) > 0 && at.y() + metrics.height() > 0;
    }
    if (shows) {
      TargetPainter painter(*this, true);
      if (m_vector == nullptr) painter->scale(m_ratio, m_ratio);
      painter->setFont(m_paint_font);
      painter->setPen(ToQColor(m_fore));
      painter->drawText(QPointF(at.x(), at.y() + metrics.ascent()), line);
    }
    m_x = m_left;
    m_y += line_height;
  }
}

void PainterSurface::SetDrawWidth(int pixels) {
  m_draw_width = std::clamp(pixels, 1, kMaxDrawWidth);
}

}  // namespace maravel
