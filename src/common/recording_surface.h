#pragma once

#include <string>
#include <vector>

#include "common/plot_surface.h"

namespace maravel {

enum class PlotOpKind {
  kSetUserScale,
  kClear,
  kLine,
  kLineTo,
  kPolyline,
  kBox,
  kFillBox,
  kPoint,
  kCircle,
  kMoveTo,
  kText,
  kDrawWidth,
  kForeColor,
  kBackColor,
  kToolTip,
  kVisible,
};

// One recorded call. `args` holds the coordinates in call order (a polyline's
// points flattened x, y, x, y ...); `color` is the colour actually used, the
// foreground colour when the call named none; `width` the draw width in force.
struct PlotOp {
  PlotOpKind kind;
  std::vector<double> args;
  Rgb color;
  int width = 1;
  std::string text;
};

// A straight piece of a line, line-to or polyline, from its start to its end.
struct PlotSegment {
  double x1, y1, x2, y2;
  Rgb color;
  int width;
};

// Keeps every call in order for tests. It behaves like a surface of
// `pixel_width` × `pixel_height` pixels whose text lines are
// `line_height_pixels` high, so the current position follows printed text.
class RecordingSurface : public PlotSurface {
 public:
  RecordingSurface(int pixel_width = 400, int pixel_height = 300, double line_height_pixels = 14);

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
  void SetDrawWidth(int pixels) override;
  int DrawWidth() const override { return m_draw_width; }
  void SetForeColor(Rgb color) override;
  Rgb ForeColor() const override { return m_fore; }
  void SetBackColor(Rgb color) override;
  Rgb BackColor() const override { return m_back; }
  void SetToolTip(std::string_view text) override;
  void SetSurfaceVisible(bool visible) override;
  bool IsSurfaceVisible() const override { return m_visible; }

  const std::vector<PlotOp>& Ops() const { return m_ops; }
  std::vector<PlotOp> OpsOf(PlotOpKind kind) const;
  // Every line, line-to and polyline piece in drawing order.
  std::vector<PlotSegment> Segments() const;
  // The texts printed, in order.
  std::vector<std::string> Texts() const;
  const std::string& ToolTip() const { return m_tooltip; }
  void ForgetOps() { m_ops.clear(); }

 private:
  void Record(PlotOpKind kind, std::vector<double> args, Color color = {}, std::string text = {});

  int m_pixel_width;
  int m_pixel_height;
  double m_line_height_pixels;
  double m_left = 0, m_top = 0, m_width = 1, m_height = 1;
  double m_x = 0, m_y = 0;
  int m_draw_width = 1;
  Rgb m_fore{0, 0, 0};
  Rgb m_back{255, 255, 255};
  bool m_visible = true;
  std::string m_tooltip;
  std::vector<PlotOp> m_ops;
};

}  // namespace maravel
