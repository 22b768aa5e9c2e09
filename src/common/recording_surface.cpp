/*
 * Implements the plot surface by storing each call as a PlotOp while tracking the scale, current
 * position, colours, draw width, tooltip and visibility as a real surface would. Tests can then
 * read both what was drawn and the state between calls. Segments, Texts and OpsOf build their
 * views from that one ordered op list.
 */
#include "common/recording_surface.h"

#include <utility>

namespace maravel {

RecordingSurface::RecordingSurface(int pixel_width, int pixel_height, double line_height_pixels)
    : m_pixel_width(pixel_width),
      m_pixel_height(pixel_height),
      m_line_height_pixels(line_height_pixels) {
  // Until SetUserScale is called, the user scale equals the pixel size, so one user unit is one
  // pixel and each printed line moves down by line_height_pixels.
  m_width = pixel_width;
  m_height = pixel_height;
}

void RecordingSurface::Record(PlotOpKind kind, std::vector<double> args, Color color,
                              std::string text) {
  // A call that names no colour is stored with the foreground colour of that moment, and every op
  // keeps the draw width then in force.
  m_ops.push_back(
      PlotOp{kind, std::move(args), color.value_or(m_fore), m_draw_width, std::move(text)});
}

void RecordingSurface::SetUserScale(double left, double top, double width, double height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
  Record(PlotOpKind::kSetUserScale, {left, top, width, height});
}

void RecordingSurface::ClearSurface() {
  m_x = 0;
  m_y = 0;
  Record(PlotOpKind::kClear, {});
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, Color color) {
  Record(PlotOpKind::kLine, {x1, y1, x2, y2}, color);
  m_x = x2;
  m_y = y2;
}

void RecordingSurface::DrawLineTo(double x, double y, Color color) {
  // The start is the current position, so the op holds both ends and Segments can read it just
  // like a DrawLine.
  Record(PlotOpKind::kLineTo, {m_x, m_y, x, y}, color);
  m_x = x;
  m_y = y;
}

void RecordingSurface::DrawPolyline(std::span<const PlotPoint> points, Color color) {
  // The args begin with the current position, so n points make n segments. With no points only the
  // start pair is stored and the position stays put.
  std::vector<double> args{m_x, m_y};
  for (const PlotPoint& p : points) {
    args.push_back(p.x);
    args.push_back(p.y);
  }
  Record(PlotOpKind::kPolyline, std::move(args), color);
  if (!points.empty()) {
    m_x = points.back().x;
    m_y = points.back().y;
  }
}

void RecordingSurface::DrawBox(double x1, double y1, double x2, double y2, Color color) {
  Record(PlotOpKind::kBox, {x1, y1, x2, y2}, color);
  m_x = x2;
  m_y = y2;
}

void RecordingSurface::FillBox(double x1, double y1, double x2, double y2, Color color) {
  Record(PlotOpKind::kFillBox, {x1, y1, x2, y2}, color);
  m_x = x2;
  m_y = y2;
}

void RecordingSurface::DrawPoint(double x, double y, Color color) {
  Record(PlotOpKind::kPoint, {x, y}, color);
  m_x = x;
  m_y = y;
}

void RecordingSurface::DrawCircle(double cx, double cy, double radius, Color color) {
  // Unlike the other shapes, a circle leaves the current position where it was.
  Record(PlotOpKind::kCircle, {cx, cy, radius}, color);
}

void RecordingSurface::MoveTo(double x, double y) {
  m_x = x;
  m_y = y;
  Record(PlotOpKind::kMoveTo, {x, y});
}

void RecordingSurface::PrintText(std::string_view text) {
  Record(PlotOpKind::kText, {m_x, m_y}, {}, std::string(text));
  // Text sends the position to the scale's left edge and one line down, with the pixel line height
  // turned into user units. With 300 pixels, a 150-unit scale and 14-pixel lines, y grows by 7.
  m_x = m_left;
  m_y += m_line_height_pixels * m_height / m_pixel_height;
}

void RecordingSurface::SetDrawWidth(int pixels) {
  m_draw_width = pixels;
  Record(PlotOpKind::kDrawWidth, {static_cast<double>(pixels)});
}

void RecordingSurface::SetForeColor(Rgb color) {
  m_fore = color;
  Record(PlotOpKind::kForeColor, {}, color);
}

void RecordingSurface::SetBackColor(Rgb color) {
  m_back = color;
  Record(PlotOpKind::kBackColor, {}, color);
}

void RecordingSurface::SetToolTip(std::string_view text) {
  m_tooltip = std::string(text);
  // The tooltip is stored in the op's text field, since args stays empty for it.
  Record(PlotOpKind::kToolTip, {}, {}, m_tooltip);
}

void RecordingSurface::SetSurfaceVisible(bool visible) {
  m_visible = visible;
  Record(PlotOpKind::kVisible, {visible ? 1.0 : 0.0});
}

std::vector<PlotOp> RecordingSurface::OpsOf(PlotOpKind kind) const {
  std::vector<PlotOp> out;
  for (const PlotOp& op : m_ops) {
    if (op.kind == kind) out.push_back(op);
  }
  return out;
}

std::vector<PlotSegment> RecordingSurface::Segments() const {
  std::vector<PlotSegment> out;
  for (const PlotOp& op : m_ops) {
    if (op.kind != PlotOpKind::kLine && op.kind != PlotOpKind::kLineTo &&
        op.kind != PlotOpKind::kPolyline) {
      continue;
    }
    // Each pair of consecutive points makes one segment: 2n values give n - 1 segments, and fewer
    // than four values give none.
    for (std::size_t i = 0; i + 3 < op.args.size(); i += 2) {
      out.push_back(PlotSegment{op.args[i], op.args[i + 1], op.args[i + 2], op.args[i + 3],
                                op.color, op.width});
    }
  }
  return out;
}

std::vector<std::string> RecordingSurface::Texts() const {
  std::vector<std::string> out;
  for (const PlotOp& op : m_ops) {
    if (op.kind == PlotOpKind::kText) out.push_back(op.text);
  }
  return out;
}

}  // namespace maravel
