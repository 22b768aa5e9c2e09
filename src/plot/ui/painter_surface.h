#pragma once

// Private to the plot widget and its picture writers: the PlotSurface
// operations drawn through Qt, the one set of drawing rules behind the screen
// and every saved picture. A surface draws either into a raster image with
// some device pixels to the logical pixel (the widget's retained image, a
// picture at 2× or 4×), where thin lines are written pixel by pixel and lines
// and outlines keep to whole logical pixels; or as vectors through a painter
// over an SVG or PDF device whose units are logical pixels, where a line is a
// stroke as wide as the draw width, placed over the same pixels the raster
// line covers, and whatever would reach past the surface is cut at its edge.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "common/plot_surface.h"

class QColor;
class QPaintDevice;
class QPainter;

namespace maravel {
namespace thin_lines {
class LineSink;
}

QColor ToQColor(Rgb c);
// `font`, measured at `source_dpi`, for drawing on `device` as many device
// units high as it is logical pixels at that resolution, in the face it is
// drawn in.
QFont FontForDevice(const QFont& font, int source_dpi, const QPaintDevice* device);

class PainterSurface : public PlotSurface {
 public:
  // Draws into `image` (32 bits a pixel), `ratio` device pixels to a logical
  // pixel of a surface `logical` in size. A null or empty image draws
  // nothing; positions still move.
  void SetImage(QImage* image, double ratio, QSizeF logical);
  // Draws through `painter`, active on its device, in logical pixels, within a
  // surface `logical` in size.
  void SetVectorPainter(QPainter* painter, QSizeF logical);
  // Text in `font`, measured as on `metrics`, whose dots per inch size text
  // given in points.
  void SetFont(const QFont& font, const QPaintDevice* metrics);
  // Thin lines through QPainter as well, to check the image writer against it.
  void UsePainterForThinLines(bool on) { m_painter_thin_lines = on; }
  // Whether anything reached the target since the last call.
  bool TakeMarked() {
    const bool marked = m_marked;
    m_marked = false;
    return marked;
  }

  void SetUserScale(double left, double top, double width, double height) override;
  double ScaleLeft() const override { return m_left; }
  double ScaleTop() const override { return m_top; }
  double ScaleWidth() const override { return m_width; }
  double ScaleHeight() const override { return m_height; }

  void ClearSurface() override;
  void DrawLine(double x1, double y1, double x2, double y2, Color color = {}) override;
  void DrawLineTo(double x, double y, Color color = {}) override;
  void DrawPolyline(std::span<const PlotPoint> points, Color color = {}) override;
  void DrawBox(double x1, double y1, double x2, double y2, Color color = {}) override;
  void FillBox(double x1, double y1, double x2, double y2, Color color = {}) override;
  void DrawPoint(double x, double y, Color color = {}) override;
  void DrawCircle(double cx, double cy, double radius, Color color = {}) override;

  void MoveTo(double x, double y) override;
  double CurrentX() const override { return m_x; }
  double CurrentY() const override { return m_y; }

  void PrintText(std::string_view text) override;

  // Widths are kept within 1 ... 1000 pixels.
  void SetDrawWidth(int pixels) override;
  int DrawWidth() const override { return m_draw_width; }
  void SetForeColor(Rgb color) override { m_fore = color; }
  Rgb ForeColor() const override { return m_fore; }
  void SetBackColor(Rgb color) override { m_back = color; }
  Rgb BackColor() const override { return m_back; }
  void SetToolTip(std::string_view) override {}
  void SetSurfaceVisible(bool) override {}
  bool IsSurfaceVisible() const override { return true; }

  // The logical position of a user point.
  QPointF ToLogical(double x, double y) const;

 private:
  friend class TargetPainter;

  // Source coordinates to target units, axis by axis: (x − ox) · sx + shift.
  struct Mapping {
    double ox = 0, oy = 0, sx = 1, sy = 1, shift = 0;
    QPointF Map(const PlotPoint& p) const {
      return QPointF((p.x - ox) * sx + shift, (p.y - oy) * sy + shift);
    }
    double UnmapX(double x) const { return ox + (x - shift) / sx; }
    double UnmapY(double y) const { return oy + (y - shift) / sy; }
  };

  bool HasTarget() const { return m_vector != nullptr || m_image != nullptr; }
  // The target's extent in its own units: device pixels, or logical pixels
  // for vectors.
  QRectF TargetRect() const;
  double Ratio() const { return m_vector != nullptr ? 1 : m_ratio; }
  // Where lines and outlines go, so that they cover the same whole logical
  // pixels at every resolution, and in vectors too.
  Mapping UserMapping() const;
  // The target position of a user point, without the shift of lines.
  QPointF ToTarget(double x, double y) const;
  // The target rectangle outside which nothing drawn can show; geometry is cut
  // to it so that far-off coordinates never reach the rasteriser, and vectors
  // never reach past the surface.
  QRectF DrawingBounds() const;
  // The draw width in target units: whole device pixels, or logical pixels.
  double PenWidth() const;
  // Lines up to a few device pixels wide are written straight into the image
  // in one-pixel passes, wider ones go to Qt's stroker; vectors are strokes.
  void StrokeLines(const std::vector<PlotPoint>& points, const QColor& color);
  void StrokePolyline(thin_lines::LineSink& sink, const std::vector<PlotPoint>& points,
                      const Mapping& mapping, int passes);

  QImage* m_image = nullptr;
  QPainter* m_vector = nullptr;
  double m_ratio = 1;
  QSizeF m_logical{1, 1};
  QFont m_font;
  // The font handed to the painter.
  QFont m_paint_font;
  const QPaintDevice* m_metrics = nullptr;
  double m_left = 0, m_top = 0, m_width = 1, m_height = 1;
  double m_x = 0, m_y = 0;
  int m_draw_width = 1;
  Rgb m_fore{0, 0, 0};
  Rgb m_back{255, 255, 255};
  bool m_marked = false;
  bool m_painter_thin_lines = false;
  // Reused so that polylines do not allocate.
  std::vector<PlotPoint> m_path;
  std::vector<QPointF> m_points;
};

}  // namespace maravel
