#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/number_format.h"

namespace maravel {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PlotPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// A drawing area with a user scale whose y axis grows downwards. Every plot of
// the workbench is drawn through this interface, so the drawing routines live
// in the model library and tests can record what they draw.
class PlotSurface {
 public:
  using Color = std::optional<Rgb>;

  virtual ~PlotSurface() = default;

  virtual void SetUserScale(double left, double top, double width, double height) = 0;
  virtual double ScaleLeft() const = 0;
  virtual double ScaleTop() const = 0;
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;

  // Fills with the background colour; the current position becomes (0, 0).
  virtual void ClearSurface() = 0;

  // Lines and boxes: the end point (the second corner) becomes the current position.
  virtual void DrawLine(double x1, double y1, double x2, double y2, Color color = {}) = 0;
  virtual void DrawLineTo(double x, double y, Color color = {}) = 0;
  // The same as DrawLineTo to each point in turn, drawn in one go.
  virtual void DrawPolyline(std::span<const PlotPoint> points, Color color = {}) = 0;
  virtual void DrawBox(double x1, double y1, double x2, double y2, Color color = {}) = 0;
  virtual void FillBox(double x1, double y1, double x2, double y2, Color color = {}) = 0;
  // A round dot as wide as the draw width.
  virtual void DrawPoint(double x, double y, Color color = {}) = 0;
  // Round on screen; the radius is in horizontal user units.
  virtual void DrawCircle(double cx, double cy, double radius, Color color = {}) = 0;

  virtual void MoveTo(double x, double y) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;

  // Text drawn from its top-left at the current position, transparent
  // background; the position then moves to the start of the next text line.
  virtual void PrintText(std::string_view text) = 0;
  // A bare number, written as reports write it.
  void PrintNumber(const NumberItem& value) {
    PrintText(FormatPrintNumber(value, DecimalSeparator()));
  }

  virtual void SetDrawWidth(int pixels) = 0;
  virtual int DrawWidth() const = 0;
  virtual void SetForeColor(Rgb color) = 0;
  virtual Rgb ForeColor() const = 0;
  virtual void SetBackColor(Rgb color) = 0;
  virtual Rgb BackColor() const = 0;
  virtual void SetToolTip(std::string_view text) = 0;
  virtual void SetSurfaceVisible(bool visible) = 0;
  virtual bool IsSurfaceVisible() const = 0;

  virtual char DecimalSeparator() const { return '.'; }
};

}  // namespace maravel
