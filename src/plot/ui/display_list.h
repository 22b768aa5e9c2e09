#pragma once

// Private to the plot widget and its picture writers: what a surface has drawn
// since it was last cleared, so that it can be drawn again at another
// resolution or as vectors. Each operation is kept with everything it needs
// (colour, draw width, font, where it starts) in logical pixels of the
// surface, so the user scale in force at the time no longer matters. A drift
// plot is millions of points, so polylines are kept as float pairs (8 bytes a
// point); one with a point so far off that a float would move it keeps its
// user coordinates as doubles with the scale they were drawn at, so that it is
// cut at the surface's edge exactly as the screen cut it. The list stops
// growing past kMaxBytes, telling so, rather than eat the memory. No Qt here:
// a list replays onto any PlotSurface.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/plot_surface.h"

namespace maravel {

// User coordinates to logical pixels: (x − ox) · sx, (y − oy) · sy.
struct LogicalMapping {
  double ox = 0, oy = 0, sx = 1, sy = 1;
  double X(double x) const { return (x - ox) * sx; }
  double Y(double y) const { return (y - oy) * sy; }
};

class DisplayList {
 public:
  // About 8 million points of polylines: the largest drift run (1000
  // populations of 3000 generations) twice over.
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // How far the list had come, to go back to it.
  struct Mark {
    std::size_t ops = 0, floats = 0, doubles = 0, texts = 0, bytes = 0;
    Rgb background;
    bool complete = true;
  };

  explicit DisplayList(Rgb background, std::size_t max_bytes = kMaxBytes)
      : m_max_bytes(max_bytes), m_background(background) {}

  Rgb Background() const { return m_background; }
  void SetBackground(Rgb color) { m_background = color; }
  bool Empty() const { return m_ops.empty(); }
  // False once something drawn could not be kept: the list then stays as it
  // was and cannot stand for the surface any more.
  bool Complete() const { return m_complete; }
  std::size_t Bytes() const { return m_bytes; }
  std::size_t PointCount() const { return (m_floats.size() + m_doubles.size()) / 2; }

  // A polyline from `start` through `points`, in user coordinates.
  void AddPolyline(PlotPoint start, std::span<const PlotPoint> points, const LogicalMapping& to,
                   Rgb color, int width);
  void AddBox(double x1, double y1, double x2, double y2, const LogicalMapping& to, Rgb color,
              int width);
  void AddFilledBox(double x1, double y1, double x2, double y2, const LogicalMapping& to,
                    Rgb color);
  void AddPoint(double x, double y, const LogicalMapping& to, Rgb color, int width);
  // The radius is in horizontal user units.
  void AddCircle(double cx, double cy, double radius, const LogicalMapping& to, Rgb color,
                 int width);
  // One line of text from its top-left; `font` describes the font as the
  // surface that draws it again understands.
  void AddText(double x, double y, std::string_view text, const LogicalMapping& to, Rgb color,
               std::string_view font);

  Mark MarkNow() const;
  // Back to `mark`; a mark this list never reached (it was cut back past it
  // meanwhile) leaves the list incomplete.
  void CutBackTo(const Mark& mark);

  // Draws everything again onto `target`, whose user scale must be the
  // surface's logical pixels (left and top 0); `set_font` is given each text's
  // font before it is printed. Clearing the target is the caller's.
  void Replay(PlotSurface& target, const std::function<void(const std::string&)>& set_font) const;

 private:
  enum class Kind : std::uint8_t { kPolyline, kBox, kFilledBox, kPoint, kCircle, kText };
  struct Op {
    Kind kind = Kind::kPolyline;
    bool wide = false;  // a polyline in user coordinates, as doubles
    std::uint16_t width = 1;
    Rgb color{};
    // Corners, a point, a centre and radius, where a text starts, or the
    // mapping of a wide polyline.
    double a = 0, b = 0, c = 0, d = 0;
    // A polyline's first number and how many points; a text's index and font.
    std::size_t first = 0, count = 0;
  };

  static Op Make(Kind kind, Rgb color, int width, double a = 0, double b = 0, double c = 0,
                 double d = 0);
  bool Room(std::size_t bytes);
  void Add(const Op& op);
  std::size_t FontIndex(std::string_view font);

  std::vector<Op> m_ops;
  std::vector<float> m_floats;
  std::vector<double> m_doubles;
  std::vector<std::string> m_texts;
  // Fonts are few; texts name them by index. Kept whatever is cut back.
  std::vector<std::string> m_fonts;
  std::size_t m_bytes = 0;
  std::size_t m_max_bytes;
  Rgb m_background;
  bool m_complete = true;
};

}  // namespace maravel
