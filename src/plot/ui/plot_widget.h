#pragma once

// The Qt drawing surface of every tool window. The core's drawing routines
// call the PlotSurface operations in user units; they are rendered at once into
// a retained image kept at the widget's size in device pixels, and paintEvent
// only copies that image to the screen. Pointer events go the other way: they
// are turned into user units and leave as signals for the owning window.

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/plot_surface.h"

class QColor;
class QPainter;
class QRectF;

namespace maravel {
namespace thin_lines {
class LineSink;
}
struct PlotWidgetInternals;

// Writes `image` in the format its name ends with (in any case): ".png" PNG,
// ".jpg" or ".jpeg" JPEG, ".bmp" or no ending a Windows BMP; any other ending
// is refused. The file appears complete or not at all; on failure `error`
// gets the reason.
bool WritePicture(const QImage& image, const QString& path, QString* error = nullptr);

class PlotWidget : public QWidget, public PlotSurface {
  Q_OBJECT

 public:
  explicit PlotWidget(QWidget* parent = nullptr);
  explicit PlotWidget(const QString& object_name, QWidget* parent = nullptr);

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
  void SetForeColor(Rgb color) override;
  Rgb ForeColor() const override { return m_fore; }
  // Repaints a surface that has nothing drawn on it yet; otherwise the new
  // colour shows from the next ClearSurface on.
  void SetBackColor(Rgb color) override;
  Rgb BackColor() const override { return m_back; }
  void SetToolTip(std::string_view text) override;
  void SetSurfaceVisible(bool visible) override;
  bool IsSurfaceVisible() const override;

  char DecimalSeparator() const override;

  // Writes the retained image at the widget's logical size, as WritePicture does.
  bool SavePicture(const QString& path, QString* error = nullptr) const;
  // The retained image at the widget's logical size.
  QImage LogicalImage() const;

  void SetCrossCursor(bool on);

  // The series behind what the plot shows, as tab-separated text with a
  // header row, for "Copy data"; the window that fills the plot sets it. An
  // empty text means there is nothing to copy yet.
  using DataSource = std::function<std::string()>;
  void SetDataSource(DataSource source) { m_data_source = std::move(source); }
  std::string Data() const { return m_data_source ? m_data_source() : std::string(); }

  // What drawing changes (the retained image, the scale, the position, the
  // width and the colours), kept so that a stopped run can put the surface
  // back as it was.
  struct State {
    QImage image;
    qreal image_ratio = 1;
    double left = 0, top = 0, width = 1, height = 1, x = 0, y = 0;
    int draw_width = 1;
    Rgb fore, back;
    bool blank = true;
  };
  State SaveState() const;
  void RestoreState(const State& state);

 signals:
  void MouseMove(double x, double y);
  void MouseDown(Qt::MouseButton button, double x, double y);
  // Left button pressed and released over the surface.
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DataSource m_data_source;
  // The retained image as it must be for the widget's present size and pixel
  // ratio: `m_image` itself, or a copy of it on a new canvas.
  QImage FittedImage() const;
  // Brings `m_image` to the present size; false while the widget has no area.
  bool PrepareImage();
  void BeginDrawing(QPainter& painter, bool antialiased);
  void Drawn();

  // Source coordinates to device pixels, axis by axis: (x − ox) · sx + shift.
  struct Mapping {
    double ox = 0, oy = 0, sx = 1, sy = 1, shift = 0;
    QPointF Map(const PlotPoint& p) const {
      return QPointF((p.x - ox) * sx + shift, (p.y - oy) * sy + shift);
    }
    double UnmapX(double x) const { return ox + (x - shift) / sx; }
    double UnmapY(double y) const { return oy + (y - shift) / sy; }
  };
  // Where lines and outlines go, so that on a scaled screen they cover whole
  // logical pixels as they do at 100 %.
  Mapping UserMapping() const;
  // The device position of a user point, without the shift of lines.
  QPointF ToDevice(double x, double y) const;
  double UserX(double logical_x) const;
  double UserY(double logical_y) const;
  // Device rectangle outside which nothing drawn can reach the image; geometry
  // is cut to it so that far-off coordinates never reach the rasteriser.
  QRectF DrawingBounds() const;
  // The draw width in whole device pixels.
  double PenWidth() const;
  // Lines up to a few device pixels wide are written straight into the image
  // in one-pixel passes, wider ones go to Qt's stroker.
  void StrokeLines(const std::vector<PlotPoint>& points, const QColor& color);
  void StrokePolyline(thin_lines::LineSink& sink, const std::vector<PlotPoint>& points,
                      const Mapping& mapping, int passes);

  // Device pixels; its own pixel ratio stays 1 so that painters on it work in
  // device pixels unless they scale.
  QImage m_image;
  qreal m_image_ratio = 1;
  double m_left = 0, m_top = 0, m_width = 1, m_height = 1;
  double m_x = 0, m_y = 0;
  int m_draw_width = 1;
  Rgb m_fore{0, 0, 0};
  Rgb m_back{255, 255, 255};
  bool m_blank = true;
  bool m_left_pressed = false;
  // Thin lines through QPainter as well, to check the image writer against it.
  bool m_painter_thin_lines = false;
  friend struct PlotWidgetInternals;
  // Reused so that polylines do not allocate.
  std::vector<PlotPoint> m_path;
  std::vector<QPointF> m_points;
};

}  // namespace maravel
