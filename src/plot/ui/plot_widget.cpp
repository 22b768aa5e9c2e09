#include "plot/ui/plot_widget.h"

#include <QBuffer>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/ui/thin_lines.h"
#include "plot/ui/whole_file.h"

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

QColor ToQColor(Rgb c) {
  return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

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

PlotWidget::PlotWidget(const QString& object_name, QWidget* parent) : PlotWidget(parent) {
  setObjectName(object_name);
}

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Every pixel comes from the retained image, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PlotWidget::FittedImage() const {
  const qreal ratio = devicePixelRatioF();
  const QSize size(qRound(width() * ratio), qRound(height() * ratio));
  if (m_image.size() == size && m_image_ratio == ratio) return m_image;
  if (size.isEmpty()) return QImage();
  QImage fitted(size, QImage::Format_RGB32);
  // Text sizes in points must come out as they do on the widget.
  fitted.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  fitted.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  fitted.fill(ToQColor(m_back));
  if (!m_image.isNull()) {
    QPainter painter(&fitted);
    if (ratio == m_image_ratio) {
      painter.drawImage(0, 0, m_image);
    } else {
      const double f = ratio / m_image_ratio;
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(0, 0, m_image.width() * f, m_image.height() * f), m_image);
    }
  }
  return fitted;
}

bool PlotWidget::PrepareImage() {
  const qreal ratio = devicePixelRatioF();
  if (m_image.width() == qRound(width() * ratio) && m_image.height() == qRound(height() * ratio) &&
      m_image_ratio == ratio) {
    return !m_image.isNull();
  }
  QImage fitted = FittedImage();
  // A widget squeezed to nothing keeps its old drawing for when it grows again.
  if (fitted.isNull()) return false;
  m_image = std::move(fitted);
  m_image_ratio = ratio;
  return true;
}

void PlotWidget::BeginDrawing(QPainter& painter, bool antialiased) {
  painter.begin(&m_image);
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void PlotWidget::Drawn() {
  m_blank = false;
  update();
}

QPointF PlotWidget::ToDevice(double x, double y) const {
  return QPointF((x - m_left) * (m_image.width() / m_width),
                 (y - m_top) * (m_image.height() / m_height));
}

double PlotWidget::UserX(double logical_x) const {
  return m_left + logical_x / std::max(1, width()) * m_width;
}

double PlotWidget::UserY(double logical_y) const {
  return m_top + logical_y / std::max(1, height()) * m_height;
}

double PlotWidget::PenWidth() const {
  return std::max(1.0, std::round(m_draw_width * m_image_ratio));
}

QRectF PlotWidget::DrawingBounds() const {
  const double margin = PenWidth() + 2;
  return QRectF(m_image.rect()).adjusted(-margin, -margin, margin, margin);
}

PlotWidget::Mapping PlotWidget::UserMapping() const {
  // A line of draw width w covers, at 100 %, the logical pixels from
  // k − floor(w / 2) for w of them around the pixel k it passes through. An
  // aliased pen W device pixels wide at c covers those from c − floor(W / 2);
  // the shift makes the two agree on a scaled screen.
  const double pen = PenWidth();
  const double shift = std::floor(pen / 2) - m_image_ratio * (m_draw_width / 2);
  return Mapping{m_left, m_top, m_image.width() / m_width, m_image.height() / m_height, shift};
}

void PlotWidget::StrokePolyline(thin_lines::LineSink& sink, const std::vector<PlotPoint>& points,
                                const Mapping& mapping, int passes) {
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

void PlotWidget::StrokeLines(const std::vector<PlotPoint>& points, const QColor& color) {
  const int width = static_cast<int>(PenWidth());
  if (width <= kMaxLinePasses && !m_painter_thin_lines &&
      thin_lines::ImageLines::Supports(m_image)) {
    thin_lines::ImageLines lines(m_image, color.rgb());
    StrokePolyline(lines, points, UserMapping(), width);
    return;
  }
  QPainter painter;
  BeginDrawing(painter, false);
  int passes = 1;
  if (width <= kMaxLinePasses) {
    // Qt's fast path for thin aliased lines; square caps keep both end pixels.
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    passes = width;
  } else {
    // Curves are thousands of tiny segments: round joins would cost three
    // times as much as bevelled ones and look the same.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
  }
  thin_lines::PainterLines lines(painter);
  StrokePolyline(lines, points, UserMapping(), passes);
}

void PlotWidget::SetUserScale(double left, double top, double width, double height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
}

void PlotWidget::ClearSurface() {
  PrepareImage();
  if (!m_image.isNull()) m_image.fill(ToQColor(m_back));
  m_blank = true;
  m_x = 0;
  m_y = 0;
  update();
}

void PlotWidget::DrawLine(double x1, double y1, double x2, double y2, Color color) {
  if (PrepareImage()) {
    m_path.assign({PlotPoint{x1, y1}, PlotPoint{x2, y2}});
    StrokeLines(m_path, ToQColor(color.value_or(m_fore)));
    Drawn();
  }
  m_x = x2;
  m_y = y2;
}

void PlotWidget::DrawLineTo(double x, double y, Color color) { DrawLine(m_x, m_y, x, y, color); }

void PlotWidget::DrawPolyline(std::span<const PlotPoint> points, Color color) {
  if (points.empty()) return;
  if (PrepareImage()) {
    m_path.clear();
    m_path.reserve(points.size() + 1);
    m_path.push_back(PlotPoint{m_x, m_y});
    m_path.insert(m_path.end(), points.begin(), points.end());
    StrokeLines(m_path, ToQColor(color.value_or(m_fore)));
    Drawn();
  }
  m_x = points.back().x;
  m_y = points.back().y;
}

void PlotWidget::DrawBox(double x1, double y1, double x2, double y2, Color color) {
  if (PrepareImage()) {
    const Mapping mapping = UserMapping();
    const QPointF a = mapping.Map({x1, y1});
    const QPointF b = mapping.Map({x2, y2});
    if (IsFinite(a) && IsFinite(b)) {
      // Edges beyond the bounds are moved onto them, still out of sight.
      const QRectF bounds = DrawingBounds();
      auto cx = [&](double v) { return std::clamp(v, bounds.left(), bounds.right()); };
      auto cy = [&](double v) { return std::clamp(v, bounds.top(), bounds.bottom()); };
      QPainter painter;
      BeginDrawing(painter, false);
      painter.setPen(QPen(ToQColor(color.value_or(m_fore)), PenWidth(), Qt::SolidLine,
                          Qt::SquareCap, Qt::MiterJoin));
      painter.drawRect(
          QRectF(QPointF(cx(a.x()), cy(a.y())), QPointF(cx(b.x()), cy(b.y()))).normalized());
      Drawn();
    }
  }
  m_x = x2;
  m_y = y2;
}

void PlotWidget::FillBox(double x1, double y1, double x2, double y2, Color color) {
  if (PrepareImage()) {
    const QPointF a = ToDevice(x1, y1);
    const QPointF b = ToDevice(x2, y2);
    if (IsFinite(a) && IsFinite(b)) {
      // Both corner pixels are filled, as an outline box of the same corners covers them.
      auto pixel = [](double v, int size) {
        return static_cast<int>(std::floor(std::clamp(v, -1.0, size + 1.0)));
      };
      const int w = m_image.width();
      const int h = m_image.height();
      const QRect r(QPoint(pixel(std::min(a.x(), b.x()), w), pixel(std::min(a.y(), b.y()), h)),
                    QPoint(pixel(std::max(a.x(), b.x()) + m_image_ratio, w) - 1,
                           pixel(std::max(a.y(), b.y()) + m_image_ratio, h) - 1));
      QPainter painter;
      BeginDrawing(painter, false);
      painter.fillRect(r, ToQColor(color.value_or(m_fore)));
      Drawn();
    }
  }
  m_x = x2;
  m_y = y2;
}

void PlotWidget::DrawPoint(double x, double y, Color color) {
  if (PrepareImage()) {
    const QPointF c = ToDevice(x, y);
    if (DrawingBounds().contains(c)) {
      const QColor qc = ToQColor(color.value_or(m_fore));
      const double diameter = PenWidth();
      // Over the same pixels as the band of a line through the point.
      const double corner_x = std::floor(c.x() / m_image_ratio) - m_draw_width / 2;
      const double corner_y = std::floor(c.y() / m_image_ratio) - m_draw_width / 2;
      const QRectF square(QPointF(corner_x, corner_y) * m_image_ratio, QSizeF(diameter, diameter));
      QPainter painter;
      if (diameter <= 2) {
        BeginDrawing(painter, false);
        painter.fillRect(square, qc);
      } else {
        BeginDrawing(painter, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(qc);
        painter.drawEllipse(square);
      }
      Drawn();
    }
  }
  m_x = x;
  m_y = y;
}

void PlotWidget::DrawCircle(double cx, double cy, double radius, Color color) {
  if (!PrepareImage()) return;
  const QPointF c = ToDevice(cx, cy) + QPointF(0.5, 0.5) * m_image_ratio;
  const double r = std::abs(radius * (m_image.width() / m_width));
  if (!IsFinite(c) || !std::isfinite(r)) return;
  const QRectF image(m_image.rect());
  const double pen = PenWidth();
  const double nearest = std::hypot(std::max({image.left() - c.x(), 0.0, c.x() - image.right()}),
                                    std::max({image.top() - c.y(), 0.0, c.y() - image.bottom()}));
  const double farthest = std::hypot(std::max(c.x() - image.left(), image.right() - c.x()),
                                     std::max(c.y() - image.top(), image.bottom() - c.y()));
  // The outline misses the image entirely, or encloses it.
  if (nearest > r + pen || farthest < r - pen) return;

  QPainter painter;
  BeginDrawing(painter, true);
  painter.setPen(QPen(ToQColor(color.value_or(m_fore)), pen));
  painter.setBrush(Qt::NoBrush);
  if (r <= kWholeCircleRadius) {
    painter.drawEllipse(c, r, r);
  } else {
    const QPointF to_image = image.center() - c;
    const double distance = std::hypot(to_image.x(), to_image.y());
    const double reach = std::hypot(image.width(), image.height()) / 2 + pen;
    const double half_span = distance > reach ? std::asin(reach / distance) : std::numbers::pi;
    const double middle = std::atan2(to_image.y(), to_image.x());
    m_path.clear();
    for (int i = 0; i <= kArcSegments; ++i) {
      const double angle = middle - half_span + 2 * half_span * i / kArcSegments;
      m_path.push_back(PlotPoint{c.x() + r * std::cos(angle), c.y() + r * std::sin(angle)});
    }
    thin_lines::PainterLines lines(painter);
    StrokePolyline(lines, m_path, Mapping{}, 1);
  }
  Drawn();
}

void PlotWidget::MoveTo(double x, double y) {
  m_x = x;
  m_y = y;
}

void PlotWidget::PrintText(std::string_view text) {
  const QFontMetricsF metrics(font(), this);
  const double line_height = metrics.lineSpacing() * m_height / std::max(1, height());
  const QStringList lines =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
  for (const QString& line : lines) {
    const double lx = (m_x - m_left) / m_width * width();
    const double ly = (m_y - m_top) / m_height * height();
    if (!line.isEmpty() && std::abs(lx) < kTextReach && std::abs(ly) < kTextReach &&
        PrepareImage()) {
      QPainter painter;
      BeginDrawing(painter, true);
      painter.scale(m_image_ratio, m_image_ratio);
      painter.setFont(font());
      painter.setPen(ToQColor(m_fore));
      painter.drawText(QPointF(lx, ly + metrics.ascent()), line);
      Drawn();
    }
    m_x = m_left;
    m_y += line_height;
  }
}

void PlotWidget::SetDrawWidth(int pixels) { m_draw_width = std::clamp(pixels, 1, kMaxDrawWidth); }

void PlotWidget::SetForeColor(Rgb color) { m_fore = color; }

void PlotWidget::SetBackColor(Rgb color) {
  m_back = color;
  if (m_blank && !m_image.isNull()) {
    m_image.fill(ToQColor(m_back));
    update();
  }
}

void PlotWidget::SetToolTip(std::string_view text) {
  const QString tip = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  setToolTip(tip);
  // A tooltip already on show follows the pointer read-out instead of waiting
  // for the pointer to rest again.
  if (QToolTip::isVisible() && underMouse()) {
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(QCursor::pos(), tip, this);
    }
  }
}

void PlotWidget::SetSurfaceVisible(bool visible) { setVisible(visible); }

bool PlotWidget::IsSurfaceVisible() const {
  // A surface is visible unless hidden on purpose; a window not shown yet does
  // not count as hiding it.
  return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden());
}

char PlotWidget::DecimalSeparator() const {
  const QString point = QLocale().decimalPoint();
  if (!point.isEmpty() && point.at(0).unicode() < 128)
    return static_cast<char>(point.at(0).unicode());
  return '.';
}

PlotWidget::State PlotWidget::SaveState() const {
  return State{m_image, m_image_ratio, m_left,       m_top,  m_width, m_height,
               m_x,     m_y,           m_draw_width, m_fore, m_back,  m_blank};
}

void PlotWidget::RestoreState(const State& state) {
  m_image = state.image;
  m_image_ratio = state.image_ratio;
  m_left = state.left;
  m_top = state.top;
  m_width = state.width;
  m_height = state.height;
  m_x = state.x;
  m_y = state.y;
  m_draw_width = state.draw_width;
  m_fore = state.fore;
  m_back = state.back;
  m_blank = state.blank;
  update();
}

QImage PlotWidget::LogicalImage() const {
  const QImage image = FittedImage();
  if (image.isNull() || image.size() == size()) return image;
  return image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool WritePicture(const QImage& image, const QString& path, QString* error) {
  auto fail = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (image.isNull()) return fail(QStringLiteral("The picture has no area."));
  // The name's ending decides the format, so that no file says it is what it
  // is not; a name without one is a bitmap, as the dialog's default.
  const QString suffix = QFileInfo(path).suffix().toLower();
  const char* format = nullptr;
  if (suffix.isEmpty() || suffix == QLatin1String("bmp")) {
    format = "BMP";
  } else if (suffix == QLatin1String("png")) {
    format = "PNG";
  } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    format = "JPEG";
  } else {
    return fail(
        QStringLiteral("a picture is written as a BMP (.bmp), PNG (.png) or JPEG (.jpg) "
                       "file: end the name with one of these."));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Plots are lines and flat colours, which JPEG blurs unless kept near whole.
  if (qstrcmp(format, "JPEG") == 0) writer.setQuality(95);
  if (!writer.write(image)) return fail(writer.errorString());
  return WriteWholeFile(path, bytes, error);
}

bool PlotWidget::SavePicture(const QString& path, QString* error) const {
  return WritePicture(LogicalImage(), path, error);
}

void PlotWidget::SetCrossCursor(bool on) {
  if (on) {
    setCursor(Qt::CrossCursor);
  } else {
    unsetCursor();
  }
}

void PlotWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  if (!PrepareImage()) {
    painter.fillRect(r, ToQColor(m_back));
    return;
  }
  const double fx = static_cast<double>(m_image.width()) / width();
  const double fy = static_cast<double>(m_image.height()) / height();
  painter.drawImage(QRectF(r), m_image,
                    QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy));
}

void PlotWidget::resizeEvent(QResizeEvent* event) {
  PrepareImage();
  QWidget::resizeEvent(event);
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(UserX(event->position().x()), UserY(event->position().y()));
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_left_pressed = true;
  emit MouseDown(event->button(), UserX(event->position().x()), UserY(event->position().y()));
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = m_left_pressed && rect().contains(event->position().toPoint());
  m_left_pressed = false;
  if (click) emit Click();
}

}  // namespace maravel
